// The rules of worksheets S-2 and S-3.

#include "tests/editchecks/worksheet_rules_fixture.h"

namespace {

using S2S3Rules = WorksheetRules;

// One message covers the whole set of questions and doesn't say which line failed. The two blanks
// after the colon belong to the compared text.
const QString kSummary = QStringLiteral(
    "Worksheet S-2:  there must be a \"Y\" or \"N\" response for lines 1 - 8, 11, 12, and 16. "
    "If line 8 is \"Y\" then lines 9 and 10 must be \"Y\" or \"N\". If line 11 or 12 is \"Y\" "
    "then lines 13, 14, and 15 must be \"Y\" or \"N\".");

// A free function, so that the cases' lambdas can call it without capturing the fixture. Column 2
// becomes Col_2, and FieldValue takes text, numbers or Null.
void S2(const char* line, int column, const FieldValue& value) {
    EditCheckReport::SetCell("S2", line, QStringLiteral("Col_%1").arg(column), value);
}

// ExpectCases makes a new report for each case, here for 1/1/2024 to 12/31/2024, so a case sets
// only the cells it needs. Its findings must match in number and order.
TEST_F(S2S3Rules, S2QuestionsAndContacts) {
    ExpectCases({
        {"line 8 No, line 9 left No", [] { S2("9", 1, "No"); }, {NonFatal("1400S", kSummary)}},
        {"line 8 Yes, line 9 No", [] { S2("8", 1, "Yes"), S2("9", 1, "No"), S2("10", 1, "N"); }},
        {"line 12 Yes: line 14 must answer",
         [] { S2("12", 1, "Y"), S2("12", 2, "12/31/2024"), S2("13", 1, "N"), S2("15", 1, "N"); },
         {NonFatal("1400S", kSummary)}},
        {"line 16 blank", [] { S2("16", 1, " "); }, {NonFatal("1400S", kSummary)}},
        {"line 1 Yes with February 30",
         [] { S2("1", 1, "Yes"), S2("1", 2, "02/30/2024"); },
         {NonFatal("1405S", "Worksheet S-2: Line 1, Column 2, must contain a valid date when "
                            "Column 1 is \"Y\".")}},
        {"line 1 No with a date",
         [] { S2("1", 2, "01/01/2024"); },
         {NonFatal("1405S",
                   "Worksheet S-2: Line 1, Column 2, must be empty when Column 1 is not \"Y\".")}},
        {"line 2 involuntary",
         [] { S2("2", 1, "Y"), S2("2", 2, "06/30/2024"), S2("2", 3, "invol"); }},
        {"line 2 of another kind",
         [] { S2("2", 1, "Y"), S2("2", 2, "06/30/2024"), S2("2", 3, "X"); },
         {NonFatal("1410S", "Worksheet S-2: Line 2, Column 2 & 3, must be completed when Column "
                            "1 is \"Y\".")}},
        {"line 3 Yes without related costs or organizations",
         [] { S2("3", 1, "Y"); },
         {NonFatal("1430S", "Worksheet A-2-1 Part I, Line 5, Columns 4 or 5 must be greater than "
                            "zero when Worksheet S-2, Line 3, Column 1 is \"Y\"."),
          NonFatal("1430S", "Worksheet A-2-1 Part II, Line 6-10, Columns 1 must be \"A\" through "
                            "\"G\" when Worksheet S-2, Line 3, Column 1 is \"Y\".")}},
        {"line 3 Yes with costs and a small c",
         [] {
             S2("3", 1, "Y");
             EditCheckReport::SetCell("A21p1", "5", "Col_4", 10.0);
             // The small c shows that letter case doesn't matter for the codes A to G.
             gDB->Execute("INSERT INTO A21p2 (LineNum, Col_1) VALUES (?, 'c')", {Line("6")});
         }},
        {"line 3 No with a negative included amount",
         [] { EditCheckReport::SetCell("A21p1", "5", "Col_5", -10.0); },
         {NonFatal("1420S", "Worksheet A-2-1 Part I, Line 5, Columns 4 and 5 must be zero when "
                            "Worksheet S-2, Line 3, Column 1 is \"N\".")}},
        {"line 4 column 4 in small letters",
         [] { S2("4", 4, "yes"); },
         {NonFatal("1400S", "Worksheet S-2: Line 4, Column 4, must be filled in.")}},
        {"line 4 Yes, audited, available today",
         [] { S2("4", 1, "Y"), S2("4", 2, "Audited"), S2("4", 3, "03/15/2024"); },
         {Potential("KSI", "Worksheet S-2: Line 4, Column 3, should be in the future.")}},
        {"line 4 Yes, available tomorrow",
         [] { S2("4", 1, "Y"), S2("4", 2, "R"), S2("4", 3, "03/16/2024"); }},
        {"line 4 Yes, audited in small letters, three years ahead",
         [] { S2("4", 1, "Y"), S2("4", 2, "audited"), S2("4", 3, "03/16/2027"); },
         {NonFatal("1440S", "Worksheet S-2: Line 4, Column 2, must contain either \"A\", \"C\" "
                            "or \"R\" when Column 1 is \"Y\"."),
          NonFatal("KSI", "Worksheet S-2: Line 4, Column 3, must be a valid future date.")}},
        {"line 4 No with column 2",
         [] { S2("4", 2, "A"); },
         {NonFatal("1440S",
                   "Worksheet S-2: Line 4, Column 2 must be empty when Column 1 is not \"Y\"."),
          NonFatal("1400S", kSummary)}},
        {"line 5 Yes without GME costs",
         [] { S2("5", 1, "Yes"); },
         {Potential("KSI", "Worksheet S-2: Line 5 is \"Y\", then Worksheet A, Cost Center 47 "
                           "must not be zero.")}},
        {"line 5 blank with GME costs",
         [] {
             // Null is treated like No, so an amount on cost center 47 brings the finding meant
             // for "N".
             S2("5", 1, FieldValue::null()), EditCheckReport::SetCell("A", "47", "Col_3", 1000.0);
         },
         {Potential("KSI", "Worksheet S-2: Line 5 is \"N\", then Worksheet A, Cost Center 47 "
                           "must be zero.")}},
        {"line 12 Yes without a date",
         [] { S2("12", 1, "Y"), S2("13", 1, "N"), S2("14", 1, "N"), S2("15", 1, "N"); },
         {NonFatal("1480S", "Worksheet S-2: Line 12, Column 2 must contain a valid date when "
                            "Column 1 is \"Y\".")}},
        {"line 11 No with a date",
         [] { S2("11", 2, "01/01/2024"); },
         {NonFatal("1470S", "Worksheet S-2: Line 11, Column 2, must be empty when Column 1 is "
                            "not \"Y\".")}},
        {"contacts missing",
         [] { S2("17", 3, " "), S2("18", 1, FieldValue::null()), S2("19", 2, ""); },
         {Potential("2220S", "Worksheet S-2: Line 17, Column 1, 2 and 3 must be completed."),
          Potential("2220S", "Worksheet S-2: Line 18, Column 1 must be completed."),
          Potential("2220S", "Worksheet S-2: Line 19, Column 1 and 2 must be completed.")}},
        {"a missing line gives nothing",
         [] { gDB->Execute("DELETE FROM S2 WHERE LineNum = ?", {Line("16")}); }},
    });
}

// Worksheet S-1 Part I site 14.nn and its S-3 Part I visit lines 1.nn, 3.nn and 5.nn.
void AddSite(const char* siteLine, const char* ccn, const std::vector<const char*>& visitLines,
             const char* visitCcn) {
    // The caller must pass visit lines with the decimals of the site: 14.01 goes with 1.01, 3.01
    // and 5.01. The two CCNs are separate arguments so that a case can make them differ.
    gDB->Execute("INSERT INTO S1p1 (LineNum, Description, Col_2) VALUES (?, 'Site', ?)",
                 {Line(siteLine), QString::fromLatin1(ccn)});
    for (const char* line : visitLines)
        gDB->Execute("INSERT INTO S3p1 (LineNum, Description, Col_0) VALUES (?, 'Visits', ?)",
                     {Line(line), QString::fromLatin1(visitCcn)});
}

const char* const kCcnText = "Columns 0 must contain a valid CCN, call KSI.";

TEST_F(S2S3Rules, S3CountsFtesAndSiteCcns) {
    // Negative counts are reported twice over: 1450S once for the line, 2000 once for each
    // negative column. In messages the line number loses a closing zero, so 23.10 appears as 23.1
    // and 1.10 as 1.1.
    ExpectCases({
        {"negative visits, two columns on one line",
         [] {
             EditCheckReport::SetCell("S3p1", "2", "Col_3", FieldValue(int32_t{-5}));
             EditCheckReport::SetCell("S3p1", "2", "Col_4", FieldValue(int32_t{-1}));
         },
         {NonFatal("1450S", "Worksheet S-3 Part I: Line 2, Columns 1, 2, 3 & 4 must be greater "
                            "than or equal zero."),
          Potential("2000", "Worksheet S-3  Part-1: Line 2, Columns 3 may not be negative."),
          Potential("2000", "Worksheet S-3  Part-1: Line 2, Columns 4 may not be negative.")}},
        {"negative contract FTEs on 23.10",
         [] {
             EditCheckReport::SetCell("S3p3", "23.10", "Col_2", Line("-1"));
             // Half an FTE keeps the sum of column 3 above zero, so 1500S stays out of this case;
             // the next one sets the same cell to zero to raise it.
             EditCheckReport::SetCell("S3p3", "16", "Col_3", Line("0.5"));
         },
         {NonFatal("1450S", "Worksheet S-3 Part III: Line 23.1, Columns 1 & 2 must be greater "
                            "than or equal zero."),
          Potential("2000", "Worksheet S-3  Part-3: Line 23.1, Columns 2 may not be negative.")}},
        {"FTE totals of zero",
         [] { EditCheckReport::SetCell("S3p3", "16", "Col_3", Line("0")); },
         {NonFatal("1500S", "Worksheet S-3 Part III: column 3, sum of lines 16 through 29, must "
                            "be greater than zero.")}},
        {"a site's lines with its CCN",
         [] {
             AddSite("14.01", "12-1234", {"1.01", "3.01", "5.01"}, "12-1234");
         }},
        {"a site line with another CCN",
         [] {
             AddSite("14.01", "12-1234", {"1.01", "5.01"}, "12-1234");
             // The second site has no visit lines and brings no finding of its own, though it
             // repeats the CCN of the first.
             AddSite("14.02", "12-1234", {}, "");
             // The CCN differs from that of 14.01 in its last digit. AddSite would write another
             // S-1 line as well, so the visit line is inserted alone.
             gDB->Execute("INSERT INTO S3p1 (LineNum, Col_0) VALUES (?, '12-1235')",
                          {Line("3.01")});
         },
         {NonFatal("1460S", QStringLiteral("Worksheet S-3 Part I: Line 3.01, ") + kCcnText)}},
        {"the tenth site without its S-1 line, and a CCN in small letters",
         [] {
             // The CCNs are compared with regard to letter case, so ab-1234 doesn't match AB-1234.
             AddSite("14.01", "AB-1234", {"1.01"}, "ab-1234");
             AddSite("14.11", "12-1234", {"1.10"}, "12-1234");
         },
         {NonFatal("1460S", QStringLiteral("Worksheet S-3 Part I: Line 1.01, ") + kCcnText),
          NonFatal("1460S", QStringLiteral("Worksheet S-3 Part I: Line 1.1, ") + kCcnText)}},
        {"a Null S-1 CCN matches any",
         [] {
             AddSite("14.01", "", {"1.01"}, "99-9999");
             // AddSite writes text, so Null has to be set afterwards. With it there is nothing to
             // compare against, and even 99-9999 raises no finding.
             gDB->Execute("UPDATE S1p1 SET Col_2 = NULL WHERE LineNum = ?", {Line("14.01")});
         }},
    });
}

} // namespace
