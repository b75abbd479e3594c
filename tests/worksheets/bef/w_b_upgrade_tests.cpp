/*
 * Checks how VerifyCRF fits the tables Bp1 and B1 of an existing report to its period end. A test
 * makes the tables for one period, moves the period end, runs VerifyCRF and compares fields, lines
 * and texts. Bp1 changes at 2024-01-01 and B1 at 2020-04-30, in both directions.
 * OtherPeriodEntries::Delete() lets the run drop entries that the new period has no place for, and
 * a second run must change nothing.
 */
#include "store/upgrade_driver.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/worksheets/bef/family_b_fixture.h"
#include "worksheets/bef/w_b_upgrade.h"

namespace {

class WorksheetBUpgradeTest : public FamilyBFixture {
protected:
    void SetUp() override {
        FamilyBFixture::SetUp();
        // VerifyCRF is not told which steps to run, so the ones for these tables have to be
        // installed before a test calls it.
        InstallUpgradesFamilyB();
    }
};

TEST_F(WorksheetBUpgradeTest, PartOneFollowsThePeriodEndBothWaysAndASecondRunChangesNothing) {
    MakeTables(2024, 6, 30);
    // Entries in a line and in a column that the 2023 layout lacks, so that the upgrade has
    // something to delete.
    SetBp1("9.10", "Col_7", 12);
    SetBp1("1", "Col_801", 4);
    SetPeriodEnd(2023, 6, 30);
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_EQ(FieldNames("Bp1").size(), 15);
    for (const char* column : {"Col_801", "Col_1001", "Col_1201"})
        EXPECT_FALSE(gDB->FieldExists("Bp1", column)) << column;
    EXPECT_FALSE(LineNumbers("Bp1").contains("9.1"));
    EXPECT_EQ(LineNumbers("Bp1").size(), 13);
    // The dump after the first run is the yardstick for the second, which finds the table already
    // in shape.
    const QStringList once = TableDump("Bp1");
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_EQ(TableDump("Bp1"), once);

    // Back to 2024: the columns come last, empty, with the two lines.
    SetPeriodEnd(2024, 1, 1);
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_EQ(FieldNames("Bp1").mid(15), QStringList({"Col_801", "Col_1001", "Col_1201"}));
    EXPECT_EQ(Bp1("9.10", "Col_0").toCurrency(), Line("31.1"));
    EXPECT_EQ(Bp1("9.11", "Col_0").toCurrency(), Line("31.11"));
    // The 12 entered before the period was moved back is gone for good: the line returns empty.
    EXPECT_TRUE(Bp1("9.10", "Col_7").isNull());
    const QStringList again = TableDump("Bp1");
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_EQ(TableDump("Bp1"), again);
}

TEST_F(WorksheetBUpgradeTest, PartOneColumnsComeOnTheFirstDayOf2024AndGoTheDayBefore) {
    MakeTables(2023, 12, 31);
    SetPeriodEnd(2024, 1, 1);
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_TRUE(gDB->FieldExists("Bp1", "Col_1201"));
    EXPECT_EQ(LineNumbers("Bp1").size(), 15);
    SetPeriodEnd(2023, 12, 31);
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_FALSE(gDB->FieldExists("Bp1", "Col_801"));
    EXPECT_EQ(LineNumbers("Bp1").size(), 13);
}

TEST_F(WorksheetBUpgradeTest, AFailingStepLeavesTheTableWholeAndReachesTheCaller) {
    MakeTables(2024, 6, 30);
    // An index on an IOP column makes the engine refuse to drop it.
    gDB->Execute("CREATE INDEX ndxIop ON Bp1 (Col_801)");
    // The lines are removed before the column drop fails, so the step has to undo its own
    // deletions.
    SetPeriodEnd(2023, 6, 30);
    EXPECT_THROW(VerifyCRF(OtherPeriodEntries::Delete()), DbError);
    EXPECT_TRUE(LineNumbers("Bp1").contains("9.1")) << "the deleted lines come back";
    EXPECT_TRUE(gDB->FieldExists("Bp1", "Col_801"));
}

TEST_F(WorksheetBUpgradeTest, BOneGetsLine1301AndItsTextsFromApril2020) {
    MakeTables(2020, 4, 30);
    EXPECT_FALSE(LineNumbers("B1").contains("13.01")) << "made without it on the day itself";
    SetCell("B1", "3", "Description", "Old text");
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_TRUE(LineNumbers("B1").contains("13.01"));
    EXPECT_EQ(B1("3", "Description").toText(), "Total Health Care Staff Cost");
    EXPECT_EQ(B1("13.01", "Description").toText(),
              "Number of COVID-19 injections/infusions administered to MA enrollees");
    // Once the line is there, the texts are left alone.
    SetCell("B1", "3", "Description", "Own text");
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_EQ(B1("3", "Description").toText(), "Own text");

    SetPeriodEnd(2020, 4, 29);
    VerifyCRF(OtherPeriodEntries::Delete());
    EXPECT_FALSE(LineNumbers("B1").contains("13.01"));
    EXPECT_EQ(B1("3", "Description").toText(), "Own text");
}

TEST_F(WorksheetBUpgradeTest, OlderBOneTablesGetTheMissingColumns) {
    SetPeriodEnd(2021, 6, 30);
    // Two older layouts: one without Col_201 and Col_202, and one that has just the first. Both
    // must end with the same fields in the same order.
    for (const QStringList& columns : {QStringList{}, QStringList{"Col_201"}}) {
        SCOPED_TRACE(columns.join(",").toStdString());
        // The second pass finds the table that the first one left behind.
        if (gDB->TableExists("B1"))
            gDB->DropTable("B1");
        TableDef old("B1");
        old.currency("LineNum")
            .text("Description", 255)
            .allowZeroLength()
            .dbl("Col_1")
            .dbl("Col_2");
        for (const QString& column : columns)
            old.dbl(column);
        gDB->CreateTable(old);
        // Sixteen whole lines with a dummy text: the upgrade has to add 13.01 to make 17 and to
        // replace each x that is checked.
        for (int line = 1; line <= 16; ++line)
            gDB->Execute("INSERT INTO B1 (LineNum, Description) VALUES (?, 'x')",
                         {Currency::fromWhole(line)});
        VerifyCRF(OtherPeriodEntries::Delete());
        EXPECT_EQ(FieldNames("B1"),
                  QStringList({"LineNum", "Description", "Col_1", "Col_2", "Col_201", "Col_202"}));
        EXPECT_EQ(LineNumbers("B1").size(), 17);
        EXPECT_EQ(B1("16", "Description").toText(),
                  "Total Medicare cost of injections/infusions and their administration cost");
    }
}

TEST_F(WorksheetBUpgradeTest, AReportWithoutTheTablesStillOpens) {
    SetPeriodEnd(2024, 6, 30);
    // A missing table is skipped: the upgrade neither fails on it nor makes it.
    EXPECT_NO_THROW(VerifyCRF(OtherPeriodEntries::Delete()));
    EXPECT_FALSE(gDB->TableExists("Bp1"));
    EXPECT_FALSE(gDB->TableExists("B1"));
}

} // namespace
