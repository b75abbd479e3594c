#include "tests/support/test_responder.h"
#include "tests/worksheets/s1/s1_fixture.h"
#include "worksheets/s1/w_s1p1_layout.h"

namespace {

class S1p1LayoutTest : public S1Fixture {
protected:
    void SetUp() override {
        S1Fixture::SetUp();
        MakeTableS1p1();
    }
    // Inserts rows that carry only a line number, which is enough for rules that look at which
    // lines exist.
    void AddLines(std::initializer_list<const char*> lines) {
        for (const char* line : lines)
            gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum) VALUES (?)"), {L(line)});
    }
    // answer is the row's own answer and empty tells whether the current cell is blank. By default
    // the cell is blank and the row has no answer, the state in which a governed cell locks.
    static S1p1Layout Edit(const char* line, int gridColumn, const QString& answer = {},
                           bool empty = true) {
        return EditLayoutS1p1({L(line).toCurrency(), gridColumn, answer, empty});
    }
    // Gives each heading as "grid column:number caption", for example "3:2 Date Requested". Number
    // and caption go into one arg call, so a percent sign in the number could not be taken for a
    // placeholder.
    static QStringList Captions(const S1p1Layout& layout) {
        QStringList captions;
        for (const S1p1Heading& h : layout.headings)
            captions << QStringLiteral("%1:%2 %3").arg(h.gridColumn).arg(h.number, h.caption);
        return captions;
    }
};

TEST_F(S1p1LayoutTest, SiteLinesAddAndDelete) {
    SetS1("13", 1, "Yes");
    AddLines({"14.01", "14.02", "14.03", "14.04", "14.05"});
    S1p1Layout site = Edit("14.05", 2);
    EXPECT_TRUE(site.addEnabled);
    EXPECT_TRUE(site.deleteEnabled);
    EXPECT_EQ(site.unlockedColumns, (QList<int>{2, 3, 5, 6})) << "CBSA locked";
    const S1p1Layout heading = Edit("14", 2);
    EXPECT_TRUE(heading.addEnabled);
    EXPECT_FALSE(heading.deleteEnabled);
    EXPECT_TRUE(heading.headings.isEmpty());
    // Answering No stops new sites but still lets existing ones be deleted.
    SetS1("13", 1, "No");
    site = Edit("14.05", 3);
    EXPECT_FALSE(site.addEnabled);
    EXPECT_TRUE(site.deleteEnabled);
    EXPECT_FALSE(site.unlockedColumns.contains(3));
    SetS1("13", 1, "Yes");
    // The highest site line decides, not the number of sites: the lines inserted here jump from
    // 14.05 to 14.97, and adding is off even from 14.02.
    AddLines({"14.97"});
    EXPECT_FALSE(Edit("14.02", 2).addEnabled);
}

TEST_F(S1p1LayoutTest, GrantLinesAddAndDelete) {
    SetS1("16", 1, "Yes");
    S1p1Layout grant = Edit("17", 2);
    EXPECT_TRUE(grant.addEnabled);
    EXPECT_FALSE(grant.deleteEnabled);
    AddLines({"17.01"});
    grant = Edit("17", 2);
    EXPECT_TRUE(grant.addEnabled && grant.deleteEnabled);
    EXPECT_EQ(Captions(Edit("17.01", 2)), Captions(grant));
}

TEST_F(S1p1LayoutTest, GovernedAndAnsweredCellsLock) {
    EXPECT_FALSE(Edit("6", 2, {}, true).unlockedColumns.contains(2)) << "line 5 is No";
    EXPECT_TRUE(Edit("6", 2, {}, false).unlockedColumns.contains(2)) << "a filled cell stays";
    SetS1("5", 1, "Yes");
    EXPECT_TRUE(Edit("6", 2, {}, true).unlockedColumns.contains(2));
    EXPECT_FALSE(Edit("18", 3, "No", false).unlockedColumns.contains(3));
    EXPECT_TRUE(Edit("18", 3, "Yes", true).unlockedColumns.contains(3));
    EXPECT_FALSE(Edit("27", 3, "1", true).unlockedColumns.contains(3));
    EXPECT_TRUE(Edit("27", 3, "2", true).unlockedColumns.contains(3));

    const S1p1Layout line13 = Edit("13", 3, "No", true);
    EXPECT_EQ(Captions(line13),
              (QStringList{"1:0 Question", "2:1 Answer (Y/N)", "3:2 Date Requested",
                           "4:3 Date Approved", "5:1 # of FQHCs"}));
    // The blank current cell, column 3, locks because the answer is No. Column 4 stays open, and
    // the FQHC count in column 5 is not open for typing.
    EXPECT_EQ(line13.unlockedColumns, (QList<int>{2, 4}));
    EXPECT_EQ(Edit("1", 2).unlockedColumns, (QList<int>{2, 3, 5, 6}));
    EXPECT_EQ(Edit("3", 2).unlockedColumns, (QList<int>{2, 3, 4}));
}

TEST_F(S1p1LayoutTest, PickListButtonsAndTheView) {
    struct Case {
        const char* line;
        int gridColumn;
        bool button;
    };
    for (const Case& c :
         {Case{"5", 2, true}, Case{"13", 2, true}, Case{"15", 2, true}, Case{"17.04", 2, true},
          Case{"20", 2, true}, Case{"27", 2, true}, Case{"3", 3, true}, Case{"12", 3, true},
          Case{"3", 5, true}, Case{"1", 6, true}, Case{"21", 2, false}, Case{"3", 4, false},
          Case{"14.01", 2, false}, Case{"1", 2, false}}) {
        EXPECT_EQ(Edit(c.line, c.gridColumn).buttonOnCurrentCell, c.button) << c.line;
        EXPECT_EQ(ViewLayoutS1p1(L(c.line).toCurrency(), c.gridColumn).buttonOnCurrentCell,
                  c.button)
            << c.line;
    }
    EXPECT_EQ(ViewLayoutS1p1(S1Line(14), 2).headings.size(), 5) << "the view heads line 14";
    EXPECT_TRUE(ViewLayoutS1p1(S1Line(14), 2).unlockedColumns.isEmpty());
}

// A lone space counts as unfilled, so IL is taken from the CCN, while two characters give no fill
// at all, even if they disagree with it.
TEST_F(S1p1LayoutTest, Line3StateComesFromTheReportsCCN) {
    EXPECT_EQ(StateFillForLine3(" "), "IL");
    EXPECT_FALSE(StateFillForLine3("TX")) << "two characters stay";
    SetS1("1", 2, "ZQ-1000");
    // An unknown CCN prefix still gives a fill, but an empty one, which differs from the missing
    // value returned for "TX".
    EXPECT_EQ(StateFillForLine3(""), "");
}

TEST_F(S1p1LayoutTest, IdentityCellsAndTheCautionForOldPeriods) {
    EXPECT_TRUE(IsIdentityCell(S1Line(1), 2));
    EXPECT_TRUE(IsIdentityCell(S1Line(4), 3));
    EXPECT_FALSE(IsIdentityCell(S1Line(1), 5)) << "date certified";
    struct Case {
        const char* start;
        bool asked;
        int answer;
        bool cancelled;
    };
    // The limit lies between 09/30/2014, which asks, and 10/01/2014, which does not; a blank start
    // date does not ask either. Of the two answers, only Cancel stops the change.
    for (const Case& c :
         {Case{"09/30/2014", true, vb::Cancel, true}, Case{"09/30/2014", true, vb::OK, false},
          Case{"10/01/2014", false, 0, false}, Case{"", false, 0, false}}) {
        SetS1("4", 1, c.start);
        // Made anew for each case, so that the first box shown belongs to this start date.
        ScriptedMessageBoxes boxes;
        if (c.asked)
            boxes.expect("This Cost Report File is older then the 224 (10/1/14).", c.answer);
        EXPECT_EQ(IdentityChangeCancelled(), c.cancelled) << c.start;
        if (c.asked) {
            EXPECT_EQ(boxes.shown().at(0).title, "Caution");
            EXPECT_EQ(boxes.shown().at(0).style,
                      vb::OKCancel | vb::Information | vb::DefaultButton2);
        }
    }
}

} // namespace
