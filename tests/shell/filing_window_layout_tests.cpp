// The certification and copy windows' geometry as plain numbers: no window is made.

#include "shell/filing_window_layout.h"

#include <gtest/gtest.h>

namespace {

// Snap minimums in the cases are outer sizes, while control positions follow from the inner ones.
// The callers keep the outer size 120 wider and 525 taller than the inner one.
FormSizes Sizes(double outerWidth, double outerHeight, double innerWidth, double innerHeight,
                bool minimized = false) {
    FormSizes sizes;
    sizes.outerWidth = outerWidth;
    sizes.outerHeight = outerHeight;
    sizes.innerWidth = innerWidth;
    sizes.innerHeight = innerHeight;
    sizes.minimized = minimized;
    return sizes;
}

TEST(CertificationLayout, StacksTheControlsFromTheBottomAndGivesTheStatementTheRest) {
    const CertificationLayout layout = LayoutCertificationForm(Sizes(7665, 7815, 7545, 7290));
    // The positions below are expected only of a pass that neither skips nor snaps, so the test
    // stops here otherwise.
    ASSERT_FALSE(layout.skip || layout.snapWidth || layout.snapHeight);
    // Three boxes and four gaps of 119 share the inner width: 7545 - 476 = 7069, a third of it is
    // 2356.33, rounded to 2356. The lefts then step by 2356 + 119 = 2475.
    EXPECT_EQ(layout.boxWidth, 2356);
    EXPECT_EQ(layout.boxLefts[0], 119);
    EXPECT_EQ(layout.boxLefts[1], 2594);
    EXPECT_EQ(layout.boxLefts[2], 5069);
    EXPECT_EQ(layout.cancelTop, 6688);
    EXPECT_EQ(layout.manuallyTop, 6086);
    EXPECT_EQ(layout.acceptTop, 5484);
    EXPECT_EQ(layout.signTop, 4644);
    EXPECT_EQ(layout.captionTop, 4273);
    EXPECT_EQ(layout.boxTop, 3830);
    // What remains above the boxes, less a gap of 119 above and below: 3830 - 238 = 3592.
    EXPECT_EQ(layout.statementHeight, 3592);
    EXPECT_EQ(layout.statementWidth, 7307);
    EXPECT_EQ(layout.acceptNoteWidth, 7545 - 2737 - 119);
    EXPECT_EQ(layout.manuallyNoteWidth, 7545 - 2856 - 119);
    // (8000 - 476) / 3 = 2508 exactly; (7546 - 476) / 3 = 2356.67 rounds up.
    EXPECT_EQ(LayoutCertificationForm(Sizes(8120, 7815, 8000, 7290)).boxWidth, 2508);
    EXPECT_EQ(LayoutCertificationForm(Sizes(7666, 7815, 7546, 7290)).boxWidth, 2357);
}

TEST(CertificationLayout, SnapsBackToTheMinimumWidthFirstThenHeightAndLeavesMinimizedAlone) {
    struct Case {
        FormSizes sizes;
        std::optional<int> width;
        std::optional<int> height;
        bool skip;
    };
    // 7000 by 5000 is below both minimums, yet only the width is asked for; the height follows
    // once the width is 7620. At 7620 by 6000, the minimum itself, nothing is asked.
    const Case cases[] = {
        {Sizes(7000, 5000, 6880, 4475), 7620, std::nullopt, false}, // width first, one a pass
        {Sizes(7620, 5000, 7500, 4475), std::nullopt, 6000, false},
        {Sizes(7620, 6000, 7500, 5475), std::nullopt, std::nullopt, false},
        {Sizes(3000, 2000, 2880, 1475, true), std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const CertificationLayout layout = LayoutCertificationForm(c.sizes);
        EXPECT_EQ(layout.snapWidth, c.width) << c.sizes.outerWidth << "x" << c.sizes.outerHeight;
        EXPECT_EQ(layout.snapHeight, c.height) << c.sizes.outerWidth << "x" << c.sizes.outerHeight;
        EXPECT_EQ(layout.skip, c.skip);
    }
}

TEST(CopyWindowLayout, RaisesWidthAndHeightToTheMinimumTogether) {
    struct Case {
        FormSizes sizes;
        std::optional<int> width;
        std::optional<int> height;
    };
    // One pass corrects both sizes here, and only a side below its minimum: 2999 becomes 3000,
    // while 2000 and 3000 stand. A minimized window gets no snap, however small.
    const Case cases[] = {
        {Sizes(1500, 2500, 1380, 1975), 2000, 3000},
        {Sizes(1500, 3000, 1380, 2475), 2000, std::nullopt},
        {Sizes(2000, 2999, 1880, 2474), std::nullopt, 3000},
        {Sizes(2000, 3000, 1880, 2475), std::nullopt, std::nullopt},
        {Sizes(1500, 2500, 1380, 1975, true), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const OuterSizeSnap snap = CopyFormSizeSnap(c.sizes);
        EXPECT_EQ(snap.width, c.width) << c.sizes.outerWidth << "x" << c.sizes.outerHeight;
        EXPECT_EQ(snap.height, c.height) << c.sizes.outerWidth << "x" << c.sizes.outerHeight;
    }
}

} // namespace
