/*
 * Shows the visible items of a PopupMenu as a modal menu and returns the index chosen, or matches
 * an answer's text to an item without showing anything. ShowPopupMenu hands the menu to the
 * installed handler if there is one; otherwise it fills a PickListMenu whose actions carry the
 * item's index as data and its caption as a property, which the key handling searches.
 */
#include "platform/grid/popup_menu.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <utility>

namespace {
PopupMenuHandler& Handler() {
    static PopupMenuHandler handler;
    return handler;
}

// The item's code: its caption up to the first blank ("1" of "1 - Owned").
QString CaptionCode(const QString& caption) {
    return caption.trimmed().section(u' ', 0, 0);
}

// The caption's words after its code and a dash ("Yes" of "Y - Yes").
QString CaptionWords(const QString& caption) {
    const QString trimmed = caption.trimmed();
    // Only the first " - " splits, so later dashes stay in the words. A caption without one gives
    // an empty string, which matches nothing, as PopupMenuAnswer turns blank answers away
    // beforehand.
    const qsizetype dash = trimmed.indexOf(QLatin1String(" - "));
    return dash < 0 ? QString() : trimmed.mid(dash + 3).trimmed();
}

// A letter or digit typed chooses the item it begins, or steps through the items that begin
// with it; the other keys work as in any menu.
class PickListMenu : public QMenu {
public:
    PickListMenu(const PopupMenu& menu, QWidget* parent) : QMenu(menu.caption, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Shift and the keypad flag are masked out so that a capital or a keypad digit still
        // counts as typed; with Ctrl or Alt the key goes to QMenu.
        const Qt::KeyboardModifiers modifiers =
            event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const QString typed = event->text();
        if (modifiers != Qt::NoModifier || typed.size() != 1 || !typed.at(0).isLetterOrNumber()) {
            QMenu::keyPressEvent(event);
            return;
        }
        QList<QAction*> beginning;
        for (QAction* action : actions())
            if (action->isVisible() && action->property(kCaption).toString().trimmed().startsWith(
                                           typed, Qt::CaseInsensitive))
                beginning << action;
        if (beginning.isEmpty()) {
            event->accept();
            return;
        }
        // indexOf gives -1 when the active item is not among the matches, so the step lands on the
        // first; with three matches, 2 wraps round to 0.
        const qsizetype at = beginning.indexOf(activeAction());
        setActiveAction(beginning.at((at + 1) % beginning.size()));
        if (beginning.size() == 1) {
            // QMenu takes the Return press as its own choosing key, so the item made active above
            // is triggered and exec returns it.
            QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QMenu::keyPressEvent(&choose);
        }
        event->accept();
    }

public:
    static constexpr const char* kCaption = "pickListCaption";
};

// Under the cell, or above it where the screen has no room below.
QPoint BesideCell(const QRect& cell, const QSize& size) {
    const QScreen* screen = QGuiApplication::screenAt(cell.center());
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // Above is taken only if the whole menu fits there. With room from 0 to 1079, a cell from 1040
    // to 1060 and a menu 200 high, 1261 passes 1079 and the menu opens at 840.
    if (room.isValid() && cell.bottom() + 1 + size.height() > room.bottom() &&
        cell.top() - size.height() >= room.top())
        return {cell.left(), cell.top() - size.height()};
    return cell.bottomLeft() + QPoint(0, 1);
}
} // namespace

PopupMenu PopupMenu::FromCaptions(const QString& caption, const QStringList& captions) {
    PopupMenu menu{caption, {}};
    for (const QString& item : captions)
        menu.items.push_back({item, true});
    return menu;
}

int PopupMenuAnswer(const PopupMenu& menu, const QString& answer) {
    const QString wanted = answer.trimmed();
    if (wanted.isEmpty())
        return -1;
    const std::function<QString(const QString&)> readings[] = {
        [](const QString& caption) { return caption.trimmed(); },
        CaptionCode,
        CaptionWords,
        [&](const QString& caption) {
            return wanted.size() == 1 ? caption.trimmed().left(1) : QString();
        },
    };
    // The readings form the outer loop, so a stronger reading of a later item wins over a weaker
    // one of an earlier: for "A - B" and "B - C" the answer "B" gives 1, by code, before any words
    // are compared.
    for (const auto& reading : readings)
        for (int i = 0; i < menu.Count(); ++i)
            if (menu.items[i].visible &&
                reading(menu.items[i].caption).compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

int ShowPopupMenu(const PopupMenu& menu, QWidget* parent, std::optional<QRect> cell) {
    if (Handler())
        return Handler()(menu);
    PickListMenu popup(menu, parent);
    QAction* answer = nullptr;
    for (int i = 0; i < menu.Count(); ++i) {
        if (!menu.items[i].visible)
            continue;
        // A '&' of a caption is shown as it stands, not taken as a key mark.
        QString shown = menu.items[i].caption;
        QAction* action = popup.addAction(shown.replace(u'&', QLatin1String("&&")));
        // The index counts hidden items too: with item 0 hidden, the first action shown answers 1.
        action->setData(i);
        action->setProperty(PickListMenu::kCaption, menu.items[i].caption);
        if (i == menu.current) {
            action->setCheckable(true);
            action->setChecked(true);
            answer = action;
        }
    }
    if (popup.isEmpty())
        return -1;
    if (answer)
        popup.setActiveAction(answer);
    const QPoint at = cell ? BesideCell(*cell, popup.sizeHint()) : QCursor::pos();
    const QAction* chosen = popup.exec(at);
    return chosen ? chosen->data().toInt() : -1;
}
