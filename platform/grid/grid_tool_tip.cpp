// The tool tip of a cell: its whole text, where the cell cuts it.

#include "platform/grid/data_grid.h"
#include "platform/grid/grid_delegate.h"

#include <QHelpEvent>
#include <QToolTip>

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || !isTextCut(option, index)) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}

bool GridDelegate::isTextCut(const QStyleOptionViewItem& cell, const QModelIndex& index) const {
    const QStyleOptionViewItem option = besideButton(cell, index);
    const QSize needed = sizeHint(option, index);
    return grid_->Column(index.column()).wordWrap ? needed.height() > option.rect.height()
                                                  : needed.width() > option.rect.width();
}
