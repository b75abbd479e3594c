// The rules of the S-1 answers: Part I lines 13 to 28, the S-1 Part II reports' lines, and
// the cross-checks of both with worksheets A and S-3.

#include "tests/editchecks/s1_edits_fixture.h"

namespace {

// Runs the edit checks over a small report and compares the complete list of findings, so the
// order, the wording and repeated rows all count. The two helpers put the worksheet prefix on an
// expected message, and the fixture builds the report and makes the runs. Most groups of answers
// go through Check, which changes some cells, runs once and puts the old values back, with an
// empty list standing for the clean-run row. Tests that set cells or the period directly keep
// those changes for their later runs. Where consolidated sites are needed, MakeSites comes first,
// since it creates the Part II tables that the cells belong to.
ErrorRow S1(const char* code, const char* text) {
    return NonFatal(code, QStringLiteral("Worksheet S-1 Part I: ") + QString::fromUtf8(text));
}
ErrorRow Report(const char* number, const char* code, const char* text) {
    // The code is filled into the prefix before the text is appended, so a percent sign in the
    // text would never be taken for a placeholder.
    return NonFatal(
        code, QStringLiteral("Worksheet S-1 Part II Report %1: ").arg(QString::fromLatin1(number)) +
                  QString::fromUtf8(text));
}

// Adds sub-lines to the S-1 fixture, for rules that look at more lines than the report starts
// with.
class S1AnswerEdits : public S1Edits {
protected:
    // Inserts a row with nothing but its line number; the other columns keep the table's defaults.
    // The table must already exist. Check restores cells and does not delete rows, so the line
    // stays for all later cases of the same test.
    static void AddLine(const char* table, const char* line) {
        // A table name cannot be bound as a parameter and goes into the SQL text, while the line
        // number is bound as the value Line() makes from it.
        gDB->Execute(
            QStringLiteral("INSERT INTO %1 (LineNum) VALUES (?)").arg(QString::fromLatin1(table)),
            {Line(line)});
    }
};

TEST_F(S1AnswerEdits, PartOneQuestions) {
    AddLine("S1p1", "17.01");
    const char* const lettersOnly =
        "Line 15, Column 2 must have only an A, B, C or D when column 1 is 1.";
    Check({
        {"consolidated without a count or dates",
         {{"S1p1", "13", 1, "Yes"}, {"S1p1", "13", 4, "0"}},
         {S1("1100S", "Line 13, Column 1 & 4, when column 1 is \"Y\", column 4 must be greater "
                      "than zero."),
          S1("1100S", "Line 13, Column 2 & 3 must be completed when column 1 is \"Y\" and this "
                      "FQHC has a certified date on or after 10/1/14.")}},
        {"dates not asked of an FQHC certified before October 2014",
         {{"S1p1", "13", 1, "Yes"}, {"S1p1", "13", 4, "1"}, {"S1p1", "1", 4, "09/30/2014"}},
         {}},
        {"not consolidated with a count",
         {{"S1p1", "13", 4, "3"}},
         {S1("1100S",
             "Line 13, Column 2, 3, & 4 must not be completed when column 1 is not \"Y\".")}},
        {"organization 2 with letters",
         {{"S1p1", "15", 1, "2"}, {"S1p1", "15", 2, "A"}},
         {S1("1120S", "Line 15, Column 2 must be blank when column 1 is 2.")}},
        {"organization 1 with lower-case letters",
         {{"S1p1", "15", 1, "1"}, {"S1p1", "15", 2, "ab"}},
         {}},
        {"letters with a comma",
         {{"S1p1", "15", 1, "1"}, {"S1p1", "15", 2, "A,B"}},
         {S1("1120S", lettersOnly)}},
        {"organization 1 without letters",
         {{"S1p1", "15", 1, "1"}},
         {S1("1120S", "Line 15, Column 2 must have an A, B, C or D when column 1 is 1.")}},
        {"organization 4",
         {{"S1p1", "15", 1, "4"}},
         {S1("1120S", "Line 15, Column 1 must be \"1\", \"2\", or \"3\".")}},
        {"organization 40000",
         {{"S1p1", "15", 1, "40000"}},
         {S1("1120S", "Line 15, Column 1 must be \"1\", \"2\", or \"3\".")}},
        {"organization 10 passes as text", {{"S1p1", "15", 1, "10"}}, {}},
        {"organization blank with a letter",
         {{"S1p1", "15", 1, FieldValue::null()}, {"S1p1", "15", 2, "A"}},
         {S1("1120S", "Line 15, Column 1 must be \"1\", \"2\", or \"3\"."),
          S1("1120S", "Line 15, Column 2 must be blank when column 1 is .")}},
        {"grant dated after the period",
         {{"S1p1", "16", 1, "Y"},
          {"S1p1", "17", 1, "1"},
          {"S1p1", "17", 2, "01/02/2024"},
          {"S1p1", "17", 3, "G1"},
          {"S1p1", "17.01", 1, "2"},
          {"S1p1", "17.01", 2, "01/02/2023"},
          {"S1p1", "17.01", 3, "G2"}},
         {NonFatal("KSI", "Worksheet S-1 Part I: Line 17, Column 2, [01/02/2024] must be no "
                          "greater than (12/31/2023).")}},
        {"grant of type 0 and one without a date",
         {{"S1p1", "16", 1, "Y"},
          {"S1p1", "17", 1, "0"},
          {"S1p1", "17", 2, "01/02/2023"},
          {"S1p1", "17", 3, "G1"},
          {"S1p1", "17.01", 1, "5"},
          {"S1p1", "17.01", 3, "G2"}},
         {S1("1140S", "Line 17, Column 1, must contain the grant type when Line 16 is \"Y\"."),
          S1("1140S", "Line 17.01, Column 2 & 3, must be completed when Line 16 is \"Y\".")}},
        {"grant number though line 16 is blank",
         {{"S1p1", "16", 1, ""}, {"S1p1", "17.01", 3, "G2"}},
         {S1("1035S", "Line 16, Column 1, must contain a \"Y\" or \"N\"."),
          S1("1140S",
             "Line 17.01, Column 1, 2 & 3, must not be completed when Line 16 is \"N\".")}},
        {"coverage without a date",
         {{"S1p1", "18", 1, "Yes"}},
         {S1("1150S", "Line 18, Column 2, must be completed when column 1 is \"Y\".")}},
        {"coverage date though line 18 is No",
         {{"S1p1", "18", 2, "01/01/2020"}},
         {S1("1150S", "Line 18, Column 2, must not be completed when column 1 is not \"Y\".")}},
        {"insured: policy 1.5 passes, premiums must sum above zero",
         {{"S1p1", "19", 1, "Y"}, {"S1p1", "20", 1, "1.5"}},
         {S1("1170S",
             "Line 21, Column 1, 2 & 3, must sum greater than zero when Line 19 is \"Y\".")}},
        {"not insured: negative premium passes, policy -1 does not",
         {{"S1p1", "20", 1, "-1"}, {"S1p1", "21", 1, "-5"}},
         {S1("1170S", "Line 20, Column 1, must not be completed when Line 19 is not \"Y\"."),
          {"Potential Error", "2000",
           "Worksheet S-1  Part-1: Line 20, Columns 1 may not be negative."},
          {"Potential Error", "2000",
           "Worksheet S-1  Part-1: Line 21, Columns 1 may not be negative."}}},
        {"not insured with a premium",
         {{"S1p1", "21", 3, "100"}},
         {S1("1170S",
             "Line 21, Column 1, 2 & 3, must not be completed when Line 19 is not \"Y\".")}},
        {"answers X and blank; line 28 is not tested here",
         {{"S1p1", "22", 1, "X"}, {"S1p1", "24", 1, ""}, {"S1p1", "28", 1, "X"}},
         {S1("1035S", "Line 22, Column 1, must contain a \"Y\" or \"N\"."),
          S1("1035S", "Line 24, Column 1, must contain a \"Y\" or \"N\"."),
          S1("1035S", "Line 28, Column 1, must contain a \"Y\" or \"N\"."),
          S1("1180S", "Line 22, Column 1, must contain a \"Y\" or \"N\"."),
          S1("1200S", "Line 24, Column 1, must contain a \"Y\" or \"N\".")}},
        {"residency grant without visits",
         {{"S1p1", "25", 1, "Yes"}, {"S1p1", "25", 2, "1"}, {"S1p1", "25", 3, "0"}},
         {S1("1210S", "Line 25, Column 2 & 3 must be greater than zero when Column 1 is \"Y\".")}},
        {"residents without the grant",
         {{"S1p1", "26", 3, "12"}},
         {S1("1220S", "Line 26, Column 2 & 3 must be zero when Column 1 is not \"Y\".")}},
        {"space at no cost", {{"S1p1", "27", 1, "3"}, {"S1p1", "27", 2, "0"}}, {}},
        {"leased without rent",
         {{"S1p1", "27", 1, "2"}},
         {S1("1230S", "Line 27, Column 1 must contain a response of 1, 2 or 3. If the response "
                      "to column 1 is 2 then column 2 must be greater than zero else column 2 "
                      "must be zero.")}},
        {"leased with rent", {{"S1p1", "27", 1, "2"}, {"S1p1", "27", 2, "1200"}}, {}},
    });
}

TEST_F(S1AnswerEdits, SpaceAtNoCostOnlyFromPeriodsEnding2017_12_31) {
    // Set directly and not through Check, so the answer stays in place for both runs below.
    SetCell("S1p1", "27", "Col_1", "3");
    SetPeriod(QDate(2017, 1, 1), QDate(2017, 12, 30));
    // One day before the change, answer 3 is refused, and the message offers just 1 or 2; the
    // later wording in PartOneQuestions names 3 as well.
    EXPECT_EQ(Findings(),
              std::vector<ErrorRow>{S1("1230S", "Line 27, Column 1 must contain a response of 1 "
                                                "or 2. If the response to column 1 is 2 then "
                                                "column 2 must be greater than zero else column "
                                                "2 must be zero.")});
    // The boundary day itself belongs to the new rule: with an end of 12/31/2017 the same answer
    // gives a clean run.
    SetPeriod(QDate(2017, 1, 1), QDate(2017, 12, 31));
    EXPECT_EQ(Findings(), std::vector<ErrorRow>{kCleanRun});
}

TEST_F(S1AnswerEdits, SitesOfAConsolidatedReport) {
    MakeSites(1);
    Check({
        {"site line though not consolidated",
         {{"S1p1", "13", 1, "No"},
          {"S1p1", "13", 2, ""},
          {"S1p1", "13", 3, ""},
          {"S1p1", "13", 4, ""}},
         {S1("1110S", "Line 14.01 must not be present. Call KSI.")}},
        {"site without a CBSA",
         {{"S1p1", "14.01", 3, ""}},
         {NonFatal("KSI", "Worksheet S-1 Part II Report 00: Lines 1 & 3, The CBSA must be a valid "
                          "five-position alphanumeric CBSA code."),
          S1("1110S", "Line 14.01 Column 1, 2 and 3 must be completed when Line 13 is \"Y\".")}},
        {"site certified on or after October 2014 needs its dates",
         {{"S1p1", "14.01", 5, "not yet"}},
         {S1("1110S", "Line 14.01, Column 4 & 5 must be completed when the applicable Worksheet "
                      "S-1 Part II, column 2 has a certified date on or after 10/1/14.")}},
        {"site certified before October 2014",
         {{"S1p1", "14.01", 5, "not yet"}, {"S1p2r00", "1", 2, "09/30/2014"}},
         {}},
    });
}

// A site report as its maker leaves it: only the "No" answers.
TEST_F(S1AnswerEdits, AReportWithOnlyItsDefaultAnswers) {
    MakeSites(1);
    // Dropping the filled table and making it again takes away what MakeSites entered and leaves
    // what the maker writes. The argument 0 is the report number, matching the 00 in the table
    // name.
    gDB->DropTable("S1p2r00");
    MakeTableS1p2(0);
    std::vector<ErrorRow> reportRows;
    for (const ErrorRow& row : Findings())
        if (row.message.startsWith("Worksheet S-1 Part II Report 00: Line "))
            reportRows.push_back(row);
    // A blank ZIP fails three tests in a row, for being blank, not numeric and not in the right
    // format, and each records its own finding with this beginning.
    const char* const zip = "Line 3, Column 3, the zip ";
    // The missing designation is reported under two codes, 1240S with the address and 1280S on its
    // own, with the same text.
    const char* const designation = "Line 3, Column 5 must contain either a \"R\" or \"U\".";
    EXPECT_EQ(
        reportRows,
        (std::vector<ErrorRow>{
            Report("00", "1240S", "Line 1, Column 1 must be completed."),
            Report("00", "1250S", "Line 1, Column 3 must have a value of 1 though 11."),
            Report("00", "1240S", "Line 2, Column 1 must be completed."),
            Report("00", "1240S", "Line 3, Column 1 & 2 must be completed."),
            Report("00", "1240S", (QString(zip) + "may not be left blank.").toUtf8()),
            Report("00", "1240S", (QString(zip) + "must be numeric.").toUtf8()),
            Report("00", "1240S", (QString(zip) + "must be either XXXXX or XXXXX-XXXX.").toUtf8()),
            Report("00", "1240S", designation), Report("00", "1280S", designation),
            Report("00", "1290S", "Line 4, Column 1 must be \"1\", \"2\", or \"3\"."),
            Report("00", "1390S",
                   "Line 15, Column 1 must contain a 1, 2 or 3. If 2 then "
                   "column 2 must be greater than zero else column 2 must "
                   "be zero.")}));
}

// Covers the lines of one Part II report, starting from the completed report that MakeSites
// leaves, so a case needs to list just the cells it disturbs.
TEST_F(S1AnswerEdits, ReportLines) {
    MakeSites(1);
    AddLine("S1p2r00", "6.01");
    const char* const yesNo = "Column 1, must contain a \"Y\" or \"N\".";
    Check({
        {"lower-case rural",
         {{"S1p2r00", "3", 5, "rural"}},
         {Report("00", "1240S", "Line 3, Column 5 must contain either a \"R\" or \"U\"."),
          Report("00", "1280S", "Line 3, Column 5 must contain either a \"R\" or \"U\".")}},
        {"ZIP of nine digits split 4-5", {{"S1p2r00", "3", 3, "1234-56789"}}, {}},
        {"ZIP of four digits",
         {{"S1p2r00", "3", 3, "1234"}},
         {Report("00", "1240S", "Line 3, Column 3, the zip must be either XXXXX or XXXXX-XXXX.")}},
        {"type of control 40000",
         {{"S1p2r00", "1", 3, "40000"}},
         {Report("00", "1250S", "Line 1, Column 3 must have a value of 1 though 11.")}},
        {"organization 1 with AE",
         {{"S1p2r00", "4", 1, "1"}, {"S1p2r00", "4", 2, "AE"}},
         {Report("00", "1290S",
                 "Line 4, Column 2 must have only an A, B, C or D when column 1 is 1.")}},
        {"organization 3 without letters",
         {{"S1p2r00", "4", 1, "3"}},
         {Report("00", "1290S",
                 "Line 4, Column 2 must have an A, B, C and/or D when column 1 is 3.")}},
        {"grant awarded after the period",
         {{"S1p2r00", "5", 1, "Yes"},
          {"S1p2r00", "6", 1, "1"},
          {"S1p2r00", "6", 2, "01/02/2024"},
          {"S1p2r00", "6", 3, "H80"},
          {"S1p2r00", "6.01", 1, "2"},
          {"S1p2r00", "6.01", 2, "13/45/2020"}},
         {Report("00", "KSI",
                 "Line 6, Column 2, [01/02/2024] must be no greater than (12/31/2023)."),
          Report("00", "1310S",
                 "Line 6, Column 2, must contain the date of the grant award when "
                 "line 5 is \"Y\"."),
          Report("00", "1310S",
                 "Line 6, Column 3, must contain the grant award number when "
                 "line 5 is \"Y\".")}},
        {"grant number on 6.01 though line 5 is No",
         {{"S1p2r00", "6.01", 3, "H80"}},
         {Report("00", "1310S",
                 "Line 6, Column 1, 2 & 3, may not be completed when line 5 is \"N\".")}},
        {"line 5 blank",
         {{"S1p2r00", "5", 1, ""}},
         {Report("00", "1300S", (QString("Line 5, ") + yesNo).toUtf8())}},
        {"coverage X with a date",
         {{"S1p2r00", "7", 1, "X"}, {"S1p2r00", "7", 2, "01/01/2020"}},
         {Report("00", "1320S",
                 "Line 7, Column 2 must not be completed when column 1 is not \"Y\"."),
          Report("00", "1300S", (QString("Line 7, ") + yesNo).toUtf8())}},
        {"insured without policy or premiums",
         {{"S1p2r00", "8", 1, "Y"}},
         {Report("00", "1340S", "Line 9, Column 1, must contain a 1 or 2 when Line 8 is \"Y\"."),
          Report("00", "1340S", "Line 10 must be greater than zero when Line 8 is \"Y\".")}},
        {"premiums that cancel out",
         {{"S1p2r00", "10", 1, "100"}, {"S1p2r00", "10", 2, "-100"}},
         {{"Potential Error", "2000",
           "Worksheet S-1  Part-2  Report 00: Line 10, Columns 2 may not be negative."}}},
        {"premiums though not insured",
         {{"S1p2r00", "10", 3, "5"}},
         {Report("00", "1340S", "Line 10 must be zero when Line 8 is not \"Y\".")}},
        {"teaching grant without residents",
         {{"S1p2r00", "14", 1, "Y"}, {"S1p2r00", "14", 2, "2"}},
         {Report("00", "1380S",
                 "Line 14, Column 2 & 3, must be greater than zero when Column 1 is \"Y\".")}},
        {"leased without rent",
         {{"S1p2r00", "15", 1, "2"}},
         {Report("00", "1390S",
                 "Line 15, Column 1 must contain a 1, 2 or 3. If 2 then column 2 "
                 "must be greater than zero else column 2 must be zero.")}},
        {"contract labor blank",
         {{"S1p2r00", "16", 1, ""}},
         {Report("00", "1300S", (QString("Line 16, ") + yesNo).toUtf8())}},
    });
}

TEST_F(S1AnswerEdits, ReportLineSixteenIsAskedFrom2018) {
    MakeSites(1);
    SetCell("S1p2r00", "16", "Col_1", "");
    SetPeriod(QDate(2017, 1, 1), QDate(2017, 12, 31));
    EXPECT_EQ(Findings(), std::vector<ErrorRow>{kCleanRun});
}

TEST_F(S1AnswerEdits, GmeAgainstWorksheetsAAndS3) {
    MakeSites(2);
    const char* const gmeAbove = "Worksheet S-1 Part I: Line 23 is \"Y\" then Worksheet A Line 47 "
                                 "column 1 must be greater than zero.";
    const QString gmeZero = "If Worksheet S-1 Part I: Line 23 and Worksheet S-1 Part II: Line 11 "
                            "are \"N\" then Worksheet A Line 47 column 1 must be zero.";
    const QString residentsZero = "If Worksheet S-1 Part I: Line 23 and 24 and Worksheet S-1 "
                                  "Part II: Line 11 and 12 are \"N\" then Worksheet S-3 Part III: "
                                  "Line 29 column 3 must be zero.";
    // When report 00 alone says Yes, its pass wants an amount above zero while report 01's pass
    // wants zero. With costs of 5000 and 2 residents, report 00 is satisfied and report 01 records
    // both zero rules. In the third case both reports say No, so the identical 1510S finding
    // appears twice. In the last one the Part I Yes applies to both passes, and each report is
    // named in turn. Line("2") in column 3 is a cell value here, not a line number.
    Check({
        {"report 00 answers line 11 Yes without GME costs",
         {{"S1p2r00", "11", 1, "Yes"}, {"S3p3", "29", 3, Line("2")}},
         {Report("00", "1505S", (QString("Line 11 or ") + gmeAbove).toUtf8()),
          NonFatal("1515S", residentsZero)}},
        {"GME costs only one report asks for",
         {{"S1p2r00", "11", 1, "Yes"}, {"S3p3", "29", 3, Line("2")}, {"A", "47", 1, 5000.0}},
         // Worksheet A's own rule then also wants the residents' staff and benefit cost.
         {NonFatal("1505S", gmeZero), NonFatal("1515S", residentsZero),
          NonFatal("1231A", "Worksheet A: Line 47 + 78 column 1, S-3, Part II: Line 15 column 2, "
                            "S-3 Part III: Line 29 column 1 must all be simultaneously zero or "
                            "all greater than zero.")}},
        {"nonallowable GME costs with no answer: one finding per report",
         {{"A", "78", 3, 10.0}},
         {NonFatal("1510S", "If Worksheet S-1 Part I: Line 24 and Worksheet S-1 Part II: Line 12 "
                            "are \"N\" then Worksheet A Line 78 column 3 must be zero."),
          NonFatal("1510S", "If Worksheet S-1 Part I: Line 24 and Worksheet S-1 Part II: Line 12 "
                            "are \"N\" then Worksheet A Line 78 column 3 must be zero.")}},
        {"Part I line 24 Yes without nonallowable costs",
         {{"S1p1", "24", 1, "Y"}, {"S3p3", "29", 3, Line("1")}},
         {Report("00", "1510S",
                 "Line 12 or Worksheet S-1 Part I: Line 24 is \"Y\" then Worksheet "
                 "A Line 78 column 3 must be greater than zero."),
          Report("01", "1510S",
                 "Line 12 or Worksheet S-1 Part I: Line 24 is \"Y\" then Worksheet "
                 "A Line 78 column 3 must be greater than zero.")}},
    });
}

TEST_F(S1AnswerEdits, GmeWithoutReports) {
    SetCell("S1p1", "23", "Col_1", "Yes");
    EXPECT_EQ(Findings(),
              (std::vector<ErrorRow>{
                  NonFatal("1505S", "Worksheet S-1 Part I: Line 23 is \"Y\" then Worksheet A Line "
                                    "47 column 1 must be greater than zero."),
                  NonFatal("1515S", "Worksheet S-1 Part I: Line 23 or 24 is \"Y\" then Worksheet "
                                    "S-3 Part III Line 29 column 3 must be greater than zero.")}));
}

// One set of cells is run under three periods, because the period's end decides whether the rules
// apply and which codes they use.
TEST_F(S1AnswerEdits, ContractLaborFromPeriodsEnding2018_06_30) {
    SetCell("S1p1", "28", "Col_1", "Yes");
    SetCell("S3p3", "16", "Col_2", Line("1.5"));
    const char* const sum = "Worksheet S-1 Part I: Line 28 is \"Y\" then Worksheet S-3 Part II sum "
                            "of column 1, lines 2 through 14 must be greater than zero.";
    const char* const pair = "Worksheet S-1 Part I: Line 28 is \"Y\" then when Worksheet S-3 Part "
                             "II: Line 2 column 1 is zero, Worksheet S-3 Part III: line 16 column "
                             "2 must be zero.";
    // The day before the start gives a clean run. For 2019 the pair finding carries the code KSI
    // beside 1520S; for the period ending 06/30/2020 both carry 1521S.
    const struct {
        QDate end;
        std::vector<ErrorRow> findings;
    } periods[] = {
        {QDate(2018, 6, 29), {kCleanRun}},
        {QDate(2019, 12, 31), {NonFatal("1520S", sum), NonFatal("KSI", pair)}},
        {QDate(2020, 6, 30), {NonFatal("1521S", sum), NonFatal("1521S", pair)}},
    };
    for (const auto& period : periods) {
        SCOPED_TRACE(period.end.toString().toStdString());
        // Counting back 364 days gives a period of 365 days with both ends included: 12/31/2019
        // starts on 01/01/2019.
        SetPeriod(period.end.addDays(-364), period.end);
        EXPECT_EQ(Findings(), period.findings);
    }
}

// Shows when the contract labor rules stop after one report and when they go on to the next. The
// codes checked are those of a 2019 period.
TEST_F(S1AnswerEdits, ContractLaborFamiliesComeFromOnePass) {
    MakeSites(2);
    SetPeriod(QDate(2019, 1, 1), QDate(2019, 12, 31));
    const QString prefix = "Worksheet S-1 Part II Report 00: Line 16 or ";
    // The sum finding closes its family; the third rule alone would not.
    SetCell("S1p1", "28", "Col_1", "Yes");
    // As in the test before, 1.5 against an empty Part II breaks both the sum rule and the pair
    // rule, this time with two reports that could each record them.
    SetCell("S3p3", "16", "Col_2", Line("1.5"));
    std::vector<QString> codes;
    // Each row must name report 00; a row from report 01 would mean that the sum finding had not
    // ended the family.
    for (const ErrorRow& row : Findings()) {
        codes.push_back(row.code);
        EXPECT_TRUE(row.message.startsWith(prefix)) << row.message.toStdString();
    }
    EXPECT_EQ(codes, (std::vector<QString>{"1520S", "KSI"}));

    // Without the sum finding the third rule comes once per pass.
    SetCell("S3p2", "3", "Col_1", FieldValue(int32_t{100}));
    SetCell("S3p3", "17", "Col_2", Line("1"));
    const std::vector<ErrorRow> rows = Findings();
    // Stops the test here if the count is wrong, because the two rows are read by index below.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, "KSI");
    EXPECT_TRUE(rows[1].message.startsWith("Worksheet S-1 Part II Report 01: Line 16 or "));
}

// Covers the opposite direction: amounts on S-3 although contract labor is answered No. Unlike the
// GME rules, which repeat their finding for each report, the sum is recorded once.
TEST_F(S1AnswerEdits, NoContractLaborAnswered) {
    MakeSites(2);
    SetCell("S3p2", "2", "Col_1", FieldValue(int32_t{100}));
    const QString partTwo = "If Worksheet S-1 Part I: Line 28 and Worksheet S-1 Part II: Line 16 "
                            "is \"N\" then Worksheet S-3 Part II sum of column 1, lines 2 through "
                            "14 must be zero.";
    // Several reports, one finding.
    EXPECT_EQ(Findings(), std::vector<ErrorRow>{NonFatal("1525S", partTwo)});
    // Report 00 asks for contract labor, so its pass holds the pair; report 01's pass records
    // the sum.
    SetCell("S1p2r00", "16", "Col_1", "Y");
    EXPECT_EQ(Findings(), (std::vector<ErrorRow>{
                              Report("00", "1521S",
                                     "Line 16 or Worksheet S-1 Part I: Line 28 is \"Y\" then "
                                     "when Worksheet S-3 Part II: Line 2 column 1 is greater "
                                     "than zero, Worksheet S-3 Part III: line 16 column 2 must "
                                     "be greater than zero."),
                              NonFatal("1525S", partTwo)}));
}

TEST_F(S1AnswerEdits, ContractLaborPairsMatchSubLinesExactly) {
    AddLine("S3p2", "9.1");
    AddLine("S3p3", "23.1");
    SetCell("S1p1", "28", "Col_1", "Y");
    SetCell("S3p2", "9.1", "Col_1", FieldValue(int32_t{2000}));
    SetCell("S3p3", "23.1", "Col_2", Line("0"));
    EXPECT_EQ(
        Findings(),
        std::vector<ErrorRow>{NonFatal(
            "1521S", "Worksheet S-1 Part I: Line 28 is \"Y\" then when Worksheet S-3 Part II: "
                     "Line 9.1 column 1 is greater than zero, Worksheet S-3 Part III: line "
                     "23.1 column 2 must be greater than zero.")});
}

} // namespace
