#include "platform/engine_error.h"
#include "store/calc_driver.h"
#include "store/rebuild.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/bef/family_b_fixture.h"
#include "worksheets/bef/family_b.h"
#include "worksheets/worksheet_modules.h"

namespace {

using Shares = std::vector<double>;

TEST(AllocateSharesTest, RoundingDifferenceGoesToTheFirstLargestPositiveShare) {
    struct Case {
        const char* name;
        Shares bases;
        double multiplier;
        // Index of the share that takes the difference if no positive share turns up; empty means
        // there is none.
        std::optional<size_t> start;
        Shares shares;
        // The index chosen in the end. It is reported even when there is no difference to give, as
        // in the case with bases 1 and 4.
        std::optional<size_t> candidate;
    };
    const Case cases[] = {
        {"a third each: the first of the equal largest takes it",
         {0, 1, 1, 1},
         33.333333,
         std::nullopt,
         {0, 34, 33, 33},
         1},
        {"a share of 0 is never chosen; no difference to give",
         {0, 0},
         5,
         std::nullopt,
         {0, 0},
         std::nullopt},
        {"nothing positive: the start candidate takes it", {1, 1, 1}, -0.333333, 2, {0, 0, -1}, 2},
        {"nothing positive and no candidate: the difference is dropped",
         {1, 1, 1},
         -0.333333,
         std::nullopt,
         {-0, -0, -0},
         std::nullopt},
        {"a later larger share replaces the start candidate", {1, 4}, 0.5, 0, {1, 2}, 1},
        {"a negative difference is taken too", {1, 3}, 0.5, std::nullopt, {1, 1}, 1},
    };
    // Each base times the multiplier is rounded, and the gap to the rounded exact total goes to
    // the candidate. Bases of 1, 1, 1 at 33.333333 round to 99 against a total of 100, so the
    // first becomes 34. Bases 1 and 3 at 0.5 round to 1 and 2, one more than the total of 2, so
    // the larger drops to 1.
    for (const Case& c : cases) {
        const AllocationB result = AllocateShares(c.bases, c.multiplier, c.start);
        EXPECT_EQ(result.shares, c.shares) << c.name;
        EXPECT_EQ(result.candidate, c.candidate) << c.name;
    }
    // The multiplier is kept to six decimals, which is where the rounding difference comes from; a
    // divisor of 0 gives 0.
    EXPECT_EQ(UnitMultiplier(100, 3), 33.333333);
    EXPECT_EQ(UnitMultiplier(100, 0), 0);
}

class WorksheetBTest : public FamilyBFixture {};

TEST_F(WorksheetBTest, TablesFollowThePeriodEnd) {
    MakeTables(2023, 12, 31);
    EXPECT_EQ(FieldNames("Bp1").size(), 15);
    EXPECT_EQ(LineNumbers("Bp1"),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}));
    EXPECT_EQ(LineNumbers("Bp2"), QStringList{"14"});
    EXPECT_EQ(LineNumbers("B1").size(), 17);
    // Col_0 holds a line number of worksheet A. These three lines are totals and averages of the
    // others, so they have none.
    for (const char* line : {"11", "12", "13"})
        EXPECT_TRUE(Bp1(line, "Col_0").isNull()) << line;

    StartAgain();
    MakeTables(2024, 1, 1);
    const QStringList fields = FieldNames("Bp1");
    ASSERT_EQ(fields.size(), 18);
    // In a newly made table the 2024 columns stand right after Col_0. In an upgraded table they
    // come last, so code has to address fields by name and not by position.
    EXPECT_EQ(fields.mid(0, 6),
              QStringList({"LineNum", "Positions", "Col_0", "Col_801", "Col_1001", "Col_1201"}));
    // Line numbers are numeric, so 9.10 reads back as 9.1 and sorts before 9.11.
    EXPECT_EQ(LineNumbers("Bp1"), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "9.1",
                                               "9.11", "10", "11", "12", "13"}));
    EXPECT_EQ(Bp1("9.10", "Col_0").toCurrency(), Line("31.1"));
    EXPECT_EQ(Bp1("9.11", "Positions").toText(), "Mental Health Counselor");
    Recordset rs = gDB->OpenSnapshot("SELECT Item, Calc_Lvl FROM Worksheets");
    QMap<QString, int> levels;
    for (; !rs.Eof(); rs.MoveNext())
        levels[rs.Field(0).toText()] = static_cast<int>(rs.Field(1).toDouble());
    EXPECT_EQ(levels.value("Bp1"), 14);
    EXPECT_EQ(levels.value("Bp2"), 14);
    EXPECT_EQ(levels.value("B1"), 15);
}

TEST_F(WorksheetBTest, OtherDirectCareIsSharedByVisitsWithTheRoundingOnTheLargestShare) {
    MakeTables(2023, 12, 31);
    SetA("32", 100);
    SetBp1("2", "Col_7", 1);
    SetBp1("3", "Col_8", 1);
    SetBp1("4", "Col_7", 1);
    CalcWorksheetB();
    EXPECT_DOUBLE_EQ(Bp1("12", "Col_3").toDouble(), 33.333333);
    const char* lines[] = {"1", "2", "3", "4", "5"};
    const double shares[] = {0, 34, 33, 33, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Bp1(lines[i], "Col_3").toDouble(), shares[i]) << lines[i];
    // The shares have to add up to exactly the 100 that was entered; without the correction they
    // would come to 99.
    EXPECT_EQ(Bp1("11", "Col_3").toDouble(), 100);
    EXPECT_EQ(Bp1("11", "Col_2").toDouble(), 3);
}

TEST_F(WorksheetBTest, GeneralServiceMultiplierAndCostsPerVisit) {
    MakeTables(2023, 12, 31);
    SetA("9", 100);
    SetA("13", 300);
    SetA("100", 1000);
    SetA("23", 1000); // physicians
    SetBp1("1", "Col_7", 30);
    SetBp1("1", "Col_8", 10);
    SetBp1("1", "Col_9", 4);
    SetBp1("1", "Col_10", 2);
    SetBp1("11", "Col_6", 7.5); // line 11's average is not written
    CalcWorksheetB();
    EXPECT_DOUBLE_EQ(Bp1("12", "Col_4").toDouble(), 0.25);
    // Column 3: pharmacy 100 over 40 visits = 2.5 a visit, all on line 1.
    EXPECT_EQ(Bp1("1", "Col_1").toDouble(), 1000);
    EXPECT_EQ(Bp1("1", "Col_3").toDouble(), 100);
    // 0.25 is applied to direct cost and shared cost together: 0.25 * (1000 + 100) = 275, which
    // makes 1375 in Col_5.
    EXPECT_EQ(Bp1("1", "Col_4").toDouble(), 275);
    EXPECT_EQ(Bp1("1", "Col_5").toDouble(), 1375);
    // 1375 / 40 visits = 34.375, kept as 34.38. The next two columns use this rounded figure:
    // 34.38 * 4 = 137.52 gives 138, and 34.38 * 2 = 68.76 gives 69.
    EXPECT_DOUBLE_EQ(Bp1("1", "Col_6").toDouble(), 34.38);
    EXPECT_EQ(Bp1("1", "Col_11").toDouble(), 138);
    EXPECT_EQ(Bp1("1", "Col_12").toDouble(), 69);
    EXPECT_EQ(Bp1("11", "Col_6").toDouble(), 7.5);
    // Line 13 is line 11's cost over its visits, not an average of the lines.
    EXPECT_DOUBLE_EQ(Bp1("13", "Col_6").toDouble(), 34.38);
    EXPECT_DOUBLE_EQ(Bp1("13", "Col_11").toDouble(), 34.5);
    EXPECT_DOUBLE_EQ(Bp1("13", "Col_12").toDouble(), 34.5);
    // A line without visits costs 0 a visit.
    EXPECT_EQ(Bp1("2", "Col_6").toDouble(), 0);
}

TEST_F(WorksheetBTest, NoVisitsGiveNoShareAndNoCostPerVisit) {
    MakeTables(2023, 12, 31);
    SetA("32", 100);
    CalcWorksheetB();
    // A cost of 100 without visits must give a multiplier of 0, not a division by zero.
    EXPECT_EQ(Bp1("12", "Col_3").toDouble(), 0);
    Recordset rs =
        gDB->OpenSnapshot("SELECT LineNum, Col_3, Col_6 FROM Bp1 WHERE LineNum < ?", {Line("11")});
    // Just the lines below 11 are looked at, since 11 to 13 hold totals and averages.
    for (; !rs.Eof(); rs.MoveNext()) {
        EXPECT_EQ(rs.Field(1).toDouble(), 0) << rs.Field(0).toText().toStdString();
        EXPECT_EQ(rs.Field(2).toDouble(), 0) << rs.Field(0).toText().toStdString();
    }
}

TEST_F(WorksheetBTest, IopVisitsCountFrom2024) {
    for (int year : {2023, 2024}) {
        SCOPED_TRACE(year);
        StartAgain();
        year == 2024 ? MakeTables(2024, 1, 1) : MakeTables(2023, 12, 31);
        SetA("31", 900);
        SetBp1("9", "Col_7", 5);
        SetBp1("9", "Col_8", 5);
        // These two columns do not exist in a table made for 2023.
        if (year == 2024) {
            SetBp1("9", "Col_801", 5);
            SetBp1("9", "Col_1001", 3);
        }
        CalcWorksheetB();
        EXPECT_EQ(Bp1("9", "Col_2").toDouble(), year == 2024 ? 15 : 10);
        if (year == 2024) {
            EXPECT_EQ(Bp1("9", "Col_1201").toDouble(), 180);
            EXPECT_EQ(Bp1("11", "Col_1201").toDouble(), 180);
            EXPECT_EQ(Bp1("13", "Col_1201").toDouble(), 60);
        }
    }
}

TEST_F(WorksheetBTest, PartTwoReadsTheVisitLinesOfItsPeriod) {
    struct Case {
        int day;
        double visits, titleXviii, ratio, cost;
    };
    // Lines 20 and 21 from 2017-12-31, line 6 before.
    for (const Case& c : {Case{31, 1000, 250, 0.25, 2500}, Case{30, 80, 20, 0.25, 2500}}) {
        SCOPED_TRACE(c.day);
        StartAgain();
        MakeTables(2017, 12, c.day);
        SetA("47", 10000);
        SetCell("S3p1", "20", "Col_5", 600);
        SetCell("S3p1", "20", "Col_2", 150);
        SetCell("S3p1", "21", "Col_5", 400);
        SetCell("S3p1", "21", "Col_2", 100);
        SetCell("S3p1", "6", "Col_5", 80);
        SetCell("S3p1", "6", "Col_2", 20);
        CalcWorksheetB();
        const double expected[] = {10000, c.visits, c.titleXviii, c.ratio, c.cost};
        for (int column = 1; column <= 5; ++column)
            EXPECT_DOUBLE_EQ(Cell("Bp2", "14", QStringLiteral("Col_%1").arg(column)).toDouble(),
                             expected[column - 1])
                << column;
    }
    // No visits at all: no ratio.
    SetCell("S3p1", "6", "Col_5", 0);
    CalcWorksheetB();
    EXPECT_EQ(Cell("Bp2", "14", "Col_4").toDouble(), 0);
    EXPECT_EQ(Cell("Bp2", "14", "Col_5").toDouble(), 0);
}

TEST_F(WorksheetBTest, AMissingSourceStopsTheCalculationWithItsNameAndChangesNothing) {
    struct Case {
        const char* name;
        // Runs after the tables are made and before the calculation.
        std::function<void()> damage;
        const char* message;
    };
    const Case cases[] = {
        {"A line 47", [] { gDB->Execute("DELETE FROM A WHERE LineNum = ?", {Line("47")}); },
         "Worksheet A has no line 47"},
        {"Bp2 line 14", [] { gDB->Execute("DELETE FROM Bp2"); },
         "Worksheet B  Part-2 has no line 14"},
        {"S-3 line 6",
         [] {
             SetPeriodEnd(2017, 12, 30);
             gDB->Execute("DELETE FROM S3p1 WHERE LineNum = ?", {Line("6")});
         },
         "Worksheet S-3  Part-1 has no line 6"},
        {"table Bp2", [] { gDB->DropTable("Bp2"); }, "no table of Worksheet B  Part-2"},
        {"table S3p1", [] { gDB->DropTable("S3p1"); }, "no table of Worksheet S-3  Part-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs undamaged tables, since the one before has removed a line or a table.
        StartAgain();
        MakeTables(2023, 12, 31);
        SetA("23", 500);
        c.damage();
        try {
            CalcWorksheetB();
            ADD_FAILURE() << "no error";
        } catch (const EngineError& error) {
            EXPECT_TRUE(error.description().contains(QString::fromLatin1(c.message)))
                << error.description().toStdString();
        }
        EXPECT_TRUE(Bp1("1", "Col_1").isNull()) << "Part I is left as it was";
    }
}

// The whole-report calculation reaches both parts through Part I's row; a report that lost a
// table gets a message naming it, and the rebuild makes it again.
TEST_F(WorksheetBTest, TheDriverNamesAMissingTableAndTheRebuildMakesIt) {
    MakeTables(2023, 12, 31);
    // The driver calculates a whole report only: the other worksheets as their makers make them.
    gDB->DropTable(QStringLiteral("S3p1"));
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    SetCell(QStringLiteral("A"), "23", QStringLiteral("Col_1"), 700);
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(CalcAllWorksheets());
    EXPECT_EQ(Bp1("1", "Col_1").toDouble(), 700);

    gDB->DropTable("Bp2");
    // The message has to be announced before the run that shows it; pending() at 0 then proves
    // that it appeared.
    boxes.expect("no table of Worksheet B  Part-2");
    EXPECT_FALSE(CalcAllWorksheets());
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_TRUE(RebuildChoices().contains("Bp2"));
    EXPECT_EQ(RebuildWorksheet("Bp2"), RebuildResult::Rebuilt);
    EXPECT_EQ(LineNumbers("Bp2"), QStringList{"14"});
    // A second full run shows that the rebuilt table is usable and not merely present.
    EXPECT_TRUE(CalcAllWorksheets());
}

} // namespace
