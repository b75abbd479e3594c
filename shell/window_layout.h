#pragma once
// Geometry of the worksheet windows, in twips (1/1440 inch; one screen pixel is 15 twips):
// the largest usable window size, the top edge and height of a new window fitted to its
// grid, its width from its columns, the arrangement of grid and button bar on every resize
// with the windows' minimum sizes, and the word-wrapped column headings. Plain functions
// of numbers and texts; the windows read their sizes, call these and apply the results.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The largest usable outer width and height of a window; 0 until the first worksheet
// window of the run measured them, then kept for the rest of the run.
extern double gMaxFormWidth;
extern double gMaxFormHeight;

constexpr int kButtonBarHeight = 375;
// Between a window's grid and what stands below it; between the buttons of a button bar.
constexpr int kGridBelowGap = 160;
constexpr int kButtonGap = 120;
constexpr int kMinGridRowHeight = 230;
constexpr int kMinFormHeight = 1210;
constexpr int kEditFormMinWidth = 7620;
constexpr int kViewFormMinWidth = 6810;

// Rounded to the nearest whole number, halves to the even neighbour.
int RoundTwips(double twips);

// The usable size from a maximized window's outer size; a bordered window gives up 75
// twips each way.
struct FormSize {
    double width = 0;
    double height = 0;
};
FormSize MaximizedFormSize(double outerWidth, double outerHeight, bool bordered);

// A window counts as an edit window when its name contains "edit" in any case.
bool IsEditFormName(const QString& windowName);

// The top edge and height of a new window: below the main window's top (700 twips for an
// edit window, 1100 for a view window), tall enough for its rows (at least four rows of the
// row height; rows grown to wrapped text count whole) and never past the bottom of the
// usable screen. Where four rows would not fit below that top, the
// window opens higher.
struct GridFit {
    double mainTop = 0; // the main window's top edge
    bool editWindow = false;
    double outerHeight = 0; // the window's, before it is moved
    double gridHeight = 0;
    int headLines = 1;
    double rowHeight = 0;
    double rowsHeight = 0; // all rows, as the grid gives them their heights
    double maxFormHeight = 0;
};
struct VerticalPlace {
    int top = 0;
    int height = 0;
};
VerticalPlace FitFormToGrid(const GridFit& fit);

// The width a new window asks for: its visible columns (each counted once per split that
// shows it), 42 twips per split beyond the first and 1000 twips of margins, at most the
// usable width.
double RequestedFormWidth(const QList<double>& visibleColumnWidths, int splitCount,
                          double maxFormWidth);
// The left edge that centres a window of that width in the usable width, never below 0.
double CenteredFormLeft(double maxFormWidth, double width);

enum class FormKind { View, Edit };

// The window's present sizes, as a resize hands them to the layout.
struct FormSizes {
    FormKind kind = FormKind::View;
    double outerWidth = 0;
    double outerHeight = 0;
    double innerWidth = 0;
    double innerHeight = 0;
    double barHeight = 0;
    // Widths of the picture buttons at the bar's edges; none when the window has no
    // command button there (its margins stay at 240 twips).
    std::optional<double> previousWidth;
    double nextWidth = 0;
    bool minimized = false;
};
struct ButtonPlace {
    int left = 0;
    int width = 0;
};
// What every window's resize does first: nothing when minimized, else snap the window back
// to its minimum width, or else its minimum height (one per pass: the resize that causes
// lays it out again).
struct FormSnap {
    bool skip = false;
    std::optional<int> snapWidth;
    std::optional<int> snapHeight;
};
// True when the window is not laid out this time: snap says why.
bool SnapToMinimumSize(const FormSizes& sizes, int minimumWidth, int minimumHeight, FormSnap& snap);
// What a resize of a worksheet window does: the snap, or else place the grid and the
// buttons.
struct FormLayout : FormSnap {
    double gridHeight = 0;
    QList<ButtonPlace> middleButtons; // left to right
    std::optional<int> previousLeft;  // placed only when the edge buttons count
    std::optional<int> nextLeft;
};
int MinimumFormWidth(FormKind kind, std::optional<double> previousWidth);
FormLayout LayoutWorksheetForm(const FormSizes& sizes);
// The grid's height in a laid-out worksheet window of this inside height: what is left above
// the button bar. Below zero for a window too low for its bar (which the layout snaps taller).
double WorksheetGridHeight(double innerHeight, double barHeight);

// A column heading: the heading text word-wrapped to the column's width and centred line
// by line (blanks after each line in a right-aligned column, before it otherwise), empty
// lines on top up to the header's line count less one, then the column number. Every line
// ends with a carriage return. measure gives a text's width in twips in the grid's font.
struct HeadingCell {
    QString text;
    QString number;
    double columnWidth = 0;
    bool rightAligned = false;
    int headLines = 1;
};
using TextWidthTwips = std::function<double(const QString&)>;
QString BuildColumnCaption(const HeadingCell& heading, const TextWidthTwips& measure);
