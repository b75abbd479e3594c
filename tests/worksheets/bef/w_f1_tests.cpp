#include "tests/worksheets/bef/family_ef_fixture.h"

namespace {

class WorksheetF1 : public FamilyEFFixture {
protected:
    FieldValue F1(const char* line, const char* column) { return Cell("F1", line, column); }
};

TEST_F(WorksheetF1, NewTableHasItsThirtyFourLines) {
    const QStringList lines = Lines("F1");
    EXPECT_EQ(lines.size(), 34);
    EXPECT_TRUE(lines.contains(QStringLiteral("28.5")));
    for (const char* line : {"6", "9", "12", "15", "29", "31"})
        EXPECT_EQ(F1(line, "Description"), FieldValue("")) << line;
    EXPECT_EQ(F1("2", "Description"),
              FieldValue("Less: Allowances and discounts on patients' accounts"));
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT Count(*) FROM F1 WHERE Col_1 IS NOT NULL OR "
                                             "Col_2 IS NOT NULL OR Col_3 IS NOT NULL OR Col_4 IS "
                                             "NOT NULL"))
                  .toDouble(),
              0);
}

TEST_F(WorksheetF1, NothingEnteredGivesZeroTotals) {
    CalcWorksheetF1();
    EXPECT_EQ(F1("1", "Col_4"), FieldValue(0.0));
    for (const char* line : {"3", "4", "10", "16", "17", "18", "32", "33"})
        EXPECT_EQ(F1(line, "Col_2"), FieldValue(0.0)) << line;
}

TEST_F(WorksheetF1, StatementInLineOrder) {
    gDB->Execute(QStringLiteral("UPDATE A SET Col_3 = 1000"));
    Set("F1", "1", "Col_1", 100.0);
    Set("F1", "1", "Col_2", 200.0);
    Set("F1", "2", "Col_2", 50.0);
    Set("F1", "2", "Col_1", 999.0); // not used
    Set("F1", "6", "Col_1", 10.0);
    Insert("F1", "9.02");
    Set("F1", "9.02", "Col_1", 20.0);
    Set("F1", "10", "Col_1", 4444.0); // stays out of every sum
    Set("F1", "7", "Col_2", 3333.0);  // also
    Insert("F1", "15.01");
    Set("F1", "15.01", "Col_1", 10.0);
    Set("F1", "28.5", "Col_1", 5.0);
    Insert("F1", "31.03");
    Set("F1", "31.03", "Col_1", 7.0);
    CalcWorksheetF1();

    EXPECT_EQ(F1("1", "Col_4"), FieldValue(300.0));
    const struct {
        const char* line;
        double amount;
    } expected[] = {{"3", 250},   {"4", 1000},  {"10", 30}, {"16", 10},
                    {"17", 1020}, {"18", -770}, {"32", 12}, {"33", -758}};
    for (const auto& e : expected)
        EXPECT_EQ(F1(e.line, "Col_2"), FieldValue(e.amount)) << e.line;
    EXPECT_EQ(F1("10", "Col_1"), FieldValue(4444.0));
}

TEST_F(WorksheetF1, MissingTotalLineOfWorksheetAStopsTheCalculation) {
    gDB->Execute(QStringLiteral("DELETE FROM A"));
    try {
        CalcWorksheetF1();
        ADD_FAILURE() << "calculated";
    } catch (const EngineError& error) {
        EXPECT_EQ(
            error.description(),
            QStringLiteral("Worksheet A has no line 100, which the calculation of Worksheet F-1 "
                           "needs; it was not calculated."));
    }
    EXPECT_TRUE(F1("1", "Col_4").isNull()) << "nothing written";
}

} // namespace
