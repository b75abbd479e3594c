#pragma once
// What a widget paints as text, read back from its painting: each run of characters with the
// rectangle it takes and the clip it was painted within. A check of what a user sees reads
// this rather than laying the text out again by a rule of its own, which would agree with a
// grid that paints by the same rule whether or not the user sees the text whole.

#include <QList>
#include <QModelIndex>
#include <QRectF>
#include <QString>
#include <optional>

class DataGrid;
class QWidget;

namespace wintest {

struct PaintedRun {
    QString text;
    QRectF rect;                // where the characters are painted, in the widget's pixels
    std::optional<QRectF> clip; // what the painting was clipped to, when it was
};

// The runs of text the widget paints within the region (in its own coordinates).
QList<PaintedRun> PaintedRuns(QWidget* widget, const QRect& region);

// Whether the grid shows a cell's whole text: the runs it paints in the cell (scrolled into
// view) read the cell's text, blanks at line breaks aside, and lie within the cell and within
// their clip. When not, `why` says what was painted.
bool ShowsWholeText(DataGrid* grid, const QModelIndex& index, QString* why = nullptr);

} // namespace wintest
