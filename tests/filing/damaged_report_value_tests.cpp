// Damaged copies holding values no cell of the program can hold: amounts kept as text that
// no number can hold, Currency cells beyond Currency's range, texts longer than their columns
// (written past the table's own rule), a column computed by the file itself; and amounts
// whose sum no number can hold, which Calculate stops at.

#include "tests/filing/damaged_report_fixture.h"

namespace {

// The cells of A's calculated lines 8 and 100 as stored.
QStringList SubtotalsOfA() {
    QStringList cells;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral(
        "SELECT quote(Col_1), quote(Col_3), quote(Col_7) FROM A WHERE LineNum IN (80000, "
        "1000000) ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext())
        for (int column = 0; column < rs.FieldCount(); ++column)
            cells << rs.Field(column).toText();
    return cells;
}

// Calculate stops with the message, and the calculated cells stay as they were: no 0 and no
// infinity in place of the sum.
std::function<void(DamagedReport&)> CalculateStopsAt(const QString& message) {
    return [message](DamagedReport& report) {
        const QStringList before = SubtotalsOfA();
        ScriptedMessageBoxes boxes;
        boxes.expect(message);
        EXPECT_FALSE(CalcAllWorksheets());
        EXPECT_EQ(report.Prompts(boxes).size(), 1);
        EXPECT_EQ(SubtotalsOfA(), before);
        EXPECT_TRUE(
            gDB->QueryValue(QStringLiteral("SELECT 1 FROM A WHERE abs(Col_1) >= 9e999")).isNull());
    };
}

const DamagedReportRow kValueDamages[] = {
    // Amounts of S-1, kept as text, that no number can hold: each would be filed as 0.
    {"S1AmountKeptAsTextOverflows", Sql("UPDATE S1p1 SET Col_1 = '9e999' WHERE LineNum = 210000;"),
     true,
     "(table S1p1) has the amount \"9e999\" in column Col_1 of line 21, a number too large for "
     "the report to hold."},
    {"S1AmountKeptAsTextOverflowsBelow",
     Sql("UPDATE S1p1 SET Col_3 = '-1e400' WHERE LineNum = 210000;"), true,
     "(table S1p1) has the amount \"-1e400\" in column Col_3 of line 21"},
    // Given as a number, SQLite stores the infinity's own text in the text column.
    {"SiteAmountGivenAsAnInfinity", Sql("UPDATE S1p2r03 SET Col_2 = 9e999 WHERE LineNum = 100000;"),
     true, "(table S1p2r03) has the amount \"Inf\" in column Col_2 of line 10"},
    // Too small to matter is no damage: it reads as 0, as the program reads it everywhere.
    {"S1AmountKeptAsTextUnderflowsOpens",
     Sql("UPDATE S1p1 SET Col_2 = '1e-400' WHERE LineNum = 210000;"), false},
    // Amounts of a Currency column beyond Currency's range, which no amount can hold: read
    // anyway, they were made-up line references.
    {"A1LineReferenceBeyondCurrencysRange",
     Sql("UPDATE A1 SET Col_3 = 1e300 WHERE LineNum = 10000;"), true,
     "(table A1) has an amount too large to hold in column Col_3 of line 1."},
    {"A1LineReferenceBeyondCurrencysRangeBelow",
     Sql("UPDATE A1 SET Col_6 = -1e19 WHERE LineNum = 20000;"), true,
     "(table A1) has an amount too large to hold in column Col_6 of line 2."},
    // A's own Currency column, its line numbers, shown as stored.
    {"ALineNumberBeyondCurrencysRange", Sql("UPDATE A SET LineNum = 1e300 WHERE LineNum = 40000;"),
     true,
     "Worksheet A (table A) has a line with the line number \"1.0e+300\" (real), which is no "
     "line number of this program."},
    // Named by that line as stored, when another cell of its row is refused first.
    {"TextOnALineNumberBeyondCurrencysRange",
     Sql("UPDATE A SET LineNum = 1e300, Col_1 = 'abc' WHERE LineNum = 40000;"), true,
     "Worksheet A (table A) has the text \"abc\" in column Col_1 of line \"1.0e+300\", where a "
     "number belongs."},
    // Texts longer than their columns, written past the table's own rule.
    {"E1DateOf70Characters",
     Sql("PRAGMA ignore_check_constraints = ON; UPDATE E1 SET Date = '01/01/2024' || "
         "replace(hex(zeroblob(30)), '0', 'x') WHERE LineNum = 10000;"),
     true,
     "Worksheet E-1 (table E1) has a text of 70 characters in column Date of line 1, which "
     "holds at most 10."},
    {"ACostCenterOf10Megabytes",
     Sql("PRAGMA ignore_check_constraints = ON; UPDATE A SET CostCenter = "
         "replace(hex(zeroblob(5242880)), '0', 'x') WHERE LineNum = 40000;"),
     true,
     "Worksheet A (table A) has a text of 10485760 characters in column CostCenter of line 4, "
     "which holds at most "},
    // A column the file computes: the copy that compacts the file on closing could not fill it.
    {"GeneratedColumnInA", Sql("ALTER TABLE A ADD COLUMN Twice AS (Col_1 * 2);"), true,
     "Worksheet A (table A) has a column Twice computed from its other columns (a generated "
     "column), which the program does not make."},
    // Sums no number can hold: the typed 80,000 of line 4 would drop out of line 100 with the
    // subtotal stored as 0.
    {"ASubtotalOverflows",
     Sql("UPDATE A SET Col_1 = 1.7e308 WHERE LineNum IN (10000, 20000); UPDATE A SET Col_1 = "
         "80000 WHERE LineNum = 40000;"),
     false,
     "",
     {},
     CalculateStopsAt(QStringLiteral("Worksheet A (table A) has a sum too large to hold on line "
                                     "8, in column Col_1"))},
    {"BVisitsOverflow",
     Sql("UPDATE Bp1 SET Col_7 = 1.7e308, Col_8 = 1.7e308 WHERE LineNum = 10000;"),
     false,
     "",
     {},
     CalculateStopsAt(
         QStringLiteral("(table Bp1) has a sum too large to hold on line 1, in column Col_2"))},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Values, DamagedReport, ::testing::ValuesIn(kValueDamages), RowName);
