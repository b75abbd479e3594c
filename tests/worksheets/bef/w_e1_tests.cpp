/*
 * Checks the lines a new E1 table gets and the totals CalcWorksheetE1 writes into it. A test fills
 * entry lines through SetAmount, runs the calculation, and reads the totals back from the same
 * table through Amount. The calculation has to run after the entries, as the totals are stored
 * values.
 */
#include "tests/worksheets/bef/family_ef_fixture.h"

namespace {

class WorksheetE1 : public FamilyEFFixture {
protected:
    FieldValue Amount(const char* line) { return Cell("E1", line, "Amount"); }
    void SetAmount(const char* line, const FieldValue& amount) {
        Set("E1", line, "Amount", amount);
    }
};

TEST_F(WorksheetE1, NewTableHasItsLinesWithZeroAmounts) {
    EXPECT_EQ(Lines("E1"),
              QStringList({"1",    "2",    "3.01", "3.02", "3.03", "3.04", "3.05", "3.5",  "3.51",
                           "3.52", "3.53", "3.54", "3.99", "4",    "5.01", "5.02", "5.03", "5.5",
                           "5.51", "5.52", "5.99", "6.01", "6.02", "7",    "8"}));
    EXPECT_EQ(Amount("3.54"), FieldValue(0.0));
    EXPECT_TRUE(Amount("8").isNull());
    EXPECT_TRUE(Cell("E1", "1", "Date").isNull());
    EXPECT_EQ(Cell("E1", "3.5", "Description"),
              FieldValue("Retroactive lump sums adjustment based on subsequent revision of the "
                         "interim rate - Provider to Program"));

    for (const auto& [end, text] :
         {std::pair{QDate(2019, 4, 30), "Contractor Name/Contractor Number/NPR date"},
          {QDate(2019, 4, 29), "Contractor approving official signature"}}) {
        SetPeriod(end.addYears(-1).addDays(1), end);
        gDB->DropTable(QStringLiteral("E1"));
        MakeTableE1();
        EXPECT_EQ(Cell("E1", "8", "Description"), FieldValue(text));
    }
}

TEST_F(WorksheetE1, TotalsOfLumpSumsSettlementsAndLiability) {
    SetAmount("1", 9000.0);
    SetAmount("2", FieldValue::null()); // skipped by the sums
    SetAmount("3.01", 1000.0);
    SetAmount("3.5", 400.0);
    SetAmount("5.02", 300.0);
    SetAmount("5.52", 50.0);
    SetAmount("6.01", 0.0);
    SetAmount("6.02", 250.0);
    CalcWorksheetE1();
    EXPECT_EQ(Amount("3.99"), FieldValue(600.0));
    EXPECT_EQ(Amount("4"), FieldValue(9600.0));
    EXPECT_EQ(Amount("5.99"), FieldValue(250.0));
    // 6.02 is added like 6.01: a settlement to the program is entered with its sign.
    EXPECT_EQ(Amount("7"), FieldValue(9600.0 + 250 + 250));
    EXPECT_TRUE(Amount("8").isNull());
}

TEST_F(WorksheetE1, EmptyBlocksCountAsZero) {
    // Two kinds of empty block: rows whose amounts are Null, and no rows at all. Both must count
    // as 0, so 3.99 is 700 - 0 and 5.99 becomes 0, not Null.
    gDB->Execute(QStringLiteral("UPDATE E1 SET Amount = NULL WHERE LineNum BETWEEN ? AND ?"),
                 {Line("3.5"), Line("3.98")});
    gDB->Execute(QStringLiteral("DELETE FROM E1 WHERE LineNum BETWEEN ? AND ?"),
                 {Line("5.01"), Line("5.98")});
    SetAmount("3.02", 700.0);
    CalcWorksheetE1();
    EXPECT_EQ(Amount("3.99"), FieldValue(700.0));
    EXPECT_EQ(Amount("5.99"), FieldValue(0.0));
    EXPECT_EQ(Amount("7"), FieldValue(700.0));
}

} // namespace
