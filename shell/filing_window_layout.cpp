/*
 * Works out window geometry from numbers alone and touches no window. The certification layout is
 * stacked upward from the bottom edge, each top derived from the one below it, so the order of the
 * assignments matters. The copy window only gets its minimum sizes.
 */
#include "shell/filing_window_layout.h"

#include <algorithm>

CertificationLayout LayoutCertificationForm(const FormSizes& sizes, int signHeight) {
    CertificationLayout layout;
    if (SnapToMinimumSize(sizes, kCertMinWidth, kCertMinHeight, layout))
        return layout;
    const double m = kCertMargin;
    const double g = kCertMargin;
    const double width = sizes.innerWidth;
    const double height = sizes.innerHeight;
    layout.statementWidth = RoundTwips(width - 2 * m);
    // Four margins surround three boxes: an inner width of 7545 leaves 7069, so each box is 2356
    // wide and they start at 119, 2594 and 5069.
    layout.boxWidth = RoundTwips((width - 4 * m) / 3);
    for (int i = 0; i < 3; ++i)
        layout.boxLefts[i] = RoundTwips((i + 1) * m + i * layout.boxWidth);
    layout.cancelTop = RoundTwips(height - g - kCertButtonHeight);
    layout.manuallyTop = layout.cancelTop - kCertMargin - kCertButtonHeight;
    layout.acceptTop = layout.manuallyTop - kCertMargin - kCertButtonHeight;
    layout.acceptNoteWidth = RoundTwips(width - kCertAcceptNoteLeft - g);
    layout.manuallyNoteWidth = RoundTwips(width - kCertManuallyNoteLeft - g);
    layout.signHeight = std::max(signHeight, kCertSignHeight);
    layout.signTop = layout.acceptTop - kCertMargin - layout.signHeight;
    layout.captionTop = layout.signTop - kCertMargin - kCertCaptionHeight;
    layout.boxTop = layout.captionTop - kCertMargin - kCertBoxHeight;
    // Takes what is left, less a margin above and below: at the design height of 7290 boxTop is
    // 3830 and this is 3592.
    layout.statementHeight = layout.boxTop - 2 * kCertMargin;
    return layout;
}

OuterSizeSnap CopyFormSizeSnap(const FormSizes& sizes) {
    OuterSizeSnap snap;
    if (sizes.minimized)
        return snap;
    // Each dimension is judged alone: 1500 by 5000 sets width to 2000 and leaves height unset.
    if (sizes.outerWidth < kCopyMinWidth)
        snap.width = kCopyMinWidth;
    if (sizes.outerHeight < kCopyMinHeight)
        snap.height = kCopyMinHeight;
    return snap;
}
