#include "shell/results_window_layout.h"

#include <algorithm>

namespace {

constexpr double kGridBelowGap = 160;
constexpr double kMessageRightMargin = 265;
constexpr double kTwipsPerCharacter = 90;
constexpr int kButtonCount = 3;
constexpr int kButtonEdge = 120;
constexpr int kButtonGap = 120;

} // namespace

int ResultsMessageWidth(double innerWidth, double messageLeft) {
    return std::max(RoundTwips(innerWidth - messageLeft - kMessageRightMargin),
                    kResultsMinMessageWidth);
}

int ResultsRowHeight(double messageWidth, int maxMessageLength, int maxLineBreaks) {
    const int perLine = std::max(1, RoundTwips(messageWidth / kTwipsPerCharacter));
    const int lines = std::max(maxMessageLength / perLine + 1, maxLineBreaks + 1);
    return std::clamp(lines, 1, kResultsMaxRowLines) * kMinGridRowHeight;
}

ResultsFormLayout LayoutResultsForm(const FormSizes& sizes, bool showNote) {
    ResultsFormLayout layout;
    if (sizes.minimized) {
        layout.skip = true;
        return layout;
    }
    if (sizes.outerWidth < kViewFormMinWidth) {
        layout.snapWidth = kViewFormMinWidth;
        return layout;
    }
    if (sizes.outerHeight < kMinFormHeight) {
        layout.snapHeight = kMinFormHeight;
        return layout;
    }
    const double note = showNote ? kResultsNoteHeight : 0;
    layout.gridHeight =
        std::max(0, RoundTwips(sizes.innerHeight - sizes.barHeight - kGridBelowGap - note));
    layout.noteTop = layout.gridHeight + kResultsNoteGap;
    const int width = RoundTwips((sizes.innerWidth - 4 * kButtonEdge) / kButtonCount);
    for (int k = 0; k < kButtonCount; ++k)
        layout.buttons.append({kButtonEdge + k * (width + kButtonGap), width});
    return layout;
}
