#pragma once
// Pop-up pick lists: a window's hidden menu of items, shown at the mouse pointer and
// answered before the call returns. Items keep their slot when hidden, so an item's index
// is the same whatever is shown (the county list fills and hides up to 300 slots).

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

struct PopupMenuItem {
    QString caption;
    bool visible = true;
};

struct PopupMenu {
    QString caption;
    std::vector<PopupMenuItem> items;

    static PopupMenu FromCaptions(const QString& caption, const QStringList& captions);
    int Count() const { return static_cast<int>(items.size()); }
};

// Shows the menu's visible items at the pointer, modally; the index of the item chosen,
// or -1 when the menu was dismissed (or has no visible item).
int ShowPopupMenu(const PopupMenu& menu, QWidget* parent);

// Tests answer the menus themselves: the handler gets the menu and returns the index.
using PopupMenuHandler = std::function<int(const PopupMenu&)>;
PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler);
