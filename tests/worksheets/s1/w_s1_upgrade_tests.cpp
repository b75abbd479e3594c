#include "store/upgrade_driver.h"
#include "tests/worksheets/s1/s1_fixture.h"

namespace {

class S1UpgradeTest : public S1Fixture {
protected:
    void SetUp() override {
        S1Fixture::SetUp();
        SetPeriodEnd(2016, 12, 31);
        MakeTableS1p1();
    }
};

TEST_F(S1UpgradeTest, OlderLayoutGetsLine14AsHeadingAndSitesWithoutGaps) {
    // Line 14 was the first site; 14.02 and 14.05 follow with gaps.
    SetS1("14", 1, "First");
    SetS1("14", 2, "12-1000");
    for (const char* line : {"14.02", "14.05"})
        gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum, Col_1) VALUES (?, ?)"),
                     {L(line), QString::fromLatin1(line)});
    SetPeriodEnd(2018, 6, 30);
    UpgradeTableS1p1();

    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(13, 5),
              (QStringList{"14", "14.01", "14.02", "14.03", "15"}));
    EXPECT_EQ(S1("14.01", 1), QStringLiteral("First"));
    EXPECT_EQ(S1("14.02", 1), QStringLiteral("14.02"));
    EXPECT_EQ(S1("14.03", 1), QStringLiteral("14.05"));
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "14", QStringLiteral("Description")).toText(),
              QStringLiteral("List of Consolidated Providers"));
    EXPECT_TRUE(Cell(QStringLiteral("S1p1"), "14", QStringLiteral("Col_2")).isNull());
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "14.03", QStringLiteral("Description")).toText(),
              QStringLiteral("Consolidated Provider"));
    EXPECT_TRUE(Cell(QStringLiteral("S1p1"), "27", QStringLiteral("Description"))
                    .toText()
                    .contains(QStringLiteral("3=Space provided at no cost")));
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "28", QStringLiteral("Description")).toText(),
              QStringLiteral("Do you use contract labor to provide medical and/or mental health "
                             "services to your patients? Enter \"Y\" or \"N\"."));

    const QStringList once = Lines(QStringLiteral("S1p1"));
    UpgradeTableS1p1();
    EXPECT_EQ(Lines(QStringLiteral("S1p1")), once) << "a second run changes nothing";
    SetPeriodEnd(2016, 12, 31);
    UpgradeTableS1p1();
    EXPECT_EQ(Lines(QStringLiteral("S1p1")), once) << "line 28 stays for an earlier period";
}

TEST_F(S1UpgradeTest, CurrentLayoutKeepsItsLinesAndGetsLine19Text) {
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Description = 'old' WHERE LineNum = 19"));
    const QStringList before = Lines(QStringLiteral("S1p1"));
    InstallUpgradesFamilyS1();
    UpgradeTableS1p1();
    EXPECT_EQ(Lines(QStringLiteral("S1p1")), before);
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "19", QStringLiteral("Description")).toText(),
              QStringLiteral("Does this FQHC carry commercial malpractice insurance? (Y/N)"));
}

} // namespace
