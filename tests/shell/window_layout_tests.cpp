// Worksheet window geometry and column headings, as plain numbers: no window is made.

#include "shell/window_layout.h"

#include <gtest/gtest.h>

namespace {

// A font of fixed pitch: every character 60 twips wide, so a blank is 60 twips.
double FixedPitch(const QString& text) {
    // Width grows only with length, so expected wraps can be worked out by hand and do not depend
    // on the fonts installed: "Salaries" is 8 x 60 = 480 twips.
    return 60.0 * text.size();
}

// One heading and the exact caption it must become, with every line, the number's included, ended
// by a carriage return.
struct CaptionCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores, as GoogleTest demands.
    const char* name;
    QString text;
    QString number;
    double width;
    // Puts the padding blanks after the text instead of before it.
    bool rightAligned;
    // A caption with fewer lines than this is filled up with empty lines at the top; one with more
    // keeps them all.
    int headLines;
    QString expected;
};

class ColumnCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ColumnCaption, WrapsCentresAndPads) {
    const CaptionCase& c = GetParam();
    // Compares the whole string, so a lost blank or a missing final carriage return fails too.
    EXPECT_EQ(
        BuildColumnCaption({c.text, c.number, c.width, c.rightAligned, c.headLines}, &FixedPitch),
        c.expected);
}

// In a 1300-twip column a line holds less than 1095 twips (1290 less 3.25 blanks).
INSTANTIATE_TEST_SUITE_P(
    Headings, ColumnCaption,
    ::testing::Values(
        CaptionCase{"BreaksAfterTheHyphenAndSkipsTheBlank", "Reclass- ifications", "4", 1300, false,
                    3, "    Reclass-\r   ifications\r        4\r"},
        CaptionCase{"ShortHeadingGetsAnEmptyLineAbove", "Salaries", "1", 1300, false, 3,
                    "\r    Salaries\r        1\r"},
        CaptionCase{"RightAlignedPadsAfter", "Salaries", "1", 1300, true, 3,
                    "\rSalaries    \r1        \r"},
        // Two lines in a two-line header: no empty line, more lines than the header shows.
        CaptionCase{"LongHeadingGetsNoEmptyLines", "Trial Balance", "", 700, false, 2,
                    " Trial\rBalance\r   \r"},
        CaptionCase{"NulAndOuterBlanksAreDropped",
                    QStringLiteral("  Line\0#  ").replace(QChar(u'#'), QChar(u'\0')), "", 1300,
                    false, 1, "      Line\r        \r"},
        // Not even one character fits: an empty line per pass, and the loop still ends.
        CaptionCase{"TooNarrowColumnEnds", "Ab", "", 200, false, 1, "\r\r\r\r"}),
    [](const ::testing::TestParamInfo<CaptionCase>& param) { return param.param.name; });

// "Net Expenses" measures 12 x 60 = 720 twips: too wide for a 700-twip column, but under the 1095
// that a 1300-twip column allows.
TEST(ColumnCaption, NarrowingWrapsAndWideningJoins) {
    const auto caption = [](double width) {
        return BuildColumnCaption({"Net Expenses", "7", width, false, 1}, &FixedPitch);
    };
    // Two lines of text and one for the number.
    EXPECT_EQ(caption(700).count(u'\r'), 3);
    EXPECT_EQ(caption(1300).count(u'\r'), 2);
}

// An empty optional means that the layout must ask for no change in that direction, so each case
// also checks that the other dimension is left alone.
struct LayoutCase {
    const char* name;
    FormSizes sizes;
    std::optional<int> snapWidth;
    std::optional<int> snapHeight;
};

class FormMinimum : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FormMinimum, SnapsBack) {
    const LayoutCase& c = GetParam();
    const FormLayout layout = LayoutWorksheetForm(c.sizes);
    EXPECT_EQ(layout.snapWidth, c.snapWidth);
    EXPECT_EQ(layout.snapHeight, c.snapHeight);
    // A form that must first return to its minimum size gets no button positions in the same pass.
    EXPECT_TRUE(layout.middleButtons.isEmpty());
}

// Builds a form without borders: inner and outer sizes are equal, so the expected figures follow
// straight from the arguments. An empty `previous` stands for a form without edge buttons.
FormSizes Sizes(FormKind kind, double width, double height, std::optional<double> previous) {
    FormSizes sizes;
    sizes.kind = kind;
    sizes.outerWidth = sizes.innerWidth = width;
    sizes.outerHeight = sizes.innerHeight = height;
    sizes.barHeight = kButtonBarHeight;
    sizes.previousWidth = previous;
    // This width is a plain number, so missing edge buttons give 0 here; only previousWidth can
    // tell that they are absent.
    sizes.nextWidth = previous.value_or(0);
    return sizes;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FormMinimum,
    ::testing::Values(
        LayoutCase{"EditWithEdgeButtons", Sizes(FormKind::Edit, 8000, 5000, 495), 8610, {}},
        LayoutCase{"ViewWithEdgeButtons", Sizes(FormKind::View, 7700, 5000, 495), 7800, {}},
        LayoutCase{"EditWithoutEdgeButtons", Sizes(FormKind::Edit, 7000, 5000, {}), 7620, {}},
        LayoutCase{"ViewWithoutEdgeButtons", Sizes(FormKind::View, 6000, 5000, {}), 6810, {}},
        LayoutCase{"TooLow", Sizes(FormKind::View, 9000, 1000, 495), {}, 1210}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return param.param.name; });

TEST(FormLayout, EditButtonsSpanBetweenTheEdgeButtons) {
    const FormLayout layout = LayoutWorksheetForm(Sizes(FormKind::Edit, 12000, 6000, 495));
    EXPECT_EQ(layout.gridHeight, 6000 - 375 - 160);
    EXPECT_EQ(layout.previousLeft, 0);
    EXPECT_EQ(layout.nextLeft, 12000 - 495);
    // (12000 - 480 - 990 - 480) / 5 = 2010 twips each, 120 apart, from 495 + 240.
    ASSERT_EQ(layout.middleButtons.size(), 5);
    // The step of 2130 is one button and one gap, 2010 + 120.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(layout.middleButtons[k].left, 735 + 2130 * k);
        EXPECT_EQ(layout.middleButtons[k].width, 2010);
    }
    // The last button ends at 9255 + 2010 = 11265, which leaves the same 240 margin on the right
    // as on the left.
    EXPECT_EQ(layout.middleButtons[4].left + 2010, 12000 - 495 - 240);
}

TEST(FormLayout, WithoutEdgeButtonsKeepsTheMarginAndLeavesThemAlone) {
    const FormLayout layout = LayoutWorksheetForm(Sizes(FormKind::View, 9000, 3000, {}));
    // Tests for an empty optional, not for zero: a left edge of 0 would count as true and fail.
    EXPECT_FALSE(layout.previousLeft);
    EXPECT_FALSE(layout.nextLeft);
    ASSERT_EQ(layout.middleButtons.size(), 4);
    EXPECT_EQ(layout.middleButtons[0].left, 240);
    // Two margins of 240 and three gaps of 120 leave 8160 twips, or 2040 for each of the four
    // buttons.
    EXPECT_EQ(layout.middleButtons[0].width, (9000 - 480 - 360) / 4);
}

// At 100 x 100 the form is far below the minimum, so the minimized state has to be decided before
// any snapping.
TEST(FormLayout, MinimizedIsNotLaidOut) {
    FormSizes sizes = Sizes(FormKind::Edit, 100, 100, 495);
    sizes.minimized = true;
    const FormLayout layout = LayoutWorksheetForm(sizes);
    EXPECT_TRUE(layout.skip);
    EXPECT_FALSE(layout.snapWidth);
}

// The parts outside the grid take 3000 - 2000 = 1000 twips, and no row is wrapped until a test
// adds to rowsHeight.
GridFit Fit(bool edit, int rows, double mainTop) {
    GridFit fit;
    fit.mainTop = mainTop;
    fit.editWindow = edit;
    fit.outerHeight = 3000;
    fit.gridHeight = 2000;
    fit.headLines = 3;
    fit.rowHeight = 255;
    fit.rowsHeight = rows * fit.rowHeight;
    fit.maxFormHeight = 12000;
    return fit;
}

TEST(FitFormToGrid, HoldsFourRowsAtLeastAndStopsAtTheScreenBottom) {
    // Fixed part: 3000 - 2000 + 250 + 3 x 255 = 2015 twips.
    EXPECT_EQ(FitFormToGrid(Fit(true, 0, 300)).height, 4 * 255 + 2015);
    EXPECT_EQ(FitFormToGrid(Fit(true, 10, 300)).height, 10 * 255 + 2015);
    // 500 rows would need 129515 twips; the window opens at 1000, so 11000 remain.
    EXPECT_EQ(FitFormToGrid(Fit(true, 500, 300)).height, 12000 - 1000);
    // Ten rows, two of them grown to three lines of wrapped text: every row shows.
    GridFit wrapped = Fit(true, 10, 300);
    // Adds two extra lines for each of two rows. The row count stays at 10, so the height must
    // come from the summed row heights.
    wrapped.rowsHeight += 2 * 2 * 255;
    EXPECT_EQ(FitFormToGrid(wrapped).height, 14 * 255 + 2015);
}

TEST(FitFormToGrid, OpensHigherWhenFourRowsWouldNotFitBelowTheMainWindow) {
    // The main window low on the screen: four rows (3035 twips) need the window at 8965.
    const VerticalPlace low = FitFormToGrid(Fit(true, 10, 10000));
    // 12000 - 3035 = 8965. The window moves up only far enough for four rows, although ten would
    // need 4565 twips.
    EXPECT_EQ(low.top, 12000 - (4 * 255 + 2015));
    EXPECT_EQ(low.height, 4 * 255 + 2015);
    // A screen lower than four rows: the whole usable height.
    GridFit tiny = Fit(false, 10, 500);
    // 2000 is less than the 3035 for four rows, so the top would come out at -1035 if it were not
    // held at 0.
    tiny.maxFormHeight = 2000;
    EXPECT_EQ(FitFormToGrid(tiny).top, 0);
    EXPECT_EQ(FitFormToGrid(tiny).height, 2000);
}

TEST(FitFormToGrid, OpensBelowTheMainWindowsTop) {
    EXPECT_EQ(FitFormToGrid(Fit(true, 0, 300)).top, 1000);
    EXPECT_EQ(FitFormToGrid(Fit(false, 0, 300)).top, 1400);
    // A main window above the screen's edge counts as being at 0: the view window keeps its offset
    // of 1100, as in 1400 - 300.
    EXPECT_EQ(FitFormToGrid(Fit(false, 0, -450)).top, 1100);
    // The capitals matter here: an edit window must be recognised however its name is cased.
    EXPECT_TRUE(IsEditFormName(QStringLiteral("frmEDITA")));
    EXPECT_FALSE(IsEditFormName(QStringLiteral("frmViewA")));
}

TEST(FormWidth, FromTheColumnsAtMostTheScreenAndCentred) {
    // These widths add up to 13900 twips.
    const QList<double> columnsOfA{650, 650, 3500, 1300, 1300, 1300, 1300, 1300, 1300, 1300};
    EXPECT_EQ(RequestedFormWidth(columnsOfA, 1, 20000), 13900 + 200 + 800);
    EXPECT_EQ(RequestedFormWidth(columnsOfA, 2, 20000), 13900 + 42 + 200 + 800);
    EXPECT_EQ(RequestedFormWidth(columnsOfA, 1, 12000), 12000);
    EXPECT_EQ(CenteredFormLeft(20000, 14900), 2550);
    // Centring would give (12000 - 12600) / 2 = -300, so a form wider than the screen starts at
    // its left edge.
    EXPECT_EQ(CenteredFormLeft(12000, 12600), 0);
}

// The border costs 75 twips in each direction; a form without one gets the full width.
TEST(MaximizedSize, BorderedWindowGivesUpItsBorder) {
    const FormSize bordered = MaximizedFormSize(19200, 14000, true);
    EXPECT_EQ(bordered.width, 19125);
    EXPECT_EQ(bordered.height, 13925);
    EXPECT_EQ(MaximizedFormSize(19200, 14000, false).width, 19200);
}

} // namespace
