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

#include <QDir>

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
            // Found before a file is asked for.
            Build({});
            EXPECT_EQ(boxes.shown().size(), 1u);
            EXPECT_FALSE(QFile::exists(DefaultEcr()));
            EXPECT_EQ(handedOff_, QStringList());
        }
    }
}

// Files of the filing or of a print in the report's folder.
QStringList OutputFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("FQ*"), QStringLiteral("PI*"),
                                   QStringLiteral("*.prt"), QStringLiteral("*.PRT")},
                                  QDir::Files);
}

// Damages made to the open report that Calculate, Print and the ECR build would otherwise pass
// over (a worksheet left out, a column read as empty, a line without its record) or meet
// half-way. Each is refused before anything is written: the report's bytes stay as they were,
// and no ECR, PI or print file is left.
TEST_F(MissingWorksheetTable, ADamagedWorksheetIsRefusedBeforeAnythingIsWritten) {
    const QString report = gCRFPath;
    ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
    StockExecute(report, QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum IN (90000, "
                                        "100000)"));
    StockExecute(report, QStringLiteral("UPDATE E SET Col_1 = 777 WHERE LineNum = 10000"));
    const QByteArray whole = ReadBytes(report);
    const QString rebuild =
        QStringLiteral("Rebuild it with \"ReBuild A Worksheet\" (its entries start again from the "
                       "default lines) or restore a copy of the report file.");
    struct Case {
        const char* damage;
        QStringList sql;
        QString message;
        bool asksForFile; // the damage is found while the ECR file is written
    };
    const Case cases[] = {
        {"E's directory row removed",
         {"DELETE FROM Worksheets WHERE Item = 'E'"},
         "Worksheet E is not listed in the report file's directory of worksheets (table "
         "Worksheets), so it would be left out. " +
             rebuild,
         false},
        {"the directory emptied",
         {"DELETE FROM Worksheets"},
         "Worksheet " + GetWorksheetTitle("Sp1") + " is not listed",
         false},
        {"S-2 without Col_1",
         {"ALTER TABLE S2 DROP COLUMN Col_1"},
         "The table of Worksheet S-2 in the report file has no column Col_1. " + rebuild,
         false},
        {"E-1 without Amount",
         {"ALTER TABLE E1 DROP COLUMN Amount"},
         "The table of Worksheet E-1 in the report file has no column Amount.",
         false},
        {"an A line number that is not a number",
         {"DROP INDEX ndxA", "UPDATE A SET LineNum = 'x' WHERE LineNum = 10000"},
         "A line of Worksheet A has a line number that is not a number (\"x\", cost center "
         "\"Cap Rel Costs-Bldg & Fix\"), so it would be left out. Restore a copy of the report "
         "file made before the damage.",
         false},
        // No check finds it; the writer names the line in place of "No current record.".
        {"S Part I without rows", {"DELETE FROM Sp1"}, "has no line 3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        TakeOpenReportDatabase().reset();
        WriteBytes(report, whole);
        SetReportPath(report);
        ASSERT_EQ(OpenReportAtCurrentPath().result, OpenResult::Opened);
        // Damaged by a stock tool while the program has the report open: opening would mend
        // or refuse some of these.
        for (const QString& statement : c.sql)
            StockExecute(report, statement);
        const QByteArray damaged = ReadBytes(report);
        {
            SCOPED_TRACE("Calculate");
            ScriptedMessageBoxes boxes;
            boxes.expect(c.message);
            EXPECT_FALSE(CalcAllWorksheets());
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_TRUE(boxes.shown().front().prompt.contains(
                c.asksForFile ? QStringLiteral("The calculation was undone; your entries are kept.")
                              : QStringLiteral("Nothing was calculated; your entries are kept.")))
                << boxes.shown().front().prompt.toStdString();
        }
        {
            SCOPED_TRACE("Print");
            ScriptedMessageBoxes boxes;
            boxes.expect(c.message);
            mnuReportPrint_Click();
            EXPECT_EQ(boxes.shown().size(), 1u);
        }
        {
            SCOPED_TRACE("ECR build");
            ScriptedMessageBoxes boxes;
            boxes.expect(c.message);
            Build(c.asksForFile ? QStringList{DefaultEcr()} : QStringList());
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_TRUE(boxes.shown().front().prompt.contains(
                QStringLiteral("No ECR or PI file of this build was left.")));
            EXPECT_EQ(handedOff_, QStringList());
        }
        EXPECT_EQ(OutputFiles(folder_.path()), QStringList());
        EXPECT_TRUE(ReadBytes(report) == damaged) << "the report file was written";
        if (!c.asksForFile) {
            SCOPED_TRACE("edit checks");
            EXPECT_EQ(RunEditChecks(), kEditCheckNonFatal);
            const QStringList findings =
                StockQuery(report, QStringLiteral("SELECT Message FROM Error WHERE Code = 'KSI'"));
            EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const QString& finding) {
                return finding.contains(c.message);
            })) << findings.join(u'\n').toStdString();
        }
    }
}

} // namespace
