// A report that has lost any one worksheet table still opens; every command that needs the
// table names the worksheet and the way to make it again, in place of a bare database error.
// (Damages of a report with entries, one row each, are in damaged_report_tests.)

#include "platform/db/database.h"
#include "shell/globals.h"
#include "store/report_file.h"
#include "tests/filing/stopped_commands_fixture.h"

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class MissingWorksheetTable : public StoppedCommandsFixture {};

TEST_F(MissingWorksheetTable, CalculateEditChecksPrintAndBuildNameItAndPointToReBuild) {
    const QString report = gCRFPath;
    // Every worksheet table of the program-made report but A, without which it is refused.
    const QStringList items =
        StockQuery(report, QStringLiteral("SELECT Item FROM Worksheets WHERE Calc_Lvl < 900 AND "
                                          "Item <> 'A' ORDER BY Item"));
    ASSERT_GT(items.size(), 15);
    ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
    // Lines 9 and 10 of S-2 left empty, as line 8 asks: the S-2 calculation then asks nothing.
    StockExecute(report, QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum IN (90000, "
                                        "100000)"));
    const QByteArray whole = FileBytes(report);

    for (const QString& item : items) {
        SCOPED_TRACE(item.toStdString());
        TakeOpenReportDatabase().reset();
        WriteBytes(report, whole);
        StockExecute(report, QStringLiteral("DROP TABLE %1").arg(item));
        SetReportPath(report);
        const OpenOutcome opened = OpenReportAtCurrentPath();
        ASSERT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
        const QString message =
            QStringLiteral("The report file has no table of Worksheet %1. Rebuild it with "
                           "\"ReBuild A Worksheet\" and calculate again.")
                .arg(GetWorksheetTitle(item));
        ExpectEveryCommandStops(message);
    }
}

} // namespace
