#include "platform/engine_error.h"
#include "tests/worksheets/bef/family_b_fixture.h"

namespace {

class WorksheetB1Test : public FamilyBFixture {
protected:
    // The inputs of worksheet A and the entered lines that the checks below work from.
    void EnterInputs(bool covidLine) {
        const std::pair<const char*, double> a[] = {{"23", 3000}, {"24", 500},    {"26", 2000},
                                                    {"8", 1000},  {"100", 11000}, {"48", 100},
                                                    {"49", 50}};
        for (const auto& [line, amount] : a)
            SetA(line, amount);
        SetB1("2", "Col_1", 0.1);
        SetB1("2", "Col_2", 0.2);
        SetB1("11", "Col_1", 100);
        SetB1("11", "Col_2", 200);
        SetB1("13", "Col_1", 10);
        SetB1("13", "Col_2", 20);
        if (covidLine)
            SetB1("13.01", "Col_1", 5); // locked in the window; counted when present
    }
    // Gives a plain number, so a check for an empty cell has to call B1 directly.
    double At(const char* line, const char* column) { return B1(line, column).toDouble(); }
};

TEST_F(WorksheetB1Test, LaterPeriodCalculatesAllFourColumnsAndTotalsInColumnOne) {
    MakeTables(2020, 5, 1);
    EXPECT_TRUE(LineNumbers("B1").contains("13.01"));
    EnterInputs(false);
    SetB1("2", "Col_201", 0.5);
    SetA("49.10", 40);
    CalcWorksheetB1();
    const struct {
        const char* line;
        double col1, col2;
    } expected[] = {{"1", 5000, 5000},   {"3", 500, 1000},  {"4", 100, 50},     {"5", 600, 1050},
                    {"6", 10000, 10000}, {"7", 1000, 1000}, {"8", 0.06, 0.105}, {"9", 60, 105},
                    {"10", 660, 1155},   {"12", 6.6, 5.78}, {"14", 66, 116}};
    for (const auto& row : expected) {
        EXPECT_DOUBLE_EQ(At(row.line, "Col_1"), row.col1) << row.line;
        EXPECT_DOUBLE_EQ(At(row.line, "Col_2"), row.col2) << row.line;
    }
    // Column 2.01: staff 2500 plus supplies 40, no count: no cost per unit.
    EXPECT_EQ(At("5", "Col_201"), 2540);
    EXPECT_DOUBLE_EQ(At("8", "Col_201"), 0.254);
    EXPECT_EQ(At("10", "Col_201"), 2794);
    EXPECT_EQ(At("12", "Col_201"), 0);
    EXPECT_EQ(At("15", "Col_1"), 1815 + 2794);
    EXPECT_EQ(At("16", "Col_1"), 182);
    EXPECT_TRUE(B1("15", "Col_2").isNull());
    EXPECT_TRUE(B1("16", "Col_2").isNull());
}

TEST_F(WorksheetB1Test, TheDayItselfIsAnEarlierPeriodWithTotalsInColumnTwo) {
    MakeTables(2020, 4, 30);
    EXPECT_FALSE(LineNumbers("B1").contains("13.01"));
    EnterInputs(false);
    SetB1("11", "Col_201", 9); // entered in a column the period does not use
    CalcWorksheetB1();
    EXPECT_EQ(At("4", "Col_201"), 0) << "worksheet A has no line 49.10 in this period";
    // A line 49.10 that worksheet A still holds reaches line 4 whatever the period.
    gDB->Execute("INSERT INTO A (LineNum, Col_7) VALUES (?, 40)", {Line("49.1")});
    CalcWorksheetB1();
    EXPECT_EQ(At("15", "Col_2"), 1815);
    EXPECT_EQ(At("16", "Col_2"), 182);
    EXPECT_TRUE(B1("16", "Col_1").isNull());
    EXPECT_EQ(At("11", "Col_201"), 0);
    EXPECT_EQ(At("4", "Col_201"), 40);
    for (const char* line : {"1", "3", "5", "6", "7", "8", "9", "10", "12", "14"})
        EXPECT_EQ(At(line, "Col_201"), 0) << line;
}

TEST_F(WorksheetB1Test, LineThirteenOhOneAddsToLineThirteenAndZeroDivisorsGiveZero) {
    MakeTables(2021, 6, 30);
    EnterInputs(true);
    SetB1("11", "Col_2", 0);
    CalcWorksheetB1();
    EXPECT_EQ(At("14", "Col_1"), 99); // 6.60 times 15
    EXPECT_EQ(At("12", "Col_2"), 0);
    EXPECT_EQ(At("14", "Col_2"), 0);

    SetA("100", 1000); // line 6 = 0
    CalcWorksheetB1();
    for (const char* column : {"Col_1", "Col_2"}) {
        EXPECT_EQ(At("8", column), 0);
        EXPECT_EQ(At("9", column), 0);
    }
}

TEST_F(WorksheetB1Test, AMissingLineStopsTheCalculationWithItsName) {
    MakeTables(2021, 6, 30);
    EnterInputs(false);
    gDB->Execute("DELETE FROM B1 WHERE LineNum = ?", {Line("11")});
    try {
        CalcWorksheetB1();
        ADD_FAILURE() << "no error";
    } catch (const EngineError& error) {
        EXPECT_TRUE(error.description().startsWith("Worksheet B-1 has no line 11"))
            << error.description().toStdString();
    }
    EXPECT_TRUE(B1("1", "Col_1").isNull());
    gDB->Execute("DELETE FROM A WHERE LineNum = ?", {Line("8")});
    gDB->Execute("INSERT INTO B1 (LineNum) VALUES (?)", {Line("11")});
    EXPECT_THROW(CalcWorksheetB1(), EngineError);
}

} // namespace
