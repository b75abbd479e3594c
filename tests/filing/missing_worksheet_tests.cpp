// A report that has lost one worksheet table still opens; every command that needs the table
// names the worksheet and the way to make it again, in place of a bare database error.

#include "app/main_commands.h"
#include "editchecks/edit_check_run.h"
#include "platform/db/database.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/calc_driver.h"
#include "store/report_file.h"
#include "tests/filing/ecr_build_fixture.h"
#include "tests/platform/raw_sqlite.h"

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class MissingWorksheetTable : public EcrBuildFixture {};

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
    const QByteArray whole = ReadBytes(report);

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
        {
            SCOPED_TRACE("Calculate");
            ScriptedMessageBoxes boxes;
            boxes.expect(message);
            EXPECT_FALSE(CalcAllWorksheets());
            EXPECT_EQ(boxes.shown().size(), 1u);
        }
        {
            SCOPED_TRACE("edit checks");
            EXPECT_EQ(RunEditChecks(), kEditCheckNonFatal);
            const QStringList findings =
                StockQuery(report, QStringLiteral("SELECT Message FROM Error WHERE Code = 'KSI'"));
            EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const QString& finding) {
                return finding.contains(message);
            })) << findings.join(u'\n').toStdString();
        }
        {
            SCOPED_TRACE("Print");
            ScriptedMessageBoxes boxes;
            boxes.expect(message);
            mnuReportPrint_Click();
            EXPECT_EQ(boxes.shown().size(), 1u);
        }
        {
            SCOPED_TRACE("ECR build");
            ScriptedMessageBoxes boxes;
            boxes.expect(message);
            // S Part I holds the count that names the file: without it no file is asked for.
            Build(item == u"Sp1" ? QStringList() : QStringList{DefaultEcr()});
            EXPECT_EQ(boxes.shown().size(), 1u);
            EXPECT_FALSE(QFile::exists(DefaultEcr()));
            EXPECT_EQ(handedOff_, QStringList());
        }
    }
}

} // namespace
