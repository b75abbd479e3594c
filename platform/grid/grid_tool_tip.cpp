// The tool tip of a cell: its whole text, where the cell cuts it (a text longer than a screen
// shows, as far as a screen shows).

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
    constexpr qsizetype kLongestToolTip = 4096;
    QToolTip::showText(event->globalPos(), CutText(text, kLongestToolTip), view->viewport(),
                       option.rect);
    return true;
}

bool GridDelegate::isTextCut(const QStyleOptionViewItem& cell, const QModelIndex& index) const {
    const QStyleOptionViewItem option = besideButton(cell, index);
    const QSize needed = sizeHint(option, index);
    if (!grid_->Column(index.column()).wordWrap)
        return needed.width() > option.rect.width();
    // Broken only as far as a row shows, the text may go on past its last line.
    return needed.height() > option.rect.height() ||
           shownLines(option, index.data(Qt::DisplayRole).toString()).cut;
}
