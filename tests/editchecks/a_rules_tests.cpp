// The rules of worksheets A, A-1, A-2 and A-2-1 Part I.

#include "tests/editchecks/worksheet_rules_fixture.h"

namespace {

using ARules = WorksheetRules;

const QString kSpecifyA2 =
    QStringLiteral("Worksheet A2:  Line 14 must contain a description when values are present.");

void Set(const char* table, const char* line, const char* column, const FieldValue& value) {
    EditCheckReport::SetCell(table, line, column, value);
}

// The three places take the lines of worksheet A, of S-3 Part II and of S-3 Part III, in that
// order. The first may name a sum, as in "47 + 78".
const QString k1231Text = QStringLiteral(
    "Worksheet A: Line %1 column 1, S-3, Part II: Line %2 column 2, S-3 Part III: Line %3 "
    "column 1 must all be simultaneously zero or all greater than zero.");

// A case names itself, changes some cells and lists the findings it expects, in some cases
// followed by a date. A case that leaves the list out or empty expects no finding, which pins down
// where a rule must stay silent.
TEST_F(ARules, TotalLinkToBAndSalariesAgainstS3) {
    // The two dates lie on either side of 2019-03-31 and choose between two forms of the salary
    // rule. At the end of 2019 an S-3 amount without salaries is reported as 1231A. At the end of
    // 2018 the same amount passes, and only salaries without their S-3 values are reported, as
    // 1230A.
    const QDate end2019(2019, 12, 31);
    const QDate end2018(2018, 12, 31);
    ExpectCases({
        {"total without other costs",
         [] { Set("A", "100", "Col_2", FieldValue::null()); },
         {NonFatal("1000A", "Worksheet A: Line 100, Columns 1, 2 and 7 must contain a positive "
                            "value.")}},
        {"net expenses without visits",
         [] { Set("A", "23", "Col_7", 150.0); },
         {NonFatal("1060A", "Worksheet A: Line 23, Columns 7 may not be greater than zero when "
                            "there are no visits reported on B Part I, Line 1.")}},
        {"visits on 9.10 without net expenses on 31.1",
         [] { Set("Bp1", "9.10", "Col_2", 120.0), Set("Bp1", "9.10", "Col_7", 120.0); },
         {NonFatal("1060A", "Worksheet A: Line 31.1, Columns 7 may not be zero when there are "
                            "visits reported on B Part I, Line 9.1.")}},
        {"letters in the net expenses count as no amount",
         [] {
             gDB->Execute("UPDATE A SET Col_7 = 'abc' WHERE LineNum = ?", {Line("23")});
             Set("Bp1", "1", "Col_2", 3.0), Set("Bp1", "1", "Col_7", 3.0);
         },
         {NonFatal("1060A", "Worksheet A: Line 23, Columns 7 may not be zero when there are "
                            "visits reported on B Part I, Line 1.")}},
        {"net expenses and visits together",
         [] {
             // Both sides are above zero, so neither direction of rule 1060A applies.
             Set("A", "23", "Col_7", 150.0), Set("Bp1", "1", "Col_2", 3.0),
                 Set("Bp1", "1", "Col_7", 3.0);
         }},
        {"GME lines against the residents, line 29 empty",
         [] {
             Set("A", "47", "Col_1", 20000.0),
                 Set("S3p2", "15", "Col_2", FieldValue(int32_t{1000}));
         },
         {NonFatal("1231A", k1231Text.arg("47 + 78", "15", "29"))},
         end2019},
        {"GME lines against the residents, all present",
         [] {
             Set("A", "47", "Col_1", 20000.0),
                 Set("S3p2", "15", "Col_2", FieldValue(int32_t{1000}));
             // Fills the third place, so the case that failed above now passes. Line("2") is the
             // cell's value here, while "29" names the line.
             Set("S3p3", "29", "Col_1", Line("2"));
         },
         {},
         end2019},
        {"benefits without salaries or staff",
         [] { Set("S3p2", "4", "Col_2", FieldValue(int32_t{5000})); },
         {NonFatal("1231A", k1231Text.arg("26", "4", "18"))},
         end2019},
        {"the sub-line pair of 31.11",
         [] { Set("A", "31.11", "Col_1", 10.0); },
         {NonFatal("1231A", k1231Text.arg("31.11", "9.11", "23.11"))}},
        {"salaries without staff or benefits before 2019-03-31",
         [] { Set("A", "26", "Col_1", 80000.0); },
         {NonFatal("1230A", "Worksheet A: Line 26 column 1 is greater than zero, then Worksheet "
                            "S-3 Part III line 18 column 1 must be greater than zero."),
          NonFatal("1230A", "Worksheet A: Line 26 column 1 is greater than zero, then Worksheet "
                            "S-3 Part II line 4 column 2 must be greater than zero.")},
         end2018},
        {"only S-3 values before 2019-03-31",
         [] { Set("S3p2", "4", "Col_2", FieldValue(int32_t{5000})); },
         {},
         end2018},
        {"no comparison before 2018-06-30",
         [] { Set("A", "26", "Col_1", 80000.0); },
         {},
         QDate(2018, 6, 29)},
        {"an eleventh line in group 12",
         [] {
             // The permitted lines of the group run from 12.00 to 12.09, so 12.10 is the first one
             // outside it.
             gDB->Execute("INSERT INTO A (LineNum, CostCenter) VALUES (?, 'X')", {Line("12.10")});
         },
         {NonFatal("KSI", "Worksheet A: Line 12 may not exceed ten lines, X.00 - X.09. Please "
                          "consolidate those lines.")}},
        {"a missing total line",
         [] { gDB->Execute("DELETE FROM A WHERE LineNum = ?", {Line("100")}); },
         {NonFatal("KSI", "Edit check step 9 (worksheet A) could not be completed: Worksheet A "
                          "has no line 100.")}},
    });
}

TEST_F(ARules, ReclassificationsAdjustmentsAndRelatedCosts) {
    // Adds a row to A-1. An empty explanation is stored as null, while an empty code is stored as
    // empty text, so the blank-code cases test an empty string and not a null.
    const auto a1Line = [](const char* line, const char* code, const char* explanation) {
        gDB->Execute(
            "INSERT INTO A1 (LineNum, Col_1, Explanation) VALUES (?, ?, ?)",
            {Line(line), QString::fromLatin1(code),
             *explanation ? FieldValue(QString::fromLatin1(explanation)) : FieldValue::null()});
    };
    // Builds the expected 1140A finding for a line. Column 0 in the message is the explanation.
    const auto a1Text = [](const char* line) {
        return NonFatal("1140A", QStringLiteral("Worksheet A-1: Line %1, Columns 0 must have an "
                                                "explanation present on the first line for each "
                                                "reclassification code.")
                                     .arg(QString::fromLatin1(line)));
    };
    ExpectCases({
        {"totals apart by a half",
         [] { Set("A1", "100", "Col_4", 10000.0), Set("A1", "100", "Col_7", 9999.5); },
         {NonFatal("1120A", "Worksheet A-1: Line 100, Columns 4, 7 all increases must equal all "
                            "decreases.")}},
        {"first line of each code explained",
         [a1Line] { a1Line("1", "A", "Rent"), a1Line("2", "A", "More"), a1Line("3", "B", ""); },
         {a1Text("3")}},
        {"blank codes before the first code; a blank code after one",
         [a1Line] { a1Line("1", "", ""), a1Line("2", "AB", "Why"), a1Line("3", "", ""); },
         {a1Text("3")}},
        {"increase without its line of A, codes of the wrong form",
         [a1Line] {
             // All three rows have an explanation, so rule 1140A stays silent and only the form of
             // the codes is tested. A small letter and a digit are refused, and "Z" passes.
             a1Line("1", "a", "x"), a1Line("2", "A1", "x"), a1Line("3", "Z", "x");
             Set("A1", "3", "Col_4", 500.0);
             Set("A1", "2", "Col_7", 5.0), Set("A1", "2", "Col_6", Line("0"));
         },
         {NonFatal("1130A", "Worksheet A-1: Line 1, Columns 1 must be \"A\" to \"Z\" for each "
                            "reclassification and may have up to 2 possible characters."),
          NonFatal("1130A", "Worksheet A-1: Line 2, Columns 1 must be \"A\" to \"Z\" for each "
                            "reclassification and may have up to 2 possible characters."),
          NonFatal("1130A", "Worksheet A-1: Line 3, Columns 1 and 3 must be completed when "
                            "column 4 has a value.")}},
        {"A-1 total line missing",
         [] { gDB->Execute("DELETE FROM A1 WHERE LineNum = ?", {Line("100")}); },
         {NonFatal("KSI", "Edit check step 10 (worksheets A-1, A-2 and A-2-1 Part I) could not "
                          "be completed: Worksheet A-1 has no line 100.")}},
        {"A-2 adjustments",
         [] {
             Set("A2", "1", "Col_2", -500.0);
             Set("A2", "2", "Col_2", 5.0), Set("A2", "2", "Col_1", "b");
             Set("A2", "5", "Col_2", 100.0), Set("A2", "5", "Col_1", "A");
             Set("A2", "7", "Col_2", 100.0);
             Set("A2", "14", "Col_2", 250.0), Set("A2", "14", "Col_1", "A");
             Set("A2", "14", "Col_4", Line("9"));
         },
         {NonFatal("1210A", "Worksheet A-2: Line 1, Columns 1 must be either \"A\" or \"B\" when "
                            "Column 2 is not zero."),
          NonFatal("1200A", "Worksheet A-2: Line 5, column 1 must be either \"A\" or \"B\" and "
                            "column 4 must be completed when Column 2 is not zero."),
          NonFatal("1200A", "Worksheet A-2: Line 14, Columns 0, 1 & 4 must be completed when "
                            "Column 2 is not zero."),
          // The described-lines rule, once for each amount of the line.
          NonFatal("KSI", kSpecifyA2), NonFatal("KSI", kSpecifyA2)}},
        {"A-2 line 14 described",
         [] {
             Set("A2", "14", "Col_2", 250.0), Set("A2", "14", "Col_1", "A");
             Set("A2", "14", "Col_4", Line("9")), Set("A2", "14", "Description", "Rebates");
         }},
        {"A-2-1 Part I sub-line without expense items",
         [] {
             // Both rows have column 1 and lack column 3, and they differ only in the sign of the
             // amount. The expected list holds one finding, for 4.01 with its 1000, so the row
             // with -1000 has to pass.
             gDB->Execute("INSERT INTO A21p1 (LineNum, Col_1, Col_4) VALUES (?, ?, 1000)",
                          {Line("4.01"), Line("9")});
             gDB->Execute("INSERT INTO A21p1 (LineNum, Col_1, Col_4) VALUES (?, ?, -1000)",
                          {Line("4.02"), Line("9")});
         },
         {NonFatal("1220A", "Worksheet A-2-1 Part I: Line 4.01, Columns 1 & 3 must be completed "
                            "when Column 4 or 5 is not zero.")}},
    });
}

} // namespace
