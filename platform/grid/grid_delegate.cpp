#include "platform/grid/grid_delegate.h"

#include "platform/grid/data_grid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    grid_->editorCreated(editor, index);
    return editor;
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    grid_->entryCommitted(editor, model->setData(index, text, Qt::EditRole));
}

// The editor's key or focus event commits the entry and closes the editor, moving on with
// Tab or an arrow key: what the commit asks to run after it (a reload) waits for the move.
// The arrow keys and F2 go to the grid first.
bool GridDelegate::eventFilter(QObject* editor, QEvent* event) {
    const DataGrid::AfterCommitHold hold(grid_);
    if (event->type() == QEvent::KeyPress &&
        grid_->editorKeyPressed(editor, static_cast<QKeyEvent*>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (grid_->Model().ShownColumn(index.column()).wordWrap)
        option->features |= QStyleOptionViewItem::WrapText;
    else
        option->features &= ~QStyleOptionViewItem::WrapText;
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
