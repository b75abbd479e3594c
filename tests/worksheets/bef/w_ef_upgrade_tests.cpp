/*
 * Checks the upgrades that bring the tables E, E1 and F1 of an existing report to the present
 * layout. Tests put the fixture's tables into an older or damaged state, set the reporting period
 * where it matters, run the upgrades and read the rows back. Several then run all three again,
 * because an upgrade must leave an upgraded table as it is. The last tests drop tables: opening
 * the report has to cope with that, while a calculation names the missing worksheet and a rebuild
 * creates it again.
 */
#include "shell/worksheet_registry.h"
#include "store/rebuild.h"
#include "store/upgrade_driver.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/worksheets/bef/family_ef_fixture.h"
#include "worksheets/bef/family_ef.h"
#include "worksheets/bef/w_ef_upgrade.h"

namespace {

class UpgradeFamilyEF : public FamilyEFFixture {
protected:
    // The period is one year long and includes its last day: an end of 2020-04-30 gives a start of
    // 2019-05-01.
    void SetPeriodEnd(const QDate& end) { SetPeriod(end.addYears(-1).addDays(1), end); }
    void RunAll() {
        UpgradeTableE();
        UpgradeTableE1();
        UpgradeTableF1();
    }
    // Call it after the upgrades have run once, since the tables as they stand now are what the
    // second run is compared with.
    void ExpectSecondRunChangesNothing() {
        const QStringList e = TableDump(QStringLiteral("E"));
        const QStringList e1 = TableDump(QStringLiteral("E1"));
        const QStringList f1 = TableDump(QStringLiteral("F1"));
        RunAll();
        EXPECT_EQ(TableDump(QStringLiteral("E")), e);
        EXPECT_EQ(TableDump(QStringLiteral("E1")), e1);
        EXPECT_EQ(TableDump(QStringLiteral("F1")), f1);
    }
    // F-1 as the older releases laid it out: lines 10 and 16 were entry lines and line 17
    // had another text; no line 28.5.
    void MakeOlderF1() {
        Set("F1", "17", "Description", FieldValue("Total operating expenses"));
        gDB->Execute(QStringLiteral("DELETE FROM F1 WHERE LineNum = ?"), {Line("28.5")});
        Set("F1", "10", "Description", FieldValue("Other additions"));
        Set("F1", "16", "Description", FieldValue("Other subtractions"));
    }
};

TEST_F(UpgradeFamilyEF, DatedLinesOfEFollowThePeriodEnd) {
    const struct {
        QDate end;
        bool demonstration, nonClaims;
        const char* contractorText;
    } cases[] = {
        {QDate(2019, 4, 29), false, false, "Contractor approving official signature"},
        {QDate(2020, 4, 30), true, false, "Contractor Name/Contractor Number/NPR date"},
        {QDate(2020, 5, 1), true, true, "Contractor Name/Contractor Number/NPR date"},
        {QDate(2019, 1, 31), false, false, "Contractor approving official signature"},
    };
    Set("E", "16.25", "Col_1", 99.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
        SetPeriodEnd(c.end);
        RunAll();
        const QStringList lines = Lines("E");
        EXPECT_EQ(lines.contains(QStringLiteral("13.5")), c.demonstration);
        EXPECT_EQ(lines.contains(QStringLiteral("16.5")), c.demonstration);
        EXPECT_EQ(lines.contains(QStringLiteral("16.25")), c.nonClaims);
        EXPECT_EQ(Cell("E1", "8", "Description"), FieldValue(c.contractorText));
        ExpectSecondRunChangesNothing();
    }
    SetPeriodEnd(QDate(2023, 12, 31));
    RunAll();
    EXPECT_EQ(Cell("E", "16.5", "Description"),
              FieldValue("Demonstration payment adjustment amount after sequestration"));
    EXPECT_TRUE(Cell("E", "16.25", "Col_1").isNull()) << "went with its amount";
}

TEST_F(UpgradeFamilyEF, OlderF1MovesItsEntryLinesUnderTheNewTotals) {
    MakeOlderF1();
    Set("F1", "10", "Col_1", 500.0);
    Insert("F1", "10.01", "Grants");
    Insert("F1", "10.02", "Rent");
    Set("F1", "16", "Col_3", 70.0); // column 1 empty: the line goes
    Insert("F1", "16.01", "Refunds");

    UpgradeTableF1();

    EXPECT_EQ(Cell("F1", "9.01", "Description"), FieldValue("Other additions"));
    EXPECT_EQ(Cell("F1", "9.01", "Col_1"), FieldValue(500.0));
    EXPECT_EQ(Cell("F1", "9.02", "Description"), FieldValue("Grants"));
    EXPECT_EQ(Cell("F1", "9.03", "Description"), FieldValue("Rent"));
    EXPECT_EQ(Cell("F1", "10", "Description"),
              FieldValue("Total additions (sum of lines 5 through 9)"));
    EXPECT_EQ(Cell("F1", "16", "Description"),
              FieldValue("Total subtractions (sum of lines 11 through 15"));
    EXPECT_TRUE(Cell("F1", "16", "Col_3").isNull());
    EXPECT_EQ(Cell("F1", "16.01", "Description"), FieldValue("Refunds"));
    EXPECT_EQ(Cell("F1", "17", "Description"),
              FieldValue("Total operating expenses (line 4 plus line 10 minus line 16)"));
    EXPECT_EQ(Cell("F1", "28.5", "Description"), FieldValue("COVID-19 PHE Funding"));
    EXPECT_EQ(Lines("F1").size(), 34 + 4); // 9.01 to 9.03 and 16.01
    ExpectSecondRunChangesNothing();
}

TEST_F(UpgradeFamilyEF, OlderF1WithoutLine10Or16StillGetsItsTotals) {
    MakeOlderF1();
    // Together with 28.5, which MakeOlderF1 deletes, three of the 34 lines are missing. The full
    // count afterwards shows that the upgrade inserts the total lines when there is no row to
    // change.
    gDB->Execute(QStringLiteral("DELETE FROM F1 WHERE LineNum IN (?, ?)"),
                 {Line("10"), Line("16")});
    UpgradeTableF1();
    EXPECT_EQ(Lines("F1").size(), 34);
    EXPECT_EQ(Cell("F1", "16", "Description"),
              FieldValue("Total subtractions (sum of lines 11 through 15"));
}

TEST_F(UpgradeFamilyEF, Line285IsAddedWhateverTheLayoutAndPeriod) {
    SetPeriodEnd(QDate(2018, 12, 31));
    gDB->Execute(QStringLiteral("DELETE FROM F1 WHERE LineNum = ?"), {Line("28.5")});
    Set("F1", "17", "Description", FieldValue::null()); // not the older layout
    Set("F1", "10", "Col_1", 500.0);
    RunAll();
    EXPECT_EQ(Cell("F1", "28.5", "Description"), FieldValue("COVID-19 PHE Funding"));
    EXPECT_EQ(Cell("F1", "10", "Col_1"), FieldValue(500.0));
    EXPECT_TRUE(Cell("F1", "17", "Description").isNull());
    ExpectSecondRunChangesNothing();
}

TEST_F(UpgradeFamilyEF, ReportWithoutTheTablesStillOpens) {
    InstallUpgradesFamilyEF();
    for (const char* table : {"E", "E1", "F1"})
        gDB->DropTable(QString::fromLatin1(table));
    EXPECT_NO_THROW(VerifyCRF(OtherPeriodEntries::Delete()));
    // The upgrades skip a missing table and do not create it.
    EXPECT_FALSE(gDB->TableExists(QStringLiteral("E")));
    // Installed procedures outlive the test, so they are taken out again before other tests run.
    for (const QString& name : UpgradeOrder())
        SetUpgradeProcedure(name, nullptr);
}

TEST_F(UpgradeFamilyEF, MissingTableIsNamedByTheCalculationAndMadeByTheRebuild) {
    // The worksheets must be registered first, because the lookup below is dereferenced without a
    // check.
    InstallWorksheetFamilyEF();
    gDB->DropTable(QStringLiteral("E1"));
    try {
        LookupWorksheetItem(QStringLiteral("E1"))->routines.calculate(QStringLiteral("E1"));
        ADD_FAILURE() << "calculated";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("The report file has no table of Worksheet E-1. Rebuild it with "
                                 "\"ReBuild A Worksheet\" and calculate again."));
    }
    const QStringList choices = RebuildChoices();
    // All three are offered for a rebuild, not only the one whose table is missing.
    for (const char* code : {"E", "E1", "F1"})
        EXPECT_TRUE(choices.contains(QString::fromLatin1(code))) << code;
    // Rebuilding a table that exists starts it afresh: the amount entered here is gone afterwards.
    Set("E", "1", "Col_1", 5.0);
    ASSERT_EQ(RebuildWorksheet(QStringLiteral("E1")), RebuildResult::Rebuilt);
    EXPECT_EQ(Lines("E1").size(), 25);
    ASSERT_EQ(RebuildWorksheet(QStringLiteral("E")), RebuildResult::Rebuilt);
    EXPECT_TRUE(Cell("E", "1", "Col_1").isNull());
}

} // namespace
