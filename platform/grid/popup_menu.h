#pragma once
// Pop-up pick lists: a window's hidden menu of items, shown at the mouse pointer (or, opened
// by a key, under the cell it belongs to) and answered before the call returns. Items keep
// their slot when hidden, so an item's index is the same whatever is shown (the county list
// fills and hides up to 300 slots).
//
// The item of the cell's present answer is marked and active when the list opens; a letter
// or digit typed chooses the one item whose caption begins with it ("Y" on "Y - Yes") and
// steps through the items when several do ("A" on the states); Escape closes the list with
// nothing chosen.

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

struct PopupMenuItem {
    QString caption;
    bool visible = true;
};

struct PopupMenu {
    QString caption;
    std::vector<PopupMenuItem> items;
    int current = -1; // the item of the cell's present answer; -1: none

    static PopupMenu FromCaptions(const QString& caption, const QStringList& captions);
    int Count() const { return static_cast<int>(items.size()); }
};

// The visible item a cell's answer stands for, -1 when none: the item whose caption is the
// answer, else whose code is ("1" of "1 - Owned", "NE" of "NE Nebraska"), else whose words
// after the code are ("Yes" of "Y - Yes"), else whose first letter a one-letter answer is
// ("V" of "Vaccines"); letter case aside.
int PopupMenuAnswer(const PopupMenu& menu, const QString& answer);

// Shows the menu's visible items modally, at the pointer or, given a cell's rectangle (in
// screen coordinates), under the cell (above it where the screen ends); the index of the item
// chosen, or -1 when the menu was dismissed (or has no visible item).
int ShowPopupMenu(const PopupMenu& menu, QWidget* parent, std::optional<QRect> cell = std::nullopt);

// Tests answer the menus themselves: the handler gets the menu and returns the index.
using PopupMenuHandler = std::function<int(const PopupMenu&)>;
PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler);
