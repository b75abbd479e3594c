#include "shell/worksheet_registry.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/s1/s1_fixture.h"

namespace {

using S1TableTest = S1Fixture;

// Gives the whole lines from first to last as text, both ends included, in the form in which Lines
// is compared. Range(1, 3) is 1, 2, 3; a first above last gives an empty list.
QStringList Range(int first, int last) {
    QStringList lines;
    for (int line = first; line <= last; ++line)
        lines << QString::number(line);
    return lines;
}

TEST_F(S1TableTest, PeriodEndDecidesLine28AndTheThirdOwnedLeasedAnswer) {
    struct Case {
        int year, month, day;
        int lastLine;
        bool noCostSpace;
    };
    for (const Case& c : {Case{2017, 12, 31, 28, true}, Case{2017, 12, 30, 27, false}}) {
        SCOPED_TRACE(c.day);
        // The second case builds the same table again, so the one left by the first case has to
        // go.
        if (gDB->TableExists(QStringLiteral("S1p1")))
            gDB->DropTable(QStringLiteral("S1p1"));
        SetPeriodEnd(c.year, c.month, c.day);
        MakeTableS1p1();
        EXPECT_EQ(Lines(QStringLiteral("S1p1")), Range(1, c.lastLine));
        EXPECT_EQ(Cell(QStringLiteral("S1p1"), "27", QStringLiteral("Description"))
                      .toText()
                      .contains(QStringLiteral("3=Space provided at no cost")),
                  c.noCostSpace);
        EXPECT_EQ(S1("28", 1), c.noCostSpace ? QStringLiteral("No") : QString());
    }
}

TEST_F(S1TableTest, NewTableHoldsIdentityPresetAnswersAndIsRegistered) {
    gProviderName = QStringLiteral("O'Neil Clinic");
    gFYStart = ToDateValue(QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
    SetPeriodEnd(2024, 12, 31);
    MakeTableS1p1();
    EXPECT_EQ(S1("1", 1), QStringLiteral("O'Neil Clinic"));
    EXPECT_EQ(S1("1", 2), QStringLiteral("14-1850"));
    EXPECT_EQ(S1("4", 1), QStringLiteral("01/05/2024"));
    EXPECT_EQ(S1("4", 2), QStringLiteral("12/31/2024"));
    for (const char* line : {"5", "9", "13", "16", "18", "19", "22", "23", "24", "25", "26", "28"})
        EXPECT_EQ(S1(line, 1), QStringLiteral("No")) << line;
    // These lines have no preset answer. They must hold null in all five columns, which is
    // stricter than reading as empty text.
    for (const char* line : {"2", "3", "6", "14", "15", "17", "20", "21", "27"})
        for (int col = 1; col <= 5; ++col)
            EXPECT_TRUE(
                Cell(QStringLiteral("S1p1"), line, QStringLiteral("Col_%1").arg(col)).isNull())
                << line << " " << col;
    EXPECT_TRUE(Cell(QStringLiteral("S1p1"), "1", QStringLiteral("Col_3")).isNull());
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ItemName FROM Worksheets WHERE Item = 'S1p1'"))
                  .toText(),
              QStringLiteral("S-1  Part-1"));
    // Exactly one index is expected, and it is unique, so a line number cannot occur twice in the
    // table.
    ASSERT_EQ(gDB->Indexes(QStringLiteral("S1p1")).size(), 1);
    EXPECT_EQ(gDB->Indexes(QStringLiteral("S1p1")).at(0).name, QStringLiteral("ndxS1p1"));
    EXPECT_TRUE(gDB->Indexes(QStringLiteral("S1p1")).at(0).unique);
}

TEST_F(S1TableTest, RebuildKeepsOneEmptySiteLinePerSiteTableAndLine13CountsThem) {
    // Reports 0 and 2 exist without report 1, so the rebuilt S1p1 gets 14.01 and 14.03. The gap
    // stays, since closing it would pair site 3 with the wrong table.
    MakeTableS1p2(0);
    MakeTableS1p2(2);
    MakeTableS1p1();
    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(13, 4),
              (QStringList{"14", "14.01", "14.03", "15"}));
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "14.03", QStringLiteral("Description")).toText(),
              QStringLiteral("List of Consolidated Providers"));
    EXPECT_TRUE(Cell(QStringLiteral("S1p1"), "14.03", QStringLiteral("Col_1")).isNull());
    EXPECT_EQ(S1("13", 1), QStringLiteral("Yes"));
    EXPECT_EQ(S1("13", 4), QStringLiteral("2"));
}

TEST_F(S1TableTest, SiteTableLinesAnswersIndexAndTitle) {
    for (auto [day, lines] : {std::pair{31, 16}, std::pair{30, 15}}) {
        SetPeriodEnd(2017, 12, day);
        // Each period gets its own report number, so the second table does not collide with the
        // first. 98 also checks a code with two real digits next to the padded 00.
        const int report = day == 31 ? 0 : 98;
        MakeTableS1p2(report);
        const QString table = SiteReportCode(report);
        EXPECT_EQ(Lines(table), Range(1, lines));
        EXPECT_EQ(gDB->Indexes(table).at(0).name, QStringLiteral("ndx") + table);
        for (int line = 1; line <= lines; ++line) {
            const bool no = QList<int>{5, 7, 8, 11, 12, 13, 14, 16}.contains(line);
            EXPECT_EQ(Cell(table, QByteArray::number(line).constData(), QStringLiteral("Col_1")),
                      no ? FieldValue(QStringLiteral("No")) : FieldValue::null())
                << table.toStdString() << " " << line;
        }
    }
    EXPECT_EQ(SiteItems(), (QStringList{"S1p2r00", "S1p2r98"}));
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ItemName FROM Worksheets WHERE Item = "
                                             "'S1p2r00'"))
                  .toText(),
              QStringLiteral("S-1  Part-2  Report 00"));
}

TEST_F(S1TableTest, RegistryReachesTheMakers) {
    // The lookups below are dereferenced without a check, so the family has to be registered
    // first.
    InstallWorksheetFamilyS1();
    LookupWorksheetItem(QStringLiteral("S1p1"))->routines.makeTable(QStringLiteral("S1p1"));
    // The maker is handed only the item code and must take report 7 from it. SiteTables then lists
    // that one table and no other.
    LookupWorksheetItem(QStringLiteral("S1p2r07"))->routines.makeTable(QStringLiteral("S1p2r07"));
    EXPECT_TRUE(gDB->TableExists(QStringLiteral("S1p1")));
    EXPECT_EQ(SiteTables(), QStringList{QStringLiteral("S1p2r07")});
}

// ---- Consistency ------------------------------------------------------------------------

class S1ConsistencyTest : public S1Fixture {
protected:
    void SetUp() override {
        S1Fixture::SetUp();
        MakeTableS1p1();
    }
};

// The preset No answers stand over blank cells, so a freshly made table is consistent and no box
// may appear.
TEST_F(S1ConsistencyTest, NewTablesPassWithoutAQuestion) {
    MakeTableS1p2(3);
    ScriptedMessageBoxes boxes;
    CalcWorksheetS1p1();
    CalcWorksheetS1p2(3);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(S1ConsistencyTest, OneQuestionListsEveryCellAndYesBlanksThem) {
    SetS1("6", 1, "Parent Co");
    SetS1("7", 1, "1 Main St");
    SetS1("7", 2, "12");
    SetS1("18", 2, "01/01/2024");
    SetS1("26", 1, "No");
    SetS1("13", 1, "yes"); // not Yes: upper case only
    gDB->Execute(
        QStringLiteral("INSERT INTO S1p1 (LineNum, Col_1, Col_2) VALUES (?, 'Site', '  ')"),
        {L("14.01")});
    SetS1("14", 3, "   "); // blanks count as blank
    SetS1("17", 3, "G-1");
    SetS1("16", 1, "Yes");
    const QString question =
        "Worksheet:S1p1  Line 6 Col. 1, Line 7 Col. 1, Col. 2 must be blank when line 5 = N AND "
        "Line 18 Col. 2 must be blank when column 1 = N. Do you want those fields blanked out?";
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, vb::No);
        CalcWorksheetS1p1();
        EXPECT_EQ(boxes.shown().at(0).prompt, question);
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Inconsistant Data"));
        // The second button is the default, so pressing Enter means No and blanks nothing.
        EXPECT_EQ(boxes.shown().at(0).style, vb::YesNo | vb::Question | vb::DefaultButton2);
    }
    EXPECT_EQ(S1("7", 2), QStringLiteral("12")) << "No changes nothing";
    ScriptedMessageBoxes boxes;
    boxes.expect(question, vb::Yes);
    CalcWorksheetS1p1();
    for (auto [line, col] : {std::pair{"6", 1}, {"7", 1}, {"7", 2}, {"18", 2}})
        EXPECT_TRUE(Cell(QStringLiteral("S1p1"), line, QStringLiteral("Col_%1").arg(col)).isNull())
            << line;
    EXPECT_EQ(S1("14.01", 1), QStringLiteral("Site")) << "site lines are never looked at";
    EXPECT_EQ(S1("17", 3), QStringLiteral("G-1"));
}

TEST_F(S1ConsistencyTest, GroupsOfLines13And16AndSingleLinesColumns) {
    SetS1("13", 1, "yes");
    SetS1("14", 1, "x");
    SetS1("17", 3, "G-1");
    SetS1("26", 2, "2");
    SetS1("26", 3, "300");
    ScriptedMessageBoxes boxes;
    boxes.expect("Worksheet:S1p1  Line 14 Col. 1 must be blank when line 13 = N AND Line 17 Col. "
                 "3 must be blank when line 16 = N AND Line 26 Col. 2, Col. 3 must be blank when "
                 "column 1 = N.",
                 vb::No);
    CalcWorksheetS1p1();
}

TEST_F(S1ConsistencyTest, SiteReportQuestionNamesItsTableAndSkipsGrantSubLines) {
    MakeTableS1p2(3);
    const QString t = QStringLiteral("S1p2r03");
    gDB->Execute(QStringLiteral("UPDATE S1p2r03 SET Col_1 = 'Site' WHERE LineNum = ?"), {L("6")});
    gDB->Execute(QStringLiteral("UPDATE S1p2r03 SET Col_2 = '5' WHERE LineNum = ?"), {L("13")});
    gDB->Execute(QStringLiteral("INSERT INTO S1p2r03 (LineNum, Col_1) VALUES (?, 'G')"),
                 {L("6.01")});
    ScriptedMessageBoxes boxes;
    boxes.expect("Worksheet:S1p2r03  Line 6 Col. 1 must be blank when line 5 = N AND Line 13 Col. "
                 "2 must be blank when column 1 = N. Do you want those fields blanked out?",
                 vb::Yes);
    CalcWorksheetS1p2(3);
    EXPECT_TRUE(Cell(t, "6", QStringLiteral("Col_1")).isNull());
    EXPECT_TRUE(Cell(t, "13", QStringLiteral("Col_2")).isNull());
    EXPECT_EQ(Cell(t, "6.01", QStringLiteral("Col_1")).toText(), QStringLiteral("G"));
}

} // namespace
