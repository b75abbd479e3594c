// A cell's pick list: opened by its cell button or by a key, shown with the cell's present
// answer marked.

#include "platform/grid/data_grid.h"

#include <QKeyEvent>
#include <QToolButton>
#include <utility>

int DataGrid::ShowPopupMenu(const PopupMenu& menu) {
    PopupMenu shown = menu;
    if (shown.current < 0)
        shown.current = PopupMenuAnswer(shown, ColumnText(currentColumn_));
    return ::ShowPopupMenu(shown, this, std::exchange(listCell_, std::nullopt));
}

// The key clicks the cell's button, so that a list opened by key does what a click does.
bool DataGrid::OpenCellList(const QKeyEvent* key) {
    const bool altDown =
        key->key() == Qt::Key_Down && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    const QModelIndex cell = currentIndex();
    if (!altDown || !cell.isValid() || cell.column() >= Model().ShownColumnCount() ||
        !Model().ShownColumn(cell.column()).button)
        return false;
    scrollTo(cell);
    placeCellButton();
    if (cellButton_->isHidden())
        return false;
    const QRect rect = visualRect(cell);
    listCell_ = QRect(viewport()->mapToGlobal(rect.topLeft()), rect.size());
    cellButton_->click();
    listCell_.reset();
    return true;
}
