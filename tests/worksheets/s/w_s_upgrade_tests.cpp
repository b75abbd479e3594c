/*
 * Checks the steps that bring the S-2 and S-3 tables of an existing report in line with the
 * current layout, period end and sites. A test builds a table that is out of step, by hand or by
 * changing the globals and S1p1 after the makers ran, then runs an upgrade and compares the lines
 * left. The upgrades must be repeatable: a second run on the same report has to leave the tables
 * as they are.
 */
#include "tests/store/upgrade_fixture.h"
#include "tests/support/qstring_printer.h"
#include "tests/worksheets/s/family_s_fixture.h"
#include "worksheets/s/w_s_upgrade.h"

namespace {

class UpgradeFamilyS : public FamilySFixture {
protected:
    void RunAll() {
        UpgradeTableS2();
        UpgradeTableS3p1();
        UpgradeTableS3p2();
        UpgradeTableS3p3();
    }
    // Dumps the four tables, upgrades again and compares the text, so it only means something
    // after a first upgrade has run.
    void ExpectSecondRunChangesNothing() {
        QList<QStringList> before;
        for (const char* table : {"S2", "S3p1", "S3p2", "S3p3"})
            before << TableDump(QString::fromLatin1(table));
        RunAll();
        int i = 0;
        for (const char* table : {"S2", "S3p1", "S3p2", "S3p3"})
            EXPECT_EQ(TableDump(QString::fromLatin1(table)), before.at(i++)) << table;
    }
};

TEST_F(UpgradeFamilyS, S2WithoutColumnFourGetsItWithLine4sTextAndNo) {
    gDB->CreateTable(TableDef("S2")
                         .currency("LineNum")
                         .memo("Description")
                         .text("Col_1", 255)
                         .allowZeroLength()
                         .text("Col_2", 255)
                         .allowZeroLength()
                         .text("Col_3", 255)
                         .allowZeroLength());
    for (int line : {1, 4, 5})
        gDB->Execute("INSERT INTO S2 (LineNum, Description) VALUES (?, 'old text')",
                     {Currency::fromWhole(line)});
    UpgradeTableS2();
    EXPECT_TRUE(Cell("S2", "4", "Description").toText().startsWith("Were the financial"));
    EXPECT_TRUE(Cell("S2", "4", "Description").toText().endsWith("submit reconciliation."));
    EXPECT_EQ(Cell("S2", "4", "Col_4"), FieldValue("No"));
    EXPECT_TRUE(Cell("S2", "5", "Col_4").isNull());
    EXPECT_EQ(Cell("S2", "5", "Description").toText(), "old text");

    // A table that has the column keeps its line 4.
    gDB->Execute("UPDATE S2 SET Description = 'mine', Col_4 = 'Yes' WHERE LineNum = ?",
                 {Line("4")});
    UpgradeTableS2();
    EXPECT_EQ(Cell("S2", "4", "Description").toText(), "mine");
    EXPECT_EQ(Cell("S2", "4", "Col_4"), FieldValue("Yes"));
}

TEST_F(UpgradeFamilyS, VisitLinesFollowTheSitesTheTotalsAndTheCcn) {
    SetPeriodEnd(2024, 6, 30);
    AddSites({"14-1851", "14-1852"});
    MakeTables();
    SetCell("S3p1", "1.02", "Col_1", 77);
    // Site 14.02 went away and a third site came; stray sub-lines and a lost total line.
    gDB->Execute("DELETE FROM S1p1 WHERE LineNum = ?", {Line("14.02")});
    gDB->Execute("INSERT INTO S1p1 (LineNum, Description, Col_2) VALUES (?, 'site', '14-1853')",
                 {Line("14.03")});
    gDB->Execute("UPDATE S1p1 SET Col_2 = '14-1899' WHERE LineNum = ?", {Line("1")});
    // Neither line has a reason to be there: 3.04 has no site 14.04, and 2.01 hangs under a total
    // line.
    gDB->Execute("INSERT INTO S3p1 (LineNum, Description) VALUES (?, 'x')", {Line("3.04")});
    gDB->Execute("INSERT INTO S3p1 (LineNum, Description) VALUES (?, 'x')", {Line("2.01")});
    gDB->Execute("DELETE FROM S3p1 WHERE LineNum IN (?, ?)", {Line("21"), Line("26")});

    UpgradeTableS3p1();
    EXPECT_EQ(
        LineNumbers("S3p1"),
        QStringList({"1",    "1.01", "1.03", "2",  "3",  "3.01", "3.03",  "4",     "5",  "5.01",
                     "5.03", "6",    "20",   "21", "22", "23",   "23.01", "23.03", "25", "26"}));
    EXPECT_EQ(Cell("S3p1", "23.03", "Col_0"), FieldValue("14-1853"));
    EXPECT_EQ(Cell("S3p1", "21", "Description").toText(), "Total FQHC Mental Health Visits");
    for (const char* line : {"1", "3", "5", "23"})
        EXPECT_EQ(Cell("S3p1", line, "Col_0"), FieldValue("14-1899")) << line;
    ExpectSecondRunChangesNothing();

    // An earlier period end drops every line above 22.
    SetPeriodEnd(2023, 12, 31);
    UpgradeTableS3p1();
    EXPECT_EQ(LineNumbers("S3p1").last(), "22");
    EXPECT_FALSE(LineNumbers("S3p1").contains("23.01"));
}

TEST_F(UpgradeFamilyS, WithoutS1PartOneTheVisitLinesStay) {
    AddSites({"14-1851"});
    MakeTables();
    gDB->DropTable("S1p1");
    const QStringList before = TableDump("S3p1");
    UpgradeTableS3p1();
    EXPECT_EQ(TableDump("S3p1"), before);
}

// The tables are made for a period before 2024, moved to 2024 and moved back, so the upgrade has
// to add the later lines as well as delete them.
TEST_F(UpgradeFamilyS, MentalHealthLinesFollowThePeriodEndBothWays) {
    MakeTables();
    gDB->Execute("UPDATE S3p3 SET Description = 'Nurse Pract.' WHERE LineNum = ?", {Line("18")});
    SetPeriodEnd(2024, 1, 1);
    RunAll();
    EXPECT_TRUE(LineNumbers("S3p2").contains("9.11"));
    EXPECT_EQ(Cell("S3p3", "23.10", "Description").toText(), "Marriage and Family Therapist");
    EXPECT_EQ(Cell("S3p3", "18", "Description").toText(), "Nurse Practitioner");
    ExpectSecondRunChangesNothing();

    SetPeriodEnd(2023, 12, 31);
    RunAll();
    EXPECT_FALSE(LineNumbers("S3p2").contains("9.1"));
    EXPECT_FALSE(LineNumbers("S3p3").contains("23.11"));
    EXPECT_EQ(LineNumbers("S3p1").last(), "22");
}

} // namespace
