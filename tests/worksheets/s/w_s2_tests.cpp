#include "shell/worksheet_refresh.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/s/family_s_fixture.h"

namespace {

// Makes the S2 table for each test and counts the requests to refresh the worksheet windows, which
// shows whether a calculation reported a change.
class WorksheetS2Test : public FamilySFixture {
protected:
    void SetUp() override {
        FamilySFixture::SetUp();
        MakeTableS2();
        // The handler captures this fixture, so the previous one is kept and TearDown has to put
        // it back before the fixture is gone.
        previousRefresh_ = SetWorksheetRefreshHandler([this](const QString& except) {
            ++reloads_;
            EXPECT_TRUE(except.isEmpty());
        });
    }
    void TearDown() override {
        SetWorksheetRefreshHandler(previousRefresh_);
        FamilySFixture::TearDown();
    }
    static FieldValue S2(const char* line, int col) {
        return Cell(QStringLiteral("S2"), line, QStringLiteral("Col_%1").arg(col));
    }
    static void SetS2(const char* line, int col, const FieldValue& value) {
        SetCell(QStringLiteral("S2"), line, QStringLiteral("Col_%1").arg(col), value);
    }
    static QString Text(const char* line) {
        return Cell(QStringLiteral("S2"), line, QStringLiteral("Description")).toText();
    }
    int reloads_ = 0;
    WorksheetRefreshHandler previousRefresh_;
};

TEST_F(WorksheetS2Test, NewTableHasNineteenLinesWithNoPresetOnTheQuestions) {
    EXPECT_EQ(LineNumbers(QStringLiteral("S2")).size(), 19);
    for (int line = 1; line <= 19; ++line) {
        const QByteArray key = QByteArray::number(line);
        const bool presetNo = line < 13 || line == 16;
        EXPECT_EQ(S2(key.constData(), 1), presetNo ? FieldValue("No") : FieldValue::null()) << line;
        for (int col = 2; col <= 4; ++col)
            EXPECT_TRUE(S2(key.constData(), col).isNull()) << line << " col " << col;
    }
    EXPECT_TRUE(Text("9").contains(QStringLiteral("FQHC's bad debt")));
    EXPECT_TRUE(Text("12").contains(QStringLiteral("provider's records")));
    EXPECT_TRUE(Text("16").contains(QStringLiteral("FQHC's records")));
    EXPECT_TRUE(Text("14").endsWith(QStringLiteral("see instructions")));
    EXPECT_EQ(Text("15"), kS2Line15Text);
    EXPECT_EQ(gDB->QueryValue("SELECT ItemName FROM Worksheets WHERE Item = 'S2'").toText(), "S-2");
    EXPECT_EQ(gDB->QueryValue("SELECT Calc_Lvl FROM Worksheets WHERE Item = 'S2'").toDouble(), 0);

    SetS2("17", 1, QString()); // answers may be emptied, the texts may not
    // Empty text is stored as such and stays distinct from Null, while an empty Description is
    // refused by the table.
    EXPECT_EQ(S2("17", 1), FieldValue(""));
    EXPECT_THROW(gDB->Execute("UPDATE S2 SET Description = '' WHERE LineNum = ?", {Line("1")}),
                 DbError);
    EXPECT_THROW(gDB->Execute("INSERT INTO S2 (LineNum, Description) VALUES (?, 'x')", {Line("3")}),
                 DbError);
}

// One set of answers laid over the new table and the exact text expected for it. A null text
// pointer stores Null, and an empty findings text means the table is consistent.
struct FindingCase {
    const char* name;
    std::vector<std::tuple<const char*, int, const char*>> answers; // line, column, text
    const char* findings;
};

// GoogleTest finds this overload by argument lookup and shows the case's name in failures instead
// of the bytes of the struct.
void PrintTo(const FindingCase& c, std::ostream* os) {
    *os << c.name;
}

class WorksheetS2Findings : public WorksheetS2Test,
                            public ::testing::WithParamInterface<FindingCase> {};

TEST_P(WorksheetS2Findings, NameTheCellsANoMakesSuperfluous) {
    // Lines 9 and 10 answered only where the case says so.
    SetS2("9", 1, FieldValue::null());
    SetS2("10", 1, FieldValue::null());
    for (const auto& [line, col, text] : GetParam().answers)
        SetS2(line, col, text ? FieldValue(QString::fromUtf8(text)) : FieldValue::null());
    EXPECT_EQ(FindS2Inconsistencies(), QString::fromUtf8(GetParam().findings));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorksheetS2Findings,
    ::testing::Values(
        FindingCase{"Consistent", {}, ""},
        FindingCase{"FullExample",
                    {{"1", 2, "01/05/2023"},
                     {"9", 1, "No"},
                     {"10", 1, "Yes"},
                     {"13", 1, "yes"},
                     {"15", 1, "Y"},
                     {"17", 1, "Jane"}},
                    "Line 1 Col. 2 must be blank when column 1 = N AND Line 9 Col. 1, Line 10 "
                    "Col. 1 must be empty when line 8 = N AND Line 13 Col. 1, Line 15 Col. 1 "
                    "must not be used when line 11 and 12 = N"},
        FindingCase{"LowerCaseYesOnLine8IsNotYes",
                    {{"8", 1, "yes"}, {"9", 1, "No"}},
                    "Line 9 Col. 1 must be empty when line 8 = N"},
        FindingCase{"UpperCaseYesOnLine8", {{"8", 1, "Yes"}, {"9", 1, "No"}}, ""},
        FindingCase{"Line11YesSkipsThePsrLines",
                    {{"11", 1, "Yes"}, {"13", 1, "Yes"}, {"15", 1, "Yes"}},
                    ""},
        FindingCase{"PsrAnswersNoAreNotListed", {{"13", 1, "No"}, {"14", 1, "No"}}, ""},
        FindingCase{"Line4ColumnFourIsItsOwnQuestion",
                    {{"4", 4, "Yes"}, {"4", 2, "A"}},
                    "Line 4 Col. 2 must be blank when column 1 = N"},
        FindingCase{"BlankCellsAreBlank",
                    {{"2", 2, "   "}, {"2", 3, "Voluntary"}},
                    "Line 2 Col. 3 must be blank when column 1 = N"},
        FindingCase{"ContactLinesAreNeverChecked",
                    {{"17", 1, "Jane"}, {"18", 1, "Clinic"}, {"19", 2, "x@y.org"}},
                    ""}),
    [](const ::testing::TestParamInfo<FindingCase>& param) {
        // The name becomes part of the test's name, so it has to be unique and made of letters and
        // digits.
        return std::string(param.param.name);
    });

TEST_F(WorksheetS2Test, Line15TextChangedWithoutPsrIsListedAsColumnZero) {
    gDB->Execute("UPDATE S2 SET Description = 'Other: rounding' WHERE LineNum = ?", {Line("15")});
    SetS2("15", 1, "Yes");
    SetS2("9", 1, FieldValue::null());
    SetS2("10", 1, FieldValue::null());
    EXPECT_EQ(FindS2Inconsistencies(),
              "Line 15 Col. 0, Col. 1 must not be used when line 11 and 12 = N");
}

TEST_F(WorksheetS2Test, FixListReadsBackEveryCellTheQuestionNames) {
    const QList<S2Fix> fixes = ReadS2FixList(
        "Line 1 Col. 2, Col. 3 must be blank when column 1 = N AND Line 9 Col. 1, Line 10 Col. 1 "
        "must be empty when line 8 = N AND Line 13 Col. 1, Line 15 Col. 0, Col. 1 must not be "
        "used when line 11 and 12 = N");
    EXPECT_EQ(fixes, (QList<S2Fix>{{1, {2, 3}}, {9, {1}}, {10, {1}}, {13, {1}}, {15, {0, 1}}}));
}

TEST_F(WorksheetS2Test, NewReportAsksAboutLines9And10AndYesEmptiesThem) {
    ScriptedMessageBoxes boxes;
    boxes.expect("Worksheet:S2 Line 9 Col. 1, Line 10 Col. 1 must be empty when line 8 = N. Do "
                 "you want those fields fixed?",
                 vb::Yes);
    CalcWorksheetS2();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Inconsistant Data"));
    // DefaultButton2 makes No the default of the two buttons, so pressing Enter at once clears
    // nothing.
    EXPECT_EQ(boxes.shown().at(0).style, vb::YesNo | vb::Question | vb::DefaultButton2);
    EXPECT_TRUE(S2("9", 1).isNull());
    EXPECT_TRUE(S2("10", 1).isNull());
    EXPECT_EQ(S2("8", 1), FieldValue("No"));
    EXPECT_EQ(reloads_, 1);

    CalcWorksheetS2(); // asks nothing now
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(WorksheetS2Test, YesClearsExactlyTheNamedCellsAndRestoresLine15) {
    SetS2("1", 2, "01/05/2023");
    SetS2("1", 3, "12/31/2023");
    SetS2("4", 4, "Yes");
    SetS2("13", 1, "Y");
    SetS2("14", 1, "No");
    SetS2("15", 1, "yes");
    SetS2("17", 1, "Jane");
    gDB->Execute("UPDATE S2 SET Description = 'Other: rounding' WHERE LineNum = ?", {Line("15")});
    ScriptedMessageBoxes boxes;
    boxes.expect("Line 1 Col. 2, Col. 3 must be blank", vb::Yes);
    CalcWorksheetS2();
    for (const auto& [line, col] :
         {std::pair{"1", 2}, {"1", 3}, {"9", 1}, {"10", 1}, {"13", 1}, {"15", 1}})
        EXPECT_TRUE(S2(line, col).isNull()) << line << " col " << col;
    EXPECT_EQ(Text("15"), kS2Line15Text);
    EXPECT_EQ(S2("4", 4), FieldValue("Yes"));
    EXPECT_EQ(S2("14", 1), FieldValue("No"));
    EXPECT_EQ(S2("17", 1), FieldValue("Jane"));
}

// After No the inconsistent answers stay as they are, and without a change no refresh is
// requested.
TEST_F(WorksheetS2Test, NoLeavesTheTableAndTheWindowsAlone) {
    ScriptedMessageBoxes boxes;
    boxes.expect("Line 9 Col. 1", vb::No);
    CalcWorksheetS2();
    EXPECT_EQ(S2("9", 1), FieldValue("No"));
    EXPECT_EQ(S2("10", 1), FieldValue("No"));
    EXPECT_EQ(reloads_, 0);
}

} // namespace
