#pragma once
// Geometry of the Edit Check Results window, in twips, as plain functions of numbers: the
// grid above the note and the button bar, the Message column's width, the one row height
// that shows the longest message whole, and the three buttons sharing the bar. The window
// reads its sizes, calls these and applies the results (shell/window_layout.h holds the
// worksheet windows' geometry).

#include "shell/window_layout.h"

#include <QList>

// The outer width the window's setup gives it (not when maximised or minimised).
constexpr int kResultsFormSetupWidth = 7860;
// The note below the grid, when the last refresh found anything.
constexpr int kResultsNoteHeight = 375;
constexpr int kResultsNoteGap = 20;
// Widths of the Level and Code columns; the Message column never gets narrower than this.
constexpr int kResultsLevelWidth = 1400;
constexpr int kResultsCodeWidth = 700;
constexpr int kResultsMinMessageWidth = 2700;
// A row never grows past this many lines: their height must stay within 16 bits.
constexpr int kResultsMaxRowLines = 142;

// The Message column: the inner width less its left edge within the grid and 265, at least
// 2700.
int ResultsMessageWidth(double innerWidth, double messageLeft);
// Lines enough for the longest message at 90 twips a character (and for its carriage
// returns), at most 142, times 230.
int ResultsRowHeight(double messageWidth, int maxMessageLength, int maxLineBreaks);

// The snap (at least the view windows' minimum size), or else the controls' places.
struct ResultsFormLayout : FormSnap {
    int gridHeight = 0;
    int noteTop = 0;
    int noteHeight = 0;
    QList<ButtonPlace> buttons; // Build ECR, Print, Close
};
// What the opening size is made of, in twips: the frame's width, the Message column's left
// edge within the grid (row selectors, Level and Code), the outer height of frame, headings,
// note and button bar, the findings, and the usable screen.
struct ResultsOpeningFit {
    double frameWidth = 0;
    double messageLeft = 0;
    double fixedHeight = 0;
    int rowCount = 0;
    int maxMessageLength = 0;
    int maxLineBreaks = 0;
    double usableWidth = 0;
    double usableHeight = 0;
};
struct ResultsOpeningSize {
    int outerWidth = 0;
    int outerHeight = 0;
};
// The window opens wide enough for the longest message on one line and tall enough for
// every finding, never smaller than its setup size nor larger than the usable screen.
ResultsOpeningSize ResultsOpeningSizeFor(const ResultsOpeningFit& fit, int setupOuterHeight);

// The window's sizes as a resize hands them over (FormSizes; its kind and edge buttons are
// not used), and whether the note shows.
// The note is noteHeight tall (its lines in the font used), at least its design height.
ResultsFormLayout LayoutResultsForm(const FormSizes& sizes, bool showNote,
                                    int noteHeight = kResultsNoteHeight);
