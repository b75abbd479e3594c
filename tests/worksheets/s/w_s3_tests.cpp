/*
 * Checks which lines the S-3 makers create and what the three calculations total. The makers read
 * the period end and the sites of S1p1, so a test sets both before it makes the tables. It then
 * writes entries straight into cells, runs a calculation and reads the stored results back. Null
 * and 0 are kept apart throughout, because the parts treat empty cells and zeros differently.
 */
#include "shell/globals.h"
#include "tests/worksheets/s/family_s_fixture.h"

namespace {

class WorksheetS3Test : public FamilySFixture {
protected:
    static FieldValue S3(const char* table, const char* line, int col) {
        return Cell(QString::fromLatin1(table), line, QStringLiteral("Col_%1").arg(col));
    }
    static void SetS3(const char* table, const char* line, int col, const FieldValue& value) {
        SetCell(QString::fromLatin1(table), line, QStringLiteral("Col_%1").arg(col), value);
    }
    // Columns 1 to 5 of an S-3 Part I line, Null as -1.
    static std::vector<double> Visits(const char* line) {
        std::vector<double> values;
        for (int col = 1; col <= 5; ++col) {
            const FieldValue v = S3("S3p1", line, col);
            values.push_back(v.isNull() ? -1 : v.toDouble());
        }
        return values;
    }
};

// Tries the two days on either side of the change: with a period ending 31 December 2023 the later
// lines are missing, and with one ending 1 January 2024 they are there.
TEST_F(WorksheetS3Test, LinesFollowThePeriodEnd) {
    SetPeriodEnd(2023, 12, 31);
    MakeTables();
    EXPECT_EQ(LineNumbers("S3p1"), QStringList({"1", "2", "3", "4", "5", "6", "20", "21", "22"}));
    EXPECT_FALSE(LineNumbers("S3p2").contains("9.1"));
    EXPECT_EQ(LineNumbers("S3p2").size(), 15);
    EXPECT_EQ(LineNumbers("S3p3").first(), "0");
    EXPECT_EQ(LineNumbers("S3p3").size(), 15);
    EXPECT_EQ(Cell("S3p3", "29", "Description").toText(), "Interns & Residents");

    for (const char* table : {"S3p1", "S3p2", "S3p3"})
        gDB->DropTable(QString::fromLatin1(table));
    // The period end is changed before the makers run again, because they read it when they create
    // the lines.
    SetPeriodEnd(2024, 1, 1);
    MakeTableS3p1();
    MakeTableS3p2();
    MakeTableS3p3();
    EXPECT_EQ(LineNumbers("S3p1"),
              QStringList({"1", "2", "3", "4", "5", "6", "20", "21", "22", "23", "25", "26"}));
    const QStringList part2 = LineNumbers("S3p2");
    // Line numbers sort as numbers, so 9.1 and 9.11 stand between 9 and 10. The 9.10 looked up
    // below is the same line as 9.1.
    EXPECT_EQ(part2.mid(8, 4), QStringList({"9", "9.1", "9.11", "10"}));
    EXPECT_EQ(Cell("S3p2", "9.10", "Description").toText(), "Marriage and Family Therapist");
    EXPECT_EQ(LineNumbers("S3p3").mid(8, 4), QStringList({"23", "23.1", "23.11", "24"}));
    EXPECT_EQ(Cell("S3p3", "23.11", "Description").toText(), "Mental Health Counselor");
    for (const char* item : {"S3p1", "S3p2", "S3p3"})
        EXPECT_EQ(
            gDB->QueryValue("SELECT ItemName FROM Worksheets WHERE Item = ?", {item}).toText(),
            GetWorksheetTitle(QString::fromLatin1(item)));
}

TEST_F(WorksheetS3Test, VisitLinesCarryTheReportsAndEachSitesCcn) {
    SetPeriodEnd(2024, 6, 30);
    AddSites({"14-1851", QString(), "14-1853"});
    MakeTableS3p1();
    EXPECT_EQ(LineNumbers("S3p1"),
              QStringList({"1",    "1.01", "1.02", "1.03",  "2",     "3",     "3.01", "3.02",
                           "3.03", "4",    "5",    "5.01",  "5.02",  "5.03",  "6",    "20",
                           "21",   "22",   "23",   "23.01", "23.02", "23.03", "25",   "26"}));
    for (const char* line : {"1", "3", "5", "23"})
        EXPECT_EQ(Cell("S3p1", line, "Col_0"), FieldValue("14-1850")) << line;
    for (const char* line : {"1.01", "3.01", "5.01", "23.01"})
        EXPECT_EQ(Cell("S3p1", line, "Col_0"), FieldValue("14-1851")) << line;
    EXPECT_EQ(Cell("S3p1", "3.02", "Col_0"), FieldValue("")) << "an empty CCN is not Null";
    EXPECT_EQ(Cell("S3p1", "23.03", "Description").toText(), "IOP Visits");
    for (const char* line : {"2", "4", "6", "20", "25", "26"})
        EXPECT_TRUE(Cell("S3p1", line, "Col_0").isNull()) << line;
    EXPECT_TRUE(S3("S3p1", "1", 1).isNull());
}

// A missing S1p1 is no error for the maker: it creates the nine lines of a period before 2024
// without any sub-lines.
TEST_F(WorksheetS3Test, MakerWithoutS1PartOneHasNoSites) {
    gDB->DropTable("S1p1");
    MakeTableS3p1();
    EXPECT_EQ(LineNumbers("S3p1").size(), 9);
}

TEST_F(WorksheetS3Test, PartOneTotalsRowsThenGroupsThenLine26) {
    SetPeriodEnd(2024, 6, 30);
    AddSites({"14-1851", "14-1852"});
    MakeTables();
    SetS3("S3p1", "1", 1, 100);
    SetS3("S3p1", "1", 2, 200);
    SetS3("S3p1", "1", 3, 0);
    CalcWorksheetS3p1();
    EXPECT_EQ(Visits("1"), (std::vector<double>{100, 200, 0, -1, 300}));
    for (const char* line : {"2", "20", "26"})
        EXPECT_EQ(Visits(line), (std::vector<double>{100, 200, 0, 0, 300})) << line;
    // Total lines store 0 where there is nothing to add, while entry lines without entries keep
    // Null in columns 1 to 4 and get a 0 only in column 5.
    for (const char* line : {"4", "21", "6", "22", "25"})
        EXPECT_EQ(Visits(line), (std::vector<double>{0, 0, 0, 0, 0})) << line;
    for (const char* line : {"1.01", "23.02"})
        EXPECT_EQ(Visits(line), (std::vector<double>{-1, -1, -1, -1, 0})) << line;

    SetS3("S3p1", "1.02", 4, 7);
    SetS3("S3p1", "23.01", 2, 5);
    SetS3("S3p1", "5", 1, 1000); // interns: line 22, never line 26
    CalcWorksheetS3p1();
    EXPECT_EQ(Visits("20"), (std::vector<double>{100, 200, 0, 7, 307}));
    EXPECT_EQ(Visits("25"), (std::vector<double>{0, 5, 0, 0, 5}));
    EXPECT_EQ(Visits("22"), (std::vector<double>{1000, 0, 0, 0, 1000}));
    EXPECT_EQ(Visits("26"), (std::vector<double>{100, 205, 0, 7, 312}));
}

TEST_F(WorksheetS3Test, PartOneBefore2024HasNoIopTotals) {
    MakeTables();
    SetS3("S3p1", "3", 4, 9);
    CalcWorksheetS3p1();
    EXPECT_EQ(Visits("21"), (std::vector<double>{0, 0, 0, 9, 9}));
    EXPECT_EQ(LineNumbers("S3p1").last(), "22");
}

// 2147483647 is the largest 32-bit Long, so adding 1 overflows. The check that column 5 is still
// Null shows that a failed calculation leaves none of its results behind.
TEST_F(WorksheetS3Test, TotalsBeyondTheLongRangeFailAndKeepNothing) {
    MakeTables();
    SetS3("S3p1", "1", 1, 2147483647);
    SetS3("S3p1", "1", 2, 1);
    EXPECT_THROW(CalcWorksheetS3p1(), DbError) << "row total";
    EXPECT_TRUE(S3("S3p1", "1", 5).isNull());

    SetPeriodEnd(2024, 6, 30);
    gDB->DropTable("S3p1");
    AddSites({"14-1851"});
    MakeTableS3p1();
    SetS3("S3p1", "1", 1, 2147483647);
    SetS3("S3p1", "1.01", 1, 1);
    EXPECT_THROW(CalcWorksheetS3p1(), DbError) << "group total";
    EXPECT_TRUE(S3("S3p1", "1", 5).isNull()) << "the row totals went with it";

    SetS3("S3p2", "2", 2, 2147483647);
    SetS3("S3p2", "3", 2, 2147483647);
    EXPECT_THROW(CalcWorksheetS3p2(), DbError);
    EXPECT_TRUE(S3("S3p2", "1", 2).isNull());
}

TEST_F(WorksheetS3Test, PartTwoTotalsEmptiesZerosAndNeverCountsInternContractLabor) {
    SetPeriodEnd(2024, 6, 30);
    MakeTables();
    SetS3("S3p2", "2", 1, 5000);
    SetS3("S3p2", "3", 2, 0);
    CalcWorksheetS3p2();
    EXPECT_EQ(S3("S3p2", "1", 1).toDouble(), 5000);
    EXPECT_TRUE(S3("S3p2", "1", 2).isNull());
    EXPECT_TRUE(S3("S3p2", "3", 2).isNull());

    SetS3("S3p2", "9.11", 2, 40);
    SetS3("S3p2", "15", 1, 700);
    SetS3("S3p2", "15", 2, 60);
    CalcWorksheetS3p2();
    EXPECT_EQ(S3("S3p2", "1", 1).toDouble(), 5000) << "line 15's contract labor is not counted";
    EXPECT_EQ(S3("S3p2", "1", 2).toDouble(), 100);
    EXPECT_TRUE(S3("S3p2", "15", 1).isNull());
    CalcWorksheetS3p2();
    EXPECT_EQ(S3("S3p2", "1", 1).toDouble(), 5000) << "a second run gives the same";
}

TEST_F(WorksheetS3Test, PartThreeTotalsEveryDisciplineButTheWorkWeek) {
    MakeTables();
    SetS3("S3p3", "0", 1, 40);
    SetS3("S3p3", "16", 1, Currency::fromTicks(25000));
    SetS3("S3p3", "16", 2, Currency::fromTicks(2500));
    SetS3("S3p3", "29", 1, 1);
    SetS3("S3p3", "29", 2, 3);
    CalcWorksheetS3p3();
    EXPECT_EQ(S3("S3p3", "0", 1).toCurrency(), Currency::fromWhole(40));
    EXPECT_TRUE(S3("S3p3", "0", 3).isNull());
    EXPECT_EQ(S3("S3p3", "16", 3).toCurrency(), Currency::fromTicks(27500));
    EXPECT_EQ(S3("S3p3", "17", 3).toCurrency(), Currency());
    EXPECT_EQ(S3("S3p3", "29", 3).toCurrency(), Currency::fromWhole(1))
        << "line 29's contract staff is emptied before the total";
    EXPECT_TRUE(S3("S3p3", "29", 2).isNull());
}

} // namespace
