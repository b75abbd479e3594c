// The rules of worksheets B Part I, B-1, E and E-1.

#include "tests/editchecks/worksheet_rules_fixture.h"

namespace {

using BefRules = WorksheetRules;

// Goes through SetCell, which fails the test unless exactly one row changes. A mistyped or missing
// line number therefore shows up as a failure, not as a case that quietly plants nothing. The
// assertion ends only SetCell itself, so the rest of the case still runs.
void Set(const char* table, const char* line, const char* column, const FieldValue& value) {
    EditCheckReport::SetCell(table, line, column, value);
}

void Visits(const char* line, int column, int32_t visits) {
    // The temporary byte array from toLatin1 lives until the whole Set call has returned, so the
    // pointer stays valid. Keeping it in a variable for later use would leave it dangling.
    Set("S3p1", line, QStringLiteral("Col_%1").arg(column).toLatin1().constData(),
        FieldValue(visits));
}

TEST_F(BefRules, BPart1LinesAndVisitTotals) {
    const QDate end2023(2023, 12, 31);
    ExpectCases({
        {"negative columns on 9.10; 12.01 not looked at",
         [] {
             Set("Bp1", "9.10", "Col_3", -1.0), Set("Bp1", "9.10", "Col_4", -1.0);
             // Column names carry the sub-column as two more digits, so Col_1201 is column 12.01.
             // Its -1 must add nothing to the findings.
             Set("Bp1", "9.11", "Col_1201", -1.0);
         },
         {NonFatal("1000B", "Worksheet B Part I: Line 9.1, Columns 1 through 12 must be greater "
                            "than or equal zero."),
          Potential("2000", "Worksheet B  Part-1: Line 9.1, Columns 3 may not be negative."),
          Potential("2000", "Worksheet B  Part-1: Line 9.1, Columns 4 may not be negative.")}},
        {"negative IOP column, and a visit total apart",
         [] {
             // This one cell raises two findings: 1000B for the negative, and 1010B because
             // columns 7, 8 and 8.01 now sum to -1 while column 2 was not set to match.
             Set("Bp1", "1", "Col_801", -1.0);
             Set("A", "24", "Col_7", 1.0), Set("A", "25", "Col_7", 1.0);
             Set("Bp1", "2", "Col_2", 10.0), Set("Bp1", "2", "Col_7", 6.0),
                 Set("Bp1", "2", "Col_8", 3.0);
             Set("Bp1", "3", "Col_2", 10.0), Set("Bp1", "3", "Col_7", 6.0),
                 Set("Bp1", "3", "Col_801", 4.0);
         },
         {NonFatal("1000B", "Worksheet B Part I: Line 1, Columns 1 through 12 must be greater "
                            "than or equal zero."),
          NonFatal("1010B", "Worksheet B Part I: Line 1, Columns 2 must equal the sum of columns "
                            "7, 8 and 8.01."),
          NonFatal("1010B", "Worksheet B Part I: Line 2, Columns 2 must equal the sum of columns "
                            "7, 8 and 8.01.")}},
        {"a visit total apart before 2024",
         [] {
             Set("Bp1", "1", "Col_2", 10.0), Set("Bp1", "1", "Col_7", 6.0),
                 Set("Bp1", "1", "Col_8", 3.0);
             Set("A", "23", "Col_7", 1.0);
         },
         {NonFatal("1010B", "Worksheet B Part I: Line 1, Columns 2 must equal the sum of columns "
                            "7 and 8")},
         end2023},
        {"line 11 against S-3 lines 20, 21 and 25",
         [] {
             Set("Bp1", "11", "Col_2", 1500.0);
             // 1000 + 400 + 98 = 1498, two short of the 1500 in column 2, hence the 1020B.
             Visits("20", 5, 1000), Visits("21", 5, 400), Visits("25", 5, 98);
             Set("Bp1", "11", "Col_9", 12.5), Set("Bp1", "11", "Col_1001", 3.0);
             Visits("20", 2, 12), Visits("25", 2, 3);
             // Injections raise no 1050B here, since S-3 column 2 has 12 + 3 = 15 visits.
             Set("B1", "13", "Col_1", 1.0);
         },
         {NonFatal("1020B", "Worksheet B Part I: Column 2, Line 11 (1500) must equal the sum of "
                            "S-3 Part I, Column 5, Lines 20, 21, and 25 (1498)."),
          NonFatal("1030B", "Worksheet B Part I: Column 9, Line 11 (12.5) must equal S-3 Part I, "
                            "Column 2, Line 20 (12).")}},
        {"line 11 against S-3 lines 2 and 4 before 2024",
         [] {
             Set("Bp1", "11", "Col_2", 1500.5), Visits("2", 5, 1500);
             Set("Bp1", "11", "Col_10", 2.0);
         },
         {NonFatal("1020B", "Worksheet B Part I: Line 11, Columns 2 (1500.5) must equal the sum "
                            "of S-3 Part I, Lines 2 & 4, Column 5 (1500)."),
          NonFatal("1040B", "Worksheet B Part I: Line 11, Columns 10 (2) must equal S-3 Part I, "
                            "Line 4, Column 2 (0).")},
         end2023},
        {"a missing totals line",
         [] { gDB->Execute("DELETE FROM Bp1 WHERE LineNum = ?", {Line("11")}); },
         {NonFatal("KSI", "Edit check step 13 (the visit totals of worksheet B Part I) could not "
                          "be completed: Worksheet B Part I has no line 11.")}},
    });
}

const QString k1050 = QStringLiteral(
    "Worksheet B-1:  line 13, columns 1 or 2 are greater than zero, then Worksheet S-3 Part I "
    "sum of lines 20, 21 and 25 column 2 must be greater than zero.");

TEST_F(BefRules, B1InjectionsAndMaLine) {
    ExpectCases({
        {"injections without Medicare visits",
         [] { Set("B1", "13", "Col_1", 5.0); },
         {NonFatal("1050B", k1050)}},
        {"a vaccines-only report",
         [] { Set("Sp1", "4", "Col_1", "V"), Set("B1", "13", "Col_1", 5.0); }},
        {"a small v does not suspend it",
         [] { Set("Sp1", "4", "Col_1", "v"), Set("B1", "13", "Col_1", 5.0); },
         {NonFatal("1050B", k1050)}},
        {"one Medicare visit",
         [] {
             Visits("25", 2, 1), Set("B1", "13", "Col_1", 5.0), Set("Bp1", "11", "Col_1001", 1.0);
         }},
        {"injections on 13 before 2024",
         [] { Set("B1", "13", "Col_2", 1.0); },
         {NonFatal("1050B", "Worksheet B-1:  line 13, columns 1 or 2 are greater than zero, then "
                            "Worksheet S-3 Part I sum of lines 2 and 4 column 2 must be greater "
                            "than zero.")},
         QDate(2023, 6, 30)},
        {"MA line from 2022",
         [] { Set("B1", "13.01", "Col_201", -1.0); },
         {NonFatal("1055B", "Worksheet B-1: Line 13.01, Columns 2.01 and 2.02 must be zero for "
                            "cost reporting periods beginning on or after January 1, 2022.")}},
        {"MA line of a period begun in 2021",
         [] { Set("B1", "13.01", "Col_202", 4.0); },
         {},
         QDate(2022, 6, 30)},
        {"no MA line", [] { gDB->Execute("DELETE FROM B1 WHERE LineNum = ?", {Line("13.01")}); }},
    });
}

const QString k1000Payments = QStringLiteral(
    "Worksheet E:  Line 1 is greater than zero, then Worksheet E-1 Line 4 column 2 must be "
    "greater than zero.");
// Separate from the payments text because either half of 1000E can come alone: with -100 due, an
// E-1 payment of 5 keeps the payments finding out while this one remains.
const QString k1000Visits = QStringLiteral(
    "Worksheet E:  Line 1 is greater than zero, then Worksheet S-3 Part I sum of lines 20, 21 "
    "and 25 column 2 must be greater than zero.");
const QString kVaccineVisits = QStringLiteral("If S Part I line 4 is \"V\" then Worksheet S-3, "
                                              "Part I, column 2, sum of lines 2 and 4 must be "
                                              "zero.");

TEST_F(BefRules, EAmountDueAndVaccinesOnly) {
    // The first period end at which Medicare visits on a vaccines-only report raise 1001E; the
    // same cells with August 30 expect nothing.
    const QDate august31(2023, 8, 31);
    ExpectCases({
        {"amount due without payments or visits",
         [] { Set("E", "1", "Col_1", 900.0); },
         {NonFatal("1000E", k1000Payments), NonFatal("1000E", k1000Visits)}},
        {"a negative amount due",
         [] { Set("E", "1", "Col_1", -100.0), Set("E1", "4", "Amount", 5.0); },
         {NonFatal("1000E", k1000Visits),
          Potential("2000", "Worksheet E: Line 1, Columns 1 may not be negative.")}},
        {"vaccines only with Medicare visits",
         [] { Set("Sp1", "4", "Col_1", "V"), Visits("2", 2, 12), Set("Bp1", "11", "Col_9", 12.0); },
         {NonFatal("1001E", kVaccineVisits)},
         august31},
        {"visits that cancel",
         [] {
             Set("Sp1", "4", "Col_1", "v"), Visits("2", 2, 5), Visits("4", 2, -5);
             Set("Bp1", "11", "Col_9", 5.0), Set("Bp1", "11", "Col_10", -5.0);
         },
         {NonFatal("1450S", "Worksheet S-3 Part I: Line 4, Columns 1, 2, 3 & 4 must be greater "
                            "than or equal zero."),
          Potential("2000", "Worksheet B  Part-1: Line 11, Columns 10 may not be negative."),
          Potential("2000", "Worksheet S-3  Part-1: Line 4, Columns 2 may not be negative.")},
         august31},
        {"before 2023-08-31",
         [] { Set("Sp1", "4", "Col_1", "V"), Visits("2", 2, 12), Set("Bp1", "11", "Col_9", 12.0); },
         {},
         QDate(2023, 8, 30)},
        {"Vaccines is not V",
         [] {
             Set("Sp1", "4", "Col_1", "Vaccines"), Visits("2", 2, 12);
             // Matches the 12 visits, as in the case that does raise 1001E, so the answer
             // "Vaccines" is the only difference: the whole text must be V, not just its first
             // letter.
             Set("Bp1", "11", "Col_9", 12.0);
         },
         {},
         august31},
        {"vaccines only with an amount due",
         [] { Set("Sp1", "4", "Col_1", "V"), Set("E", "1", "Col_1", 500.0); },
         {NonFatal("1000E", k1000Payments), NonFatal("1000E", k1000Visits),
          NonFatal(
              "1001E",
              "If S Part I line 4 is \"V\" then Worksheet E, column 1, line 1, must be zero")}},
    });
}

// An amount of zero counts as blank, and a negative one as completed. A date that cannot be read
// counts as blank too: 13/45/2024 passes beside 0 but is reported beside 10.
TEST_F(BefRules, E1DatedPayments) {
    const auto payment = [](const char* line, const FieldValue& date, double amount) {
        Set("E1", line, "Date", date);
        Set("E1", line, "Amount", amount);
    };
    const auto text = [](const char* line) {
        return Potential("KSI", QStringLiteral("Worksheet E-1: Line %1 column 1 and 2 must either "
                                               "both be completed or both be blank.")
                                    .arg(QString::fromLatin1(line)));
    };
    ExpectCases({
        {"dated without an amount, and an amount without a date",
         [payment] {
             payment("3.01", "03/15/2024", 0);
             payment("3.5", "", -400);
             // Both halves are filled in, so this line must stay out of the findings.
             payment("3.51", "03/15/2024", 1200);
         },
         {text("3.01"), text("3.5")}},
        {"a date that is no date",
         [payment] { payment("5.01", "13/45/2024", 0), payment("5.02", "13/45/2024", 10); },
         {text("5.02")}},
        {"subtotals and whole lines never looked at",
         [payment] { payment("3.99", "", 10), payment("5.99", "", 10), payment("4", "", 10); }},
    });
}

} // namespace
