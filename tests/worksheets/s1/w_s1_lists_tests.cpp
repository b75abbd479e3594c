/*
 * Checks the pick lists of the S-1 windows: which list a cell opens, the items it offers, and the
 * value an item stores. The list depends on the line, the column and, for Part II, the window; the
 * items can also depend on the period end. Counties come from the global gCBSA table, which the
 * tests fill themselves.
 */
#include "tests/support/test_responder.h"
#include "tests/worksheets/s1/s1_fixture.h"
#include "worksheets/s1/w_s1_lists.h"

namespace {

class S1ListsTest : public S1Fixture {
protected:
    void TearDown() override {
        // gCBSA is global, so counties left in it would reach later tests.
        gCBSA.clear();
        S1Fixture::TearDown();
    }
    // Names are padded to 36 characters, while the tests look them up and expect them without
    // padding. Numbering restarts at 0 and 10000 on each call, so two states can share a county
    // name and code.
    static void AddCounties(const QString& state, int count, const QString& flag = "U") {
        for (int i = 0; i < count; ++i)
            gCBSA.append(
                {state, QStringLiteral("COUNTY %1").arg(i).leftJustified(36), 10000 + i, flag});
    }
};

TEST_F(S1ListsTest, EachCellOpensItsList) {
    struct Case {
        const char* line;
        int column;
        S1PickList part1;
        S1PickList part2Edit;
    };
    using P = S1PickList;
    const Case cases[] = {
        {"13", 1, P::YesNo, P::YesNo},      {"15", 1, P::Type, P::OwnedLeased},
        {"17.03", 1, P::Grant, P::None},    {"20", 1, P::ClaimOcc, P::None},
        {"27", 1, P::OwnedLeased, P::None}, {"6.02", 1, P::None, P::Grant},
        {"3", 2, P::State, P::None},        {"12", 2, P::State, P::None},
        {"3", 4, P::County, P::County},     {"1", 5, P::ControlType, P::Voluntary},
        {"1", 3, P::None, P::ControlType},  {"2", 1, P::None, P::None},
    };
    for (const Case& c : cases) {
        const Currency line = L(c.line).toCurrency();
        EXPECT_EQ(PickListS1p1(line, c.column), c.part1) << c.line << " " << c.column;
        EXPECT_EQ(PickListS1p2(line, c.column, S1Window::EditPart2), c.part2Edit)
            << c.line << " " << c.column;
    }
    EXPECT_EQ(PickListS1p2(S1Line(3), 2, S1Window::View), P::State)
        << "only the view offers Part II's state";
}

TEST_F(S1ListsTest, ItemsAndTheValuesTheyStore) {
    // A coded item stores the text before its " - ", be it one character or two; a state stores
    // its two letters, and Yes or No is stored whole.
    EXPECT_EQ(PickListValue(S1PickList::ControlType, "10 - Government - City"), "10");
    EXPECT_EQ(PickListValue(S1PickList::ControlType, "1 - Voluntary Non-Profit - Corporation"),
              "1");
    EXPECT_EQ(PickListValue(S1PickList::Voluntary, "V - Voluntary"), "V");
    EXPECT_EQ(PickListValue(S1PickList::State, "NE Nebraska"), "NE");
    EXPECT_EQ(PickListValue(S1PickList::YesNo, "No"), "No");
    EXPECT_EQ(PickListItems(S1PickList::State, S1Window::View).size(), 50);
    EXPECT_EQ(PickListItems(S1PickList::Grant, S1Window::EditPart1).at(2),
              "3 - Health Care for the Homeless");
    EXPECT_EQ(PickListItems(S1PickList::Grant, S1Window::EditPart2).at(2), "3 - Homeless");
    EXPECT_EQ(PickListItems(S1PickList::Grant, S1Window::View).size(), 4);

    // The third item comes with periods ending on 2017-12-31 or later; one day earlier there are
    // two. The view keeps two in either case.
    SetPeriodEnd(2017, 12, 30);
    EXPECT_EQ(PickListItems(S1PickList::OwnedLeased, S1Window::EditPart1).size(), 2);
    SetPeriodEnd(2017, 12, 31);
    EXPECT_EQ(PickListItems(S1PickList::OwnedLeased, S1Window::EditPart1).size(), 3);
    EXPECT_EQ(PickListItems(S1PickList::OwnedLeased, S1Window::View).size(), 2);
}

TEST_F(S1ListsTest, CountiesOfAStateFromTheCbsaTable) {
    AddCounties("TX", 2);
    AddCounties("OK", 1, "R");
    // Case and outer blanks of the state do not matter. A text that is not two letters long gives
    // no list at all, whereas WY, a state without counties in the table, gives an empty one.
    EXPECT_EQ(CountyItems("tx "), (QStringList{"COUNTY 0", "COUNTY 1"}));
    EXPECT_FALSE(CountyItems("Tex"));
    EXPECT_FALSE(CountyItems(""));
    EXPECT_EQ(CountyItems("WY"), QStringList());
    const std::optional<CBSARecord> found = FindCountyRecord("ok", "COUNTY 0");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->CBSACode, 10000);
    // TX has a COUNTY 0 with code 10000 too, so only the flag R shows that the OK record was
    // found.
    EXPECT_EQ(RuralUrbanOf(*found), "Rural");
    EXPECT_EQ(RuralUrbanOf(*FindCountyRecord("TX", "COUNTY 1")), "Urban");
    EXPECT_FALSE(FindCountyRecord("TX", "NOWHERE"));

    // The message already comes at 300 counties, not just past it, and the list then holds
    // kCountySlots items for both counts.
    for (int count : {300, 301}) {
        gCBSA.clear();
        AddCounties("CA", count);
        ScriptedMessageBoxes boxes;
        boxes.expect("CBSA's overflowed, please call Kestrelon Systems, LLC.");
        EXPECT_EQ(CountyItems("CA")->size(), kCountySlots) << count;
    }
}

TEST_F(S1ListsTest, TypedFirstLetterCompletes) {
    // Either case of the first letter completes the word; a letter that starts neither word gives
    // no value.
    EXPECT_EQ(CompleteYesNo("n"), "No");
    EXPECT_EQ(CompleteYesNo("Y"), "Yes");
    EXPECT_FALSE(CompleteYesNo("x"));
    EXPECT_EQ(CompleteRuralUrban("r"), "Rural");
    EXPECT_EQ(CompleteRuralUrban("U"), "Urban");
    EXPECT_FALSE(CompleteRuralUrban("t"));
}

} // namespace
