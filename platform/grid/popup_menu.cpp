#include "platform/grid/popup_menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <utility>

namespace {
PopupMenuHandler& Handler() {
    static PopupMenuHandler handler;
    return handler;
}
} // namespace

PopupMenu PopupMenu::FromCaptions(const QString& caption, const QStringList& captions) {
    PopupMenu menu{caption, {}};
    for (const QString& item : captions)
        menu.items.push_back({item, true});
    return menu;
}

PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

int ShowPopupMenu(const PopupMenu& menu, QWidget* parent) {
    if (Handler())
        return Handler()(menu);
    QMenu popup(menu.caption, parent);
    for (int i = 0; i < menu.Count(); ++i) {
        if (!menu.items[i].visible)
            continue;
        QAction* action = popup.addAction(menu.items[i].caption);
        action->setData(i);
    }
    if (popup.isEmpty())
        return -1;
    const QAction* chosen = popup.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : -1;
}
