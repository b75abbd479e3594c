#include "platform/grid/grid_delegate.h"

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui_services.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

// A text column takes no more characters than its size: the editor refuses, with a beep, what
// is typed or pasted beyond it, rather than the row's write refusing the whole entry later.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (grid_->foreColor_.isValid()) {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, grid_->foreColor_);
        editor->setPalette(palette);
    }
    if (const int size = TextColumnSize(index); size > 0) {
        editor->setMaxLength(size);
        connect(editor, &QLineEdit::inputRejected, editor, [] { Beep(); });
    }
    grid_->editorCreated(editor, index);
    return editor;
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    grid_->entryCommitted(editor, model->setData(index, text, Qt::EditRole));
}

int GridDelegate::TextColumnSize(const QModelIndex& index) const {
    const DataControl* dat = grid_->DataSource();
    if (!dat || index.column() >= grid_->Model().ShownColumnCount())
        return 0;
    const std::optional<FieldDef> field =
        dat->FieldDefinition(grid_->Model().ShownColumn(index.column()).field);
    return field && field->type == DaoType::Text ? field->size : 0;
}

// The editor's key or focus event commits the entry and closes the editor, moving on with
// Tab or an arrow key: what the commit asks to run after it (a reload) waits for the move.
// The arrow keys and F2 go to the grid first.
bool GridDelegate::eventFilter(QObject* editor, QEvent* event) {
    const DataGrid::AfterCommitHold hold(grid_);
    if (event->type() == QEvent::KeyPress &&
        (grid_->OpenCellList(static_cast<QKeyEvent*>(event)) ||
         grid_->editorKeyPressed(editor, static_cast<QKeyEvent*>(event))))
        return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}

namespace {

// Where the line from `start` ends: the longest part of the paragraph (up to `end`) that is no
// wider than `width`, ended after a blank where a whole word fits, else where the width ends
// (at least one character a line).
int LineEnd(const QString& text, int start, int end, const QFontMetricsF& metrics, qreal width) {
    const auto fits = [&](int at) {
        int last = at;
        while (last > start && text.at(last - 1).isSpace())
            --last;
        return metrics.horizontalAdvance(text.mid(start, last - start)) <= width;
    };
    if (fits(end))
        return end;
    int longest = start + 1;
    for (int shortest = longest, widest = end - 1; shortest <= widest;) {
        const int middle = (shortest + widest) / 2;
        if (fits(middle)) {
            longest = middle;
            shortest = middle + 1;
        } else {
            widest = middle - 1;
        }
    }
    if (text.at(longest).isSpace())
        return longest + 1;
    for (int at = longest; at > start + 1; --at)
        if (text.at(at - 1).isSpace())
            return at;
    return longest;
}

// The style wraps a cell's text at word ends only, cuts a word wider than the cell and ends
// a line it measures wider than its room with "...". So the text is broken into lines here, each
// measured to fit the room (at blanks, and within a word wider than the room where the room
// ends), and a line separator ends each: the style paints these lines as they are. `width`
// is the text's room.
QString BreakIntoLines(const QString& text, const QFont& font, int width) {
    const QFontMetricsF metrics(font);
    if (width <= 0 || metrics.horizontalAdvance(text) <= width)
        return text;
    QString broken;
    int start = 0;
    while (start < text.size()) {
        int end = start;
        while (end < text.size() && text.at(end) != u'\n' && text.at(end) != QChar::LineSeparator)
            ++end;
        for (int from = start; from < end;) {
            const int to = LineEnd(text, from, end, metrics, width);
            broken += text.mid(from, to - from);
            if (to < end)
                broken += QChar(QChar::LineSeparator);
            from = to;
        }
        if (end < text.size())
            broken += text.at(end);
        start = end + 1;
    }
    return broken;
}

} // namespace

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (grid_->foreColor_.isValid())
        option->palette.setColor(QPalette::Text, grid_->foreColor_);
    if (!grid_->Model().ShownColumn(index.column()).wordWrap) {
        option->features &= ~QStyleOptionViewItem::WrapText;
        return;
    }
    option->features |= QStyleOptionViewItem::WrapText;
    const QWidget* view = option->widget ? option->widget : grid_;
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    option->text = BreakIntoLines(option->text, option->font, option->rect.width() - 2 * margin);
}

QStyleOptionViewItem GridDelegate::besideButton(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    QStyleOptionViewItem beside(option);
    beside.rect.setWidth(std::max(0, beside.rect.width() - grid_->CellButtonRoom(index)));
    return beside;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, besideButton(option, index), index);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, besideButton(option, index), index);
}
