// The Edit Check Results window's geometry as plain numbers: no window is made.

#include "shell/results_window_layout.h"

#include <gtest/gtest.h>

namespace {

struct RowCase {
    double messageWidth;
    int maxLength;
    int maxBreaks;
    int expected;
};

TEST(ResultsRowHeight, FitsTheLongestMessageAndItsLineBreaks) {
    const RowCase cases[] = {
        {2700, 60, 0, 690},           // 30 characters a line: 3 lines
        {2700, 0, 0, 230},            // an empty table
        {2700, 29, 0, 230},           //
        {2700, 30, 0, 460},           // a full line starts the next
        {2700, 10, 3, 920},           // three carriage returns: 4 lines
        {2745, 60, 0, 690},           // 30.5 characters round to 30 (halves to even)
        {2835, 60, 0, 460},           // 31.5 round to 32
        {2700, 100000, 0, 142 * 230}, // capped: the height stays within 16 bits
        {2700, 0, 500, 142 * 230},
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(ResultsRowHeight(c.messageWidth, c.maxLength, c.maxBreaks), c.expected)
            << c.messageWidth << " " << c.maxLength << " " << c.maxBreaks;
}

TEST(ResultsMessageWidth, TakesTheRestButNeverLessThan2700) {
    EXPECT_EQ(ResultsMessageWidth(8000, 2400), 5335);
    EXPECT_EQ(ResultsMessageWidth(5000, 2400), 2700);
    // Level and Code widened past the window: the grid scrolls, the column keeps 2700.
    EXPECT_EQ(ResultsMessageWidth(7800, 9000), 2700);
}

FormSizes Sizes(double outerWidth, double outerHeight) {
    FormSizes sizes;
    sizes.outerWidth = outerWidth;
    sizes.outerHeight = outerHeight;
    sizes.innerWidth = outerWidth - 120;
    sizes.innerHeight = outerHeight - 500;
    sizes.barHeight = 420;
    return sizes;
}

TEST(LayoutResultsForm, SnapsBackToTheMinimumSize) {
    const ResultsFormLayout narrow = LayoutResultsForm(Sizes(6795, 800), false);
    EXPECT_EQ(narrow.snapWidth, 6810);
    EXPECT_FALSE(narrow.snapHeight); // the width first; the height at the next resize
    const ResultsFormLayout low = LayoutResultsForm(Sizes(6810, 1200), false);
    EXPECT_FALSE(low.snapWidth);
    EXPECT_EQ(low.snapHeight, 1210);
    FormSizes minimized = Sizes(100, 100);
    minimized.minimized = true;
    EXPECT_TRUE(LayoutResultsForm(minimized, false).skip);
}

TEST(LayoutResultsForm, GridGivesRoomToTheNoteAndButtonsShareTheBar) {
    const ResultsFormLayout clean = LayoutResultsForm(Sizes(7920, 4790), false);
    EXPECT_FALSE(clean.snapWidth || clean.snapHeight || clean.skip);
    EXPECT_EQ(clean.gridHeight, 4290 - 420 - 160);
    const ResultsFormLayout noted = LayoutResultsForm(Sizes(7920, 4790), true);
    EXPECT_EQ(noted.gridHeight, 4290 - 420 - 160 - 375);
    EXPECT_EQ(noted.noteTop, noted.gridHeight + 20);
    // (7800 - 480) / 3 = 2440 each, 120 apart and from the edges.
    ASSERT_EQ(clean.buttons.size(), 3);
    EXPECT_EQ(clean.buttons[0].left, 120);
    EXPECT_EQ(clean.buttons[1].left, 2440 + 240);
    EXPECT_EQ(clean.buttons[2].left, 2 * 2440 + 360);
    EXPECT_EQ(clean.buttons[2].width, 2440);
}

} // namespace
