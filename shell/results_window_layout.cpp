/*
 * Works out sizes and places for the results window purely from the numbers handed in, with no
 * state kept between calls. The opening size follows a chain: the outer width fixes the message
 * width, that fixes the height of a row, and the rows fix the outer height. LayoutResultsForm
 * serves a later resize and either asks for a snap or divides the inner height and width among
 * grid, note and buttons.
 */
#include "shell/results_window_layout.h"

#include <algorithm>

namespace {

constexpr double kMessageRightMargin = 265;
constexpr double kTwipsPerCharacter = 90;
constexpr int kButtonCount = 3;
constexpr int kButtonEdge = 120;

} // namespace

int ResultsMessageWidth(double innerWidth, double messageLeft) {
    return std::max(RoundTwips(innerWidth - messageLeft - kMessageRightMargin),
                    kResultsMinMessageWidth);
}

int ResultsRowHeight(double messageWidth, int maxMessageLength, int maxLineBreaks) {
    // At least one character a line, so the division below cannot be by zero; the narrowest
    // column, 2700 twips, gives 30.
    const int perLine = std::max(1, RoundTwips(messageWidth / kTwipsPerCharacter));
    // An exact fit counts one line more: 60 characters at 30 a line give 60 / 30 + 1 = 3.
    const int lines = std::max(maxMessageLength / perLine + 1, maxLineBreaks + 1);
    return std::clamp(lines, 1, kResultsMaxRowLines) * kMinGridRowHeight;
}

ResultsOpeningSize ResultsOpeningSizeFor(const ResultsOpeningFit& fit, int setupOuterHeight) {
    // One line holds a message when the column has room for one character more; one more
    // again absorbs the rounding of twips to whole pixels on the way.
    const double oneLine = fit.frameWidth + fit.messageLeft + kMessageRightMargin +
                           (fit.maxMessageLength + 2) * kTwipsPerCharacter;
    // std::clamp needs its upper bound no lower than its lower one, so a screen narrower than the
    // setup width yields the setup width.
    const double width = std::clamp(oneLine, static_cast<double>(kResultsFormSetupWidth),
                                    std::max(fit.usableWidth, 1.0 * kResultsFormSetupWidth));
    const int messageWidth = ResultsMessageWidth(width - fit.frameWidth, fit.messageLeft);
    const int rowHeight = ResultsRowHeight(messageWidth, fit.maxMessageLength, fit.maxLineBreaks);
    // With no findings, room for one row is still kept.
    const double height = fit.fixedHeight + kGridBelowGap + std::max(fit.rowCount, 1) * rowHeight;
    const double usableHeight = std::max(fit.usableHeight, 1.0 * setupOuterHeight);
    return {RoundTwips(width),
            RoundTwips(std::clamp(height, 1.0 * setupOuterHeight, usableHeight))};
}

ResultsFormLayout LayoutResultsForm(const FormSizes& sizes, bool showNote, int noteHeight) {
    ResultsFormLayout layout;
    // After a snap only the snap itself is filled in; the heights and the button list keep their
    // defaults.
    if (SnapToMinimumSize(sizes, kViewFormMinWidth, kMinFormHeight, layout))
        return layout;
    layout.noteHeight = std::max(noteHeight, kResultsNoteHeight);
    const double note = showNote ? layout.noteHeight : 0;
    layout.gridHeight =
        std::max(0, RoundTwips(WorksheetGridHeight(sizes.innerHeight, sizes.barHeight) - note));
    layout.noteTop = layout.gridHeight + kResultsNoteGap;
    const int width = RoundTwips((sizes.innerWidth - 4 * kButtonEdge) / kButtonCount);
    for (int k = 0; k < kButtonCount; ++k)
        layout.buttons.append({kButtonEdge + k * (width + kButtonGap), width});
    return layout;
}
