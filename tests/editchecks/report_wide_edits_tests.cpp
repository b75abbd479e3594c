// Described "(Specify)" lines, negative amounts and the length of the period.

#include "tests/editchecks/edit_check_fixture.h"

namespace {

using ReportWideEdits = EditCheckReport;

// Copies the rows carrying the code in their original order and keeps duplicates, so a caller can
// check both how often and in what order an edit reports. Findings() also returns the rows of
// other edits, and filtering first lets a test compare whole vectors without them. The result is
// empty when the code was not reported.
std::vector<ErrorRow> WithCode(const std::vector<ErrorRow>& rows, const char* code) {
    std::vector<ErrorRow> found;
    for (const ErrorRow& row : rows)
        if (row.code == QLatin1String(code))
            found.push_back(row);
    return found;
}

TEST_F(ReportWideEdits, PlaceholderLineWithAmountsNeedsADescription) {
    SetCell("A", "12", "Col_1", 5000.0);
    SetCell("A", "12", "Col_3", 5000.0);
    const ErrorRow finding{"Non-Fatal Error", "KSI",
                           "Worksheet A:  Line 12 must contain a description when values are "
                           "present."};
    // Two amounts on the line give two identical rows, so repeated findings are not merged into
    // one.
    EXPECT_EQ(WithCode(Findings(), "KSI"), std::vector<ErrorRow>(2, finding));
    SetCell("A", "12", "CostCenter", "Telephone");
    EXPECT_TRUE(WithCode(Findings(), "KSI").empty());
}

TEST_F(ReportWideEdits, DescribedLinesOfEachWorksheet) {
    const struct {
        const char* table;
        const char* line;
        const char* description; // nullptr: the line's own
        const char* column;
        FieldValue value;
        const char* message; // "" when there is no finding
    } cases[] = {
        {"A", "69", nullptr, "Col_2", 10.0, "Worksheet A:  Line 69"},
        {"A", "69.01", "(Specify)", "Col_7", 10.0, "Worksheet A:  Line 69.01"},
        {"A", "69.01", "(Specify)", "Col_7", -10.0, ""},
        {"A", "79", nullptr, "Col_1", 10.0, "Worksheet A:  Line 79"},
        {"A", "79", "Other nonreimbursable (specify)", "Col_1", 10.0, ""},
        {"A", "13", nullptr, "Col_1", 10.0, ""},
        // A line reference counts as a value.
        {"A2", "14", nullptr, "Col_4", Line("23"), "Worksheet A2:  Line 14"},
        {"A2", "49.01", "", "Col_2", 10.0, "Worksheet A2:  Line 49.01"},
        {"A2", "14", "Legal fees", "Col_2", 10.0, ""},
        {"A2", "13", nullptr, "Col_2", 10.0, ""},
        {"E", "14", nullptr, "Col_1", 10.0, "Worksheet E:  Line 14"},
        {"E", "14.01", "(Specify)", "Col_1", 10.0, "Worksheet E:  Line 14.01"},
        {"E", "15", nullptr, "Col_1", 10.0, ""},
        {"F1", "5", nullptr, "Col_1", 10.0, "Worksheet F1:  Line 5"},
        {"F1", "9", nullptr, "Col_1", 10.0, "Worksheet F1:  Line 9"},
        {"F1", "15", nullptr, "Col_1", 10.0, "Worksheet F1:  Line 15"},
        {"F1", "31", nullptr, "Col_1", 10.0, "Worksheet F1:  Line 31"},
        {"F1", "28.5", nullptr, "Col_1", 10.0, ""},
        {"F1", "10", nullptr, "Col_1", 10.0, ""},
        {"F1", "32", nullptr, "Col_1", 10.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.line);
        TearDown();
        SetUp();
        // Worksheet A keeps its line text in CostCenter, the other tables here in Description. The
        // std::string makes this a comparison of text; two const char* would compare addresses.
        const QString descriptionColumn =
            c.table == std::string("A") ? "CostCenter" : "Description";
        // Adds the line with an empty description when the table does not have it yet, so that
        // SetCell has a row to write to. A count of zero converts to false.
        if (!gDB->QueryValue(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LineNum = ?").arg(c.table),
                    {Line(c.line)})
                 .toBool())
            InsertLines(c.table, descriptionColumn, {{c.line, ""}});
        if (c.description)
            SetCell(c.table, c.line, descriptionColumn, c.description);
        SetCell(c.table, c.line, c.column, c.value);
        const std::vector<ErrorRow> rows = WithCode(Findings(), "KSI");
        if (*c.message)
            EXPECT_EQ(rows, std::vector<ErrorRow>({{"Non-Fatal Error", "KSI",
                                                    QString::fromLatin1(c.message) +
                                                        " must contain a description when "
                                                        "values are present."}}));
        else
            EXPECT_TRUE(rows.empty());
    }
}

TEST_F(ReportWideEdits, NegativeAmountsWhereTheFormAllowsNone) {
    // A line past Interns & Residents, where S-3 Part II takes no negative amount.
    gDB->Execute("INSERT INTO S3p2 (LineNum, Description) VALUES (?, 'Other')", {Line("16")});
    const struct {
        const char* table;
        const char* line;
        const char* column;
        FieldValue value;
        const char* message; // "" when accepted
    } cases[] = {
        {"A", "5", "Col_1", -100.0, "Worksheet A: Line 5, Columns 1 may not be negative."},
        {"A", "5", "Col_4", -100.0, ""},
        {"A2", "3", "Col_2", -1.0, ""},
        {"A2", "3", "Col_4", Line("-5"), "Worksheet A-2: Line 3, Columns 4 may not be negative."},
        // A text that reads as a number counts; one that does not is passed over.
        {"A2", "3", "Col_1", "-5", "Worksheet A-2: Line 3, Columns 1 may not be negative."},
        {"A2", "3", "Col_1", "-5x", ""},
        {"E", "16", "Col_1", -1.0, "Worksheet E: Line 16, Columns 1 may not be negative."},
        {"E", "9", "Col_1", -1.0, "Worksheet E: Line 9, Columns 1 may not be negative."},
        {"E", "10", "Col_1", -1.0, ""},
        {"E", "13.5", "Col_1", -1.0, ""},
        {"E", "16.25", "Col_1", -1.0, ""},
        {"F1", "18", "Col_2", -1.0, ""},
        {"F1", "17", "Col_2", -1.0, "Worksheet F-1: Line 17, Columns 2 may not be negative."},
        {"F1", "33", "Col_2", -1.0, ""},
        {"Sp3", "1", "Col_1", -1.0, ""},
        {"S3p2", "2", "Col_1", FieldValue(int32_t{-1}), ""},
        {"S3p2", "16", "Col_2", FieldValue(int32_t{-1}),
         "Worksheet S-3  Part-2: Line 16, Columns 2 may not be negative."},
        // A-2-1 Part I: column 6 is column 4 less column 5.
        {"A21p1", "5", "Col_6", -1.0, ""},
        {"A21p1", "5", "Col_1", Line("-1"),
         "Worksheet A-2-1  Part-1: Line 5, Columns 1 may not be negative."},
        // Worksheet B Part I: Col_0 and the sub-columns are not looked at.
        {"Bp1", "1", "Col_0", Line("-23"), ""},
        {"Bp1", "12", "Col_12", -1.0,
         "Worksheet B  Part-1: Line 12, Columns 12 may not be negative."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.line + " " + c.column);
        SetCell(c.table, c.line, c.column, c.value);
        // Starts at a value other than the expected 2, so the check below passes only if
        // Findings() really sets the level.
        int level = -1;
        const std::vector<ErrorRow> rows = WithCode(Findings(&level), "2000");
        if (*c.message) {
            EXPECT_EQ(rows, std::vector<ErrorRow>({{"Potential Error", "2000", c.message}}));
            EXPECT_EQ(level, 2);
        } else {
            EXPECT_TRUE(rows.empty());
        }
        SetCell(c.table, c.line, c.column, FieldValue::null());
    }
}

TEST_F(ReportWideEdits, NegativeAmountsInLineOrderWhateverOrderTheTableIsReadIn) {
    // Worksheet A-2 read by its descriptions, which run against its lines.
    for (const IndexInfo& index : gDB->Indexes("A2"))
        gDB->Execute("DROP INDEX " + Database::QuoteIdentifier(index.name));
    gDB->CreateIndex("A2", "ndxA2", {"Description"}, false);
    SetCell("A2", "3", "Description", "Zeta");
    SetCell("A2", "4", "Description", "Alpha");
    SetCell("A2", "3", "Col_4", Line("-5"));
    SetCell("A2", "4", "Col_4", Line("-6"));
    std::vector<QString> messages;
    for (const ErrorRow& row : WithCode(Findings(), "2000"))
        messages.push_back(row.message);
    // Vector equality depends on order, so the right two messages in the wrong sequence fail.
    EXPECT_EQ(messages,
              (std::vector<QString>{"Worksheet A-2: Line 3, Columns 4 may not be negative.",
                                    "Worksheet A-2: Line 4, Columns 4 may not be negative."}));
}

// The table is rebuilt with Col_0, Col_1 and Col_3. The gap at Col_2 ends the search, so the -5 in
// Col_3 goes unreported.
TEST_F(ReportWideEdits, ColumnsAfterTheFirstMissingOneAreNotLookedAt) {
    gDB->DropTable("S3p1");
    TableDef def("S3p1");
    def.currency("LineNum").text("Description", 255).allowZeroLength();
    def.text("Col_0", 255).allowZeroLength().longInt("Col_1").longInt("Col_3");
    MakeFixtureTable(def, "Description", {{"1", "Site"}}, "ndxS3p1", 0);
    SetCell("S3p1", "1", "Col_3", FieldValue(int32_t{-5}));
    // Col_0 holds a text that reads as a negative number, yet it must not be reported either.
    SetCell("S3p1", "1", "Col_0", "-5");
    EXPECT_TRUE(WithCode(Findings(), "2000").empty());
}

// The length is the plain difference between the two dates, not counting both end days: from 1
// January 2024, 365 days reach 31 December 2024.
TEST_F(ReportWideEdits, PeriodLongerThan27DaysAndShorterThan459) {
    const QDate start(2024, 1, 1);
    gFYStart = ToDateValue(QDateTime(start, QTime(0, 0)));
    // 27 and 459 are the nearest lengths refused, 28 and 458 the nearest accepted. With -3 the
    // period ends before it starts, and the message shows the negative number as it is.
    for (const int days : {27, 28, 365, 458, 459, -3}) {
        SCOPED_TRACE(days);
        gFYEnd = ToDateValue(QDateTime(start.addDays(days), QTime(0, 0)));
        const std::vector<ErrorRow> rows = WithCode(Findings(), "1036");
        if (days >= 28 && days <= 458)
            EXPECT_TRUE(rows.empty());
        else
            EXPECT_EQ(rows, std::vector<ErrorRow>({{"Non-Fatal Error", "1036",
                                                    QStringLiteral("The length of the cost "
                                                                   "reporting period, %1, must "
                                                                   "be greater than 27 days and "
                                                                   "less than 459 days.")
                                                        .arg(days)}}));
    }
}

} // namespace
