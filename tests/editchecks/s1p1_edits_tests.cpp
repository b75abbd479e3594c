// The rules of worksheet S-1 Part I: lines 1 to 12, and the consolidated sites against
// their S-1 Part II reports.

#include "editchecks/s1_edit_support.h"
#include "tests/editchecks/s1_edits_fixture.h"

namespace {

const QString kS1 = QStringLiteral("Worksheet S-1 Part I: ");

ErrorRow S1(const char* code, const char* text) {
    return NonFatal(code, kS1 + QString::fromUtf8(text));
}

// A run that finds nothing returns one row, kCleanRun, not an empty vector. The later cases
// compare the whole result, so a finding already present in the fixture would show up in them as
// an extra row.
TEST_F(S1Edits, TheFixtureIsClean) {
    EXPECT_EQ(Findings(), std::vector<ErrorRow>{kCleanRun});
    MakeSites(2);
    EXPECT_EQ(Findings(), std::vector<ErrorRow>{kCleanRun});
}

// Each case gives the cells to change (table, line, column, value) and the rows expected, in
// order; an empty list means no findings. Cases don't build on each other: "no site name" lists
// nothing about the CCN that the case before it blanked.
TEST_F(S1Edits, IdentificationPeriodAndOrganizationLines) {
    // One cell can set off several rules. State AL fails against CCN 12 and also against the CBSA,
    // whose ending 14 belongs to IL. With "il" only the CCN match fails, so that comparison minds
    // letter case. CCN 14345 becomes 14-345, too short and without a valid four-digit suffix,
    // hence two rows; 14-1AB4 has its six characters and fails on the suffix alone. Controls 0 and
    // 12 lie just outside the range, 11 on its upper end.
    const S1Case cases[] = {
        {"CCN of another state",
         {{"S1p1", "1", 2, "12-1001"}, {"S1p1", "3", 2, "AL"}},
         {S1("1010S", "the state, (AL) does not match the CCN 12-xxxx"),
          S1("1005S", "Line 1, The CBSA ending in 14 is for the state of IL.")}},
        {"state entered in lower case",
         {{"S1p1", "1", 2, "14-1001"}, {"S1p1", "3", 2, "il"}},
         {S1("1010S", "the state, (il) does not match the CCN 14-xxxx")}},
        {"unknown state code",
         {{"S1p1", "1", 2, "99-1001"}},
         {S1("1010S", "the state, (IL) does not match the unknown CCN 99-xxxx")}},
        {"five characters, rewritten 14-345",
         {{"S1p1", "1", 2, "14345"}},
         {S1("1000S", "Line 1, Column 2, CCN must be six alphanumeric characters."),
          S1("1000S", "Line 1, Column 2, the last four digits of the CCN can only be "
                      "1000-1199 and 1800-1989.")}},
        {"suffix with letters",
         {{"S1p1", "1", 2, "14-1AB4"}},
         {S1("1000S", "Line 1, Column 2, the last four digits of the CCN can only be "
                      "1000-1199 and 1800-1989.")}},
        {"blank CCN",
         {{"S1p1", "1", 2, " "}},
         {S1("1000S", "Line 1, Column 2, the FQHC CCN may not be left blank.")}},
        {"no site name",
         {{"S1p1", "1", 1, FieldValue::null()}},
         {S1("1000S", "Line 1, Column 1, the site name may not be left blank.")}},
        {"type of control 0",
         {{"S1p1", "1", 5, "0"}},
         {S1("1015S", "Line 1, Column 5, the type of control must have a value of 1 through 11.")}},
        {"type of control blank",
         {{"S1p1", "1", 5, ""}},
         {S1("1015S", "Line 1, Column 5, the type of control must have a value of 1 through 11.")}},
        {"type of control 12",
         {{"S1p1", "1", 5, "12"}},
         {S1("1015S", "Line 1, Column 5, the type of control must have a value of 1 through 11.")}},
        {"type of control 11", {{"S1p1", "1", 5, "11"}}, {}},
        {"ZIP of four digits",
         {{"S1p1", "3", 3, "1234"}},
         {S1("1000S", "Line 3, Column 3, the zip must be numeric and must be either XXXXX or "
                      "XXXXX-XXXX.")}},
        {"ZIP of letters",
         {{"S1p1", "3", 3, "ABCDE"}},
         {S1("1000S", "Line 3, Column 3, the zip must be numeric and must be either XXXXX or "
                      "XXXXX-XXXX.")}},
        {"ZIP of nine digits", {{"S1p1", "3", 3, "12345-6789"}}, {}},
        {"no city, no state",
         {{"S1p1", "3", 1, ""}, {"S1p1", "3", 2, ""}},
         {S1("1000S", "Line 3, Column 1, the city name may not be left blank."),
          S1("1000S", "Line 3, Column 2, the state may not be left blank."),
          S1("1010S", "the state, () does not match the CCN 14-xxxx"),
          S1("1005S", "Line 1, The CBSA ending in 14 is for the state of IL.")}},
        {"designation X",
         {{"S1p1", "3", 5, "X"}},
         {S1("1020S", "Line 3, Column 5, must be either \"R\" or \"U\"."),
          S1("1005S", "Line 1, This CBSA does not have a valid Rural/Urban code.")}},
        {"urban without the CBSA list",
         {{"S1p1", "3", 5, "urban"}},
         {S1("1005S", "Line 1, The CBSA list was not loaded, so the CBSA could not be checked.")}},
        {"no street",
         {{"S1p1", "2", 1, ""}},
         {S1("1000S", "Line 2, Column 1, the street address may not be left blank.")}},
        {"P.O. box of letters",
         {{"S1p1", "7", 2, "12A"}},
         {S1("KSI", "Line 7, column 2: The field must be numeric only."),
          S1("1040S", "Line 7, Column 1, 2 and 3 must be blank when line 5 is not \"Y\".")}},
        {"period starting before October 2014",
         {{"S1p1", "4", 1, "09/30/2014"}, {"S1p1", "4", 2, "09/29/2015"}},
         {S1("1025S", "Line 4, Column 1, must be on or after October 1, 2014.")}},
        {"period of no length",
         {{"S1p1", "4", 1, "01/01/2023"}, {"S1p1", "4", 2, "01/01/2023"}},
         {S1("1030S", "Line 4, Column 1 & 2, the starting date must be before the ending date.")}},
        {"period start that is no date",
         {{"S1p1", "4", 1, "soon"}},
         {S1("1025S", "Line 4, Column 1, must be on or after October 1, 2014."),
          S1("1030S", "Line 4, Column 1 & 2, the starting date must be before the ending date.")}},
        {"answer X and blank",
         {{"S1p1", "18", 1, "X"}, {"S1p1", "28", 1, ""}},
         {S1("1035S", "Line 18, Column 1, must contain a \"Y\" or \"N\"."),
          S1("1035S", "Line 28, Column 1, must contain a \"Y\" or \"N\".")}},
        {"entity without a name",
         {{"S1p1", "5", 1, "Yes"},
          {"S1p1", "7", 2, "12"},
          {"S1p1", "7", 3, "Suite 4"},
          {"S1p1", "8", 1, "Chicago"},
          {"S1p1", "8", 2, "IL"},
          {"S1p1", "8", 3, "60601"}},
         {S1("1040S", "Line 6, Column 1 may not be blank when line 5 is \"Y\".")}},
        {"entity lines all blank",
         {{"S1p1", "5", 1, "Y"}},
         {S1("1040S", "Line 6, Column 1 may not be blank when line 5 is \"Y\"."),
          S1("1040S", "Line 7, Column 1 or 2 must be completed when line 5 is \"Y\"."),
          S1("1040S", "Line 7, Column 3 may not be blank when line 5 is \"Y\"."),
          S1("1040S", "Line 8, Column 1, city, may not be blank when line 5 is \"Y\"."),
          S1("1040S", "Line 8, Column 2, state, may not be blank when line 5 is \"Y\"."),
          S1("1040S", "Line 8, Column 3, zip, must be present and valid when line 5 is \"Y\".")}},
        {"entity named though line 5 is No",
         {{"S1p1", "6", 1, "Holding Co"}},
         {S1("1040S", "Line 6, Column 1 must be blank when line 5 is not \"Y\".")}},
        {"chain ZIP only required",
         {{"S1p1", "9", 1, "Y"},
          {"S1p1", "10", 1, "Chain"},
          {"S1p1", "11", 1, "1 Road"},
          {"S1p1", "11", 3, "x"},
          {"S1p1", "12", 1, "Joliet"},
          {"S1p1", "12", 2, "IL"},
          {"S1p1", "12", 3, "ABC"}},
         {}},
        {"chain lines filled though line 9 is No",
         {{"S1p1", "12", 3, "60601"}},
         {S1("1060S", "Line 12, Column 1, 2 and 3 must be blank when line 9 is not \"Y\".")}},
    };
    Check(std::vector<S1Case>(std::begin(cases), std::end(cases)));
}

TEST_F(S1Edits, LineTwentyEightIsAskedFrom2018) {
    SetCell("S1p1", "28", "Col_1", "");
    SetPeriod(QDate(2017, 7, 1), QDate(2018, 6, 30));
    EXPECT_EQ(Findings(), std::vector<ErrorRow>{
                              S1("1035S", "Line 28, Column 1, must contain a \"Y\" or \"N\".")});
    SetPeriod(QDate(2017, 1, 1), QDate(2017, 12, 31));
    EXPECT_EQ(Findings(), std::vector<ErrorRow>{kCleanRun});
}

TEST_F(S1Edits, MissingLinesAreReportedAndTheStepGoesOn) {
    gDB->Execute("DELETE FROM S1p1 WHERE LineNum IN (?, ?)", {Line("1"), Line("9")});
    // No test here expects -1 from a run, so a level that was never written can't pass for a
    // result.
    int level = -1;
    const std::vector<ErrorRow> rows = Findings(&level);
    EXPECT_EQ(level, 3);
    std::vector<QString> messages;
    for (const ErrorRow& row : rows)
        messages.push_back(row.message);
    EXPECT_EQ(messages,
              (std::vector<QString>{
                  "Edit check step 3 (worksheet S-1 Part I, lines 1 to 12) could not be "
                  "completed: Worksheet S-1 Part I has no line 1.",
                  "Edit check step 3 (worksheet S-1 Part I, lines 1 to 12) could not be "
                  "completed: Worksheet S-1 Part I has no line 9.",
                  "Edit check step 4 (the consolidated sites of worksheet S-1 Part I) could not "
                  "be completed: Worksheet S-1 Part I has no line 1."}));
}

TEST_F(S1Edits, SitesAgainstTheirReports) {
    MakeSites(2);
    // Some findings open with the report's name from the directory, others with a fixed "Worksheet
    // S-1 Part II Report 00". The box number 12A raises one of each kind.
    const QString title00 =
        gDB->QueryValue("SELECT ItemName FROM Worksheets WHERE Item = 'S1p2r00'").toText();
    const S1Case cases[] = {
        {"state of another CCN",
         {{"S1p1", "14.01", 2, "33-1100"},
          {"S1p1", "14.01", 3, "99933"},
          {"S1p2r00", "3", 2, "NJ"}},
         {S1("1010S", "Line 14.01 the state from S1p2r00 line 3, (NJ) does not match the CCN "
                      "33-xxxx")}},
        {"state in lower case matches",
         {{"S1p1", "14.01", 2, "33-1100"},
          {"S1p1", "14.01", 3, "99933"},
          {"S1p2r00", "3", 2, "ny"}},
         {}},
        {"unknown code, CBSA held against the report's state",
         {{"S1p1", "14.02", 2, "99-1100"}},
         {S1("1010S", "Line 14.02 the state from S1p2r01 line 3, (IL) does not match the unknown "
                      "CCN 99-xxxx")}},
        {"CBSA of another state",
         {{"S1p1", "14.01", 3, "99933"}},
         {NonFatal("KSI", "Worksheet S-1 Part II Report 00: Lines 1 & 3, The CBSA ending in 33 "
                          "is for the state of NY.")}},
        {"six digits, suffix out of range",
         {{"S1p1", "14.01", 2, "141234"}},
         {S1("1005S", "Line 14.01, Column 2, the last four digits of the CCN can only be "
                      "1000-1199 and 1800-1989.")}},
        {"five characters",
         {{"S1p1", "14.01", 2, "14-110"}},
         {S1("1005S", "Line 14.01, Column 2, CCN must be six alphanumeric characters."),
          S1("1005S", "Line 14.01, Column 2, the last four digits of the CCN can only be "
                      "1000-1199 and 1800-1989.")}},
        {"blank CCN",
         {{"S1p1", "14.01", 2, ""}},
         {S1("1000S", "Line 14.01, Column 2, the FQHC CCN may not be left blank."),
          S1("1110S", "Line 14.01 Column 1, 2 and 3 must be completed when Line 13 is \"Y\".")}},
        {"FQHC certified on the period's first day", {{"S1p1", "1", 4, "01/01/2023"}}, {}},
        {"FQHC certified a day later",
         {{"S1p1", "1", 4, "01/02/2023"}},
         {S1("1080S", "Line 1, Column 4 must be a valid date after 1/1/66 and on or before this "
                      "cost report's beginning date.")}},
        {"site certified in 1965",
         {{"S1p2r00", "1", 2, "12/31/1965"}},
         {NonFatal("1080S", title00 + ": Line 1, Column 2 must be a valid date after 1/1/66 and "
                                      "on or before this cost report's beginning date.")}},
        {"site P.O. box 12A",
         {{"S1p2r00", "2", 2, "12A"}},
         {NonFatal("KSI", title00 + ": Line 2, Column 2 must be numeric only."),
          NonFatal("KSI", "Worksheet S-1 Part II Report 00: Line 2, Column 2 must be numeric.")}},
        {"site P.O. box 1234", {{"S1p2r00", "2", 2, "1234"}}, {}},
    };
    Check(std::vector<S1Case>(std::begin(cases), std::end(cases)));
}

TEST_F(S1Edits, ASiteWithoutItsReportTable) {
    MakeSites(2);
    gDB->DropTable("S1p2r01");
    int level = -1;
    const std::vector<ErrorRow> rows = Findings(&level);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], S1("1240S", "Line 14.02 must have a corresponding S-1 Part II worksheet, "
                                   "call KSI."));
    // The report listed without its table is checked as one without rows.
    EXPECT_EQ(rows[1].code, "KSI");
    EXPECT_TRUE(rows[1].message.startsWith(
        "Edit check step 6 (the S-1 Part II reports) could not be completed: the table S1p2r01"))
        << rows[1].message.toStdString();
    EXPECT_EQ(level, 3);
}

TEST_F(S1Edits, DirectoryRowsNamingNoSiteReportArePassedOver) {
    MakeSites(1);
    // A site report's name is S1p2r and two digits. The first row has other text after one digit,
    // the second a single digit only. Taken as reports, they would lead to tables that don't exist
    // and add findings.
    gDB->Execute("INSERT INTO Worksheets (Item, ItemName, Calc_Lvl) VALUES "
                 "('S1p2r0;DROP S1p1', 'x', 0), ('S1p2r7', 'y', 0)");
    EXPECT_EQ(Findings(), std::vector<ErrorRow>{kCleanRun});
}

TEST(S1EditSupport, ReadingCells) {
    EXPECT_EQ(SiteReportOfLine(Line("14.01")), 0);
    EXPECT_EQ(SiteReportOfLine(Line("14.10")), 9);
    EXPECT_EQ(SiteReportOfLine(Line("14.99")), 98);
    // Halves to the even neighbour, and no limit on size.
    EXPECT_EQ(WholeNumberOf("2.5"), 2);
    EXPECT_EQ(WholeNumberOf("3.5"), 4);
    EXPECT_EQ(WholeNumberOf("40000"), 40000);
    EXPECT_EQ(WholeNumberOf(FieldValue::null()), 0);
    // Outer blanks go and a hyphen is set after the second character, even with only five digits,
    // which is how 14345 reaches the rules as 14-345. Letters become capitals, an existing hyphen
    // isn't doubled, and a lone hyphen comes back as empty text.
    EXPECT_EQ(RuleCCN(" 12345 "), "12-345");
    EXPECT_EQ(RuleCCN("ab-1234"), "AB-1234");
    EXPECT_EQ(RuleCCN(" - "), "");
    // The answer is reduced to its first letter as a capital, so "Yes" and "Y" are the same to the
    // rules; Null gives empty text, which is neither answer.
    EXPECT_EQ(AnswerOf(" yes"), "Y");
    EXPECT_EQ(AnswerOf(FieldValue::null()), "");
}

} // namespace
