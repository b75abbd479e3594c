#include "platform/grid/grid_delegate.h"

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui_services.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

// A text column takes no more characters than its size: the editor refuses, with a beep, what
// is typed or pasted beyond it, rather than the row's write refusing the whole entry later.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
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

// The style wraps a cell's text at word ends only, and cuts a word wider than the cell. Such a
// word (an e-mail address) is broken where the width ends instead: a zero-width space, which
// shows nothing, marks each break in the text the style lays out. `width` is the text's room.
QString BreakLongWords(const QString& text, const QFont& font, int width) {
    if (width <= 0 || QFontMetrics(font).horizontalAdvance(text) <= width)
        return text;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<int> breaks;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const int start = line.textStart();
        if (start > 0 && !text.at(start - 1).isSpace())
            breaks.prepend(start);
    }
    layout.endLayout();
    QString broken = text;
    for (const int at : breaks)
        broken.insert(at, QChar(0x200B));
    return broken;
}

} // namespace

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!grid_->Model().ShownColumn(index.column()).wordWrap) {
        option->features &= ~QStyleOptionViewItem::WrapText;
        return;
    }
    option->features |= QStyleOptionViewItem::WrapText;
    const QWidget* view = option->widget ? option->widget : grid_;
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    option->text = BreakLongWords(option->text, option->font, option->rect.width() - 2 * margin);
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
