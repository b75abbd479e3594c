// Row heights: the grid's row height, and rows grown to their word-wrapped text.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_delegate.h"
#include "platform/grid/grid_geometry.h"
#include "platform/grid/text_lines.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

// What the height of a word-wrapped cell depends on: the style and font it is laid out in,
// the cell's width and the row height it starts from, and the cell's text and alignment.
struct WrappedCellKey {
    const QStyle* style = nullptr;
    QString font;
    int width = 0;
    int rowHeight = 0;
    int alignment = 0;
    QString text;
    bool operator==(const WrappedCellKey&) const = default;
};

size_t qHash(const WrappedCellKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.style, key.font, key.width, key.rowHeight, key.alignment, key.text);
}

// Laying out a wrapped text is by far the dearest step of showing a grid. The heights found
// are kept for every grid of the program, so that a reload with the same texts, or a window
// opened again on them, lays none of them out anew. Bounded: emptied when full.
QHash<WrappedCellKey, int>& WrappedCellHeights() {
    static QHash<WrappedCellKey, int> heights;
    return heights;
}
constexpr qsizetype kMaxWrappedCellHeights = 20000;

} // namespace

void DataGrid::SetRowHeight(int twips) {
    const int pixels = std::max(1, TwipsToPixels(twips));
    rowHeightTwips_ = twips;
    // The header gives every row the height anew, the rows grown to their text too, and
    // the fit grows them back: with the height it has, only the fit runs (it changes no row
    // that has its height already).
    if (verticalHeader()->defaultSectionSize() != pixels) {
        const QScopedValueRollback<bool> layout(applyingLayout_, true);
        verticalHeader()->setDefaultSectionSize(pixels);
    }
    placeCellButton();
    scheduleRowFit();
}

void DataGrid::scheduleRowFit() {
    if (rowFitPending_)
        return;
    rowFitPending_ = true;
    QMetaObject::invokeMethod(this, &DataGrid::fitRowsToWrappedText, Qt::QueuedConnection);
}

// A row is as high as the grid's row height, or higher where a word-wrapped cell needs more
// lines for its text in the grid's font, so that no description is cut.
void DataGrid::fitRowsToWrappedText() {
    if (!rowFitPending_)
        return;
    rowFitPending_ = false;
    QList<int> wrapped;
    for (int col = 0; col < ColumnCount(); ++col)
        if (Column(col).visible && Column(col).wordWrap)
            wrapped.append(col);
    QHeaderView* rows = verticalHeader();
    const QScopedValueRollback<bool> layout(applyingLayout_, true);
    // The font's key is dear to make: once a fit, not once a row.
    const QString fontKey = wrapped.isEmpty() ? QString() : font().key();
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (isRowHidden(row))
            continue;
        const int height =
            std::max(rows->defaultSectionSize(), wrappedTextHeight(row, wrapped, fontKey));
        if (rows->sectionSize(row) != height)
            rows->resizeSection(row, height);
    }
    placeCellButton();
}

int DataGrid::FittedRowsHeight() {
    fitRowsToWrappedText();
    int pixels = 0;
    for (int row = 0; row < model_->rowCount(); ++row)
        if (!isRowHidden(row))
            pixels += rowHeight(row);
    return PixelsToTwips(pixels);
}

int DataGrid::LongestWordWidth(int col, int atMostTwips) const {
    const DataControl* source = DataSource();
    const int field = Column(col).field;
    if (!source || field < 0)
        return 0;
    const QFontMetricsF metrics(font());
    const auto measure = [&](QStringView part) {
        return metrics.horizontalAdvance(part.toString());
    };
    // The style's text margin on either side, and the grid line the cell gives up.
    const int cellExtra = 2 * GridDelegate::TextMargin(this) + (showGrid() ? 1 : 0);
    const int widestRoom = TwipsToPixels(atMostTwips) - cellExtra;
    const int lines = GridDelegate::ShownLinesAtMost(this, font());
    qreal widest = 0;
    // From the data control's rows: inside a column layout the grid still shows the old one.
    for (int row = 0; row < source->RecordCount(); ++row) {
        const FieldValue value = source->StoredValue(row, field);
        QString text = value.isNull() ? QString() : value.toDisplayText();
        // Of a long text, only the words a row can show in the widest column.
        if (text.size() > kLongestLine)
            text.truncate(BreakIntoLines(text, measure, widestRoom, lines).end);
        qsizetype start = 0;
        for (qsizetype at = 0; at <= text.size(); ++at)
            if (at == text.size() || text.at(at).isSpace()) {
                if (at > start)
                    widest = std::max(widest, measure(QStringView(text).mid(start, at - start)));
                start = at + 1;
            }
    }
    if (widest == 0)
        return 0;
    return std::min(atMostTwips, PixelsToTwips(static_cast<int>(std::ceil(widest)) + cellExtra));
}

// The height the style gives the row's wrapped cells, each laid out in its column's width
// as it is painted (a grid line takes one pixel of the cell); `fontKey` is the grid font's key.
int DataGrid::wrappedTextHeight(int row, const QList<int>& columns, const QString& fontKey) const {
    if (columns.isEmpty())
        return 0;
    const int gridLine = showGrid() ? 1 : 0;
    WrappedCellKey key;
    key.style = style();
    key.font = fontKey;
    key.rowHeight = verticalHeader()->defaultSectionSize() - gridLine;
    QHash<WrappedCellKey, int>& known = WrappedCellHeights();
    int height = 0;
    for (int col : columns) {
        const QModelIndex index = model_->index(row, col);
        key.width = columnWidth(col) - gridLine;
        key.alignment = model_->data(index, Qt::TextAlignmentRole).toInt();
        key.text = model_->data(index, Qt::DisplayRole).toString();
        auto found = known.constFind(key);
        if (found == known.constEnd()) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = QRect(0, 0, key.width, key.rowHeight);
            if (known.size() >= kMaxWrappedCellHeights)
                known.clear();
            found =
                known.insert(key, itemDelegateForIndex(index)->sizeHint(option, index).height());
        }
        height = std::max(height, *found + gridLine);
    }
    return height;
}

void DataGrid::forgetWrappedTextHeights() {
    WrappedCellHeights().clear();
}

// The height as set, while the rows still have the size it gave them.
int DataGrid::RowHeight() const {
    const int pixels = verticalHeader()->defaultSectionSize();
    return TwipsToPixels(rowHeightTwips_) == pixels ? rowHeightTwips_ : PixelsToTwips(pixels);
}

void DataGrid::onRowResized(int, int, int newSize) {
    if (applyingLayout_)
        return;
    // Every row has the one height: the row the user sized sets it for all.
    SetRowHeight(PixelsToTwips(newSize));
    bool cancel = false;
    if (Events().RowResize)
        Events().RowResize(cancel);
}
