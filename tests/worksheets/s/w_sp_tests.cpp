// Worksheet S Parts I and III: their tables as report creation and the rebuild make them,
// the two calculations, and the upgrade of an older Part I.

#include "shell/worksheet_registry.h"
#include "store/rebuild.h"
#include "store/upgrade_driver.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/worksheets/s/family_s_fixture.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a1.h"
#include "worksheets/s/w_s.h"
#include "worksheets/worksheet_modules.h"

namespace {

// Runs the two calculations, the rebuild and the upgrade of Sp1 and Sp3 straight against the
// database, with no window open. SetUp creates both tables through the registered makers, so each
// test starts from a new report's rows. Tests then change single cells, call the routine and read
// the cells back. Sp1Entries and DefaultEntries give the whole entry column as text in line order,
// which lets creation and rebuild be held to the same expectation.
class WorksheetSTest : public FamilySFixture {
protected:
    // The modules must be installed before the loop, because the lookup result is used without a
    // null check and the table makers are reached through it.
    void SetUp() override {
        FamilySFixture::SetUp();
        InstallWorksheetModules();
        for (const char* item : {"Sp1", "Sp3"})
            LookupWorksheetItem(QString::fromLatin1(item))->routines.makeTable(item);
    }
    // Worksheet E as its maker lays it out, reduced to the balance line.
    static void MakeFixtureE(const FieldValue& balance) {
        gDB->CreateTable(TableDef(QStringLiteral("E"))
                             .currency(QStringLiteral("LineNum"))
                             .text(QStringLiteral("Description"), 255)
                             .allowZeroLength()
                             .dbl(QStringLiteral("Col_1")));
        gDB->Execute(
            "INSERT INTO E (LineNum, Description, Col_1) VALUES (?, ?, ?)",
            {Currency::fromWhole(20), QStringLiteral("Balance due FQHC/program"), balance});
    }
    // Null is spelled out as "<Null>" so that it cannot pass for an empty string. The order by
    // LineNum puts line n at index n - 1.
    static QStringList Sp1Entries() {
        QStringList entries;
        Recordset rs = gDB->OpenSnapshot("SELECT Col_1 FROM Sp1 ORDER BY LineNum");
        for (; !rs.Eof(); rs.MoveNext())
            entries << (rs.Field(0).isNull() ? QStringLiteral("<Null>") : rs.Field(0).toText());
        return entries;
    }
    // What a new report holds: "0" on line 3, "Full" on line 4, the rest Null.
    static QStringList DefaultEntries() {
        QStringList entries(12, QStringLiteral("<Null>"));
        entries[2] = QStringLiteral("0");
        entries[3] = QStringLiteral("Full");
        return entries;
    }
};

TEST_F(WorksheetSTest, NewReportHasTheDefaultLinesAtTheirLevels) {
    EXPECT_EQ(LineNumbers("Sp1"),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(Sp1Entries(), DefaultEntries());
    EXPECT_EQ(Cell("Sp1", "4", "Description"), FieldValue(kSp1UtilizationText));
    EXPECT_EQ(Cell("Sp1", "11", "Description"), FieldValue("Contractors Vender Code"));
    EXPECT_TRUE(Cell("Sp1", "3", "Description").toText().endsWith("report (0-9)"));
    // Counts the rows with either column filled, so a single stray value on one of the twelve
    // lines fails the check.
    EXPECT_EQ(
        gDB->QueryValue("SELECT COUNT(*) FROM Sp1 WHERE Col_2 IS NOT NULL OR Col_3 IS NOT NULL")
            .toDouble(),
        0);
    EXPECT_EQ(LineNumbers("Sp3"), QStringList{"1"});
    EXPECT_EQ(Cell("Sp3", "1", "Description"), FieldValue("FQHC"));
    EXPECT_TRUE(Cell("Sp3", "1", "Col_1").isNull());
    EXPECT_EQ(gDB->QueryValue("SELECT Calc_Lvl FROM Worksheets WHERE Item = 'Sp1'").toDouble(), 0);
    EXPECT_EQ(gDB->QueryValue("SELECT Calc_Lvl FROM Worksheets WHERE Item = 'Sp3'").toDouble(), 20);
    // An entry longer than the column's eight characters is refused.
    EXPECT_THROW(SetCell("Sp1", "4", "Col_1", "Vaccines!"), DbError);
}

TEST_F(WorksheetSTest, RebuildRestoresPartOneButNeverOffersPartThree) {
    SetCell("Sp1", "3", "Col_1", "4");
    SetCell("Sp1", "4", "Col_1", "L");
    SetCell("Sp1", "5", "Col_1", "5");
    const QStringList choices = RebuildChoices();
    EXPECT_TRUE(choices.contains("Sp1"));
    EXPECT_FALSE(choices.contains("Sp3"));
    // Leaving Sp3 out of the choices is not enough: a direct request by name has to be turned down
    // too.
    EXPECT_EQ(RebuildWorksheet(QStringLiteral("Sp3")), RebuildResult::NotOffered);
    ASSERT_EQ(RebuildWorksheet(QStringLiteral("Sp1")), RebuildResult::Rebuilt);
    EXPECT_EQ(Sp1Entries(), DefaultEntries());
}

TEST_F(WorksheetSTest, StatusFollowsTheResubmissionCount) {
    const struct {
        FieldValue count;
        FieldValue status;
    } cases[] = {{"1", "5"},
                 {"9", "5"},
                 {"0", FieldValue::null()},
                 {"", FieldValue::null()},
                 {FieldValue::null(), FieldValue::null()},
                 {"2 times", "5"},
                 {"abc", FieldValue::null()}};
    for (const auto& [count, status] : cases) {
        SetCell("Sp1", "5", "Col_1", "1");
        SetCell("Sp1", "3", "Col_1", count);
        CalcWorksheetSp1();
        CalcWorksheetSp1();
        EXPECT_EQ(Cell("Sp1", "5", "Col_1"), status) << count.toText().toStdString();
    }
    SetCell("Sp1", "5", "Col_1", "5");
    gDB->Execute("DELETE FROM Sp1 WHERE LineNum = ?", {Currency::fromWhole(3)});
    EXPECT_THROW(CalcWorksheetSp1(), DbError);
    EXPECT_EQ(Cell("Sp1", "5", "Col_1"), FieldValue("5")) << "nothing is written";
}

TEST_F(WorksheetSTest, SettlementCopiesTheBalanceOfWorksheetE) {
    CalcWorksheetSp3();
    EXPECT_TRUE(Cell("Sp3", "1", "Col_1").isNull()) << "no worksheet E, nothing to copy";
    MakeFixtureE(-1234.5);
    CalcWorksheetSp3();
    EXPECT_EQ(Cell("Sp3", "1", "Col_1"), FieldValue(-1234.5));
    gDB->Execute("UPDATE E SET Col_1 = NULL");
    CalcWorksheetSp3();
    EXPECT_EQ(Cell("Sp3", "1", "Col_1"), FieldValue(0.0)) << "a Null balance is 0, not Null";

    // 77 differs from the 0 copied just before, so it shows whether the failing calculation
    // touched the cell.
    SetCell("Sp3", "1", "Col_1", 77.0);
    // Only the rows go and the table stays. That is a different case from the start of the test,
    // where E does not exist and the calculation returns without an error.
    gDB->Execute("DELETE FROM E");
    try {
        CalcWorksheetSp3();
        ADD_FAILURE() << "a missing line 20 must fail";
    } catch (const DbError& error) {
        EXPECT_EQ(error.description(), "Worksheet E has no line 20.");
    }
    EXPECT_EQ(Cell("Sp3", "1", "Col_1"), FieldValue(77.0));
}

TEST_F(WorksheetSTest, UpgradeRewritesOnlyALineFourWithoutTheVaccinesAnswer) {
    const char* const oldText = "Medicare Utilization. (F) for full, (L) for low, or (N) for no";
    // Both the old text and an empty one count as out of date. The answer is then cut to its first
    // letter, "Low" to "L" and "Full" to "F", while a Null answer stays Null.
    const struct {
        const char* text;
        FieldValue answer;
        FieldValue upgraded;
    } cases[] = {{oldText, "Low", "L"},
                 {oldText, FieldValue::null(), FieldValue::null()},
                 {"", "Full", "F"}};
    for (const auto& [text, answer, upgraded] : cases) {
        SetCell("Sp1", "4", "Description", QString::fromLatin1(text));
        SetCell("Sp1", "4", "Col_1", answer);
        UpgradeTableSp1();
        EXPECT_EQ(Cell("Sp1", "4", "Description"), FieldValue(kSp1UtilizationText));
        EXPECT_EQ(Cell("Sp1", "4", "Col_1"), upgraded);
        UpgradeTableSp1();
        EXPECT_EQ(Cell("Sp1", "4", "Col_1"), upgraded) << "a second run changes nothing";
    }
    SetCell("Sp1", "4", "Col_1", "Full");
    // The upgrade on opening runs it among the steps of every built worksheet.
    MakeTables();
    MakeTableA();
    MakeTableA1();
    WindowHookRecorder hooks;
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_EQ(Cell("Sp1", "4", "Col_1"), FieldValue("Full")) << "a current text keeps its answer";

    gDB->Execute("DELETE FROM Sp1 WHERE LineNum = ?", {Currency::fromWhole(4)});
    const QStringList before = TableDump(QStringLiteral("Sp1"));
    EXPECT_NO_THROW(UpgradeTableSp1());
    EXPECT_EQ(TableDump(QStringLiteral("Sp1")), before);
}

} // namespace
