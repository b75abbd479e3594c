#include "platform/qt/typed_ahead_keys.h"

#include "platform/qt/window_focus.h"
#include "platform/ui_services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <qpa/qwindowsysteminterface.h>
#include <utility>
#include <vector>

namespace {

struct TypedKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat;
    ushort count;
    // The window system's time of the key (X11: the server's time it was typed at).
    ulong timestamp;
    QPointer<QWindow> sentTo;
};

std::function<bool()> gKeeping;
std::deque<TypedKey> gKeys;
// The event spin a kept key is being given at; -1 when none is.
int gGivingSpin = -1;

// The window a closed box or dialog returns to, as a window manager hands the focus on.
QWindow* ShownWindowOf(QWindow* window) {
    while (window && !window->isVisible())
        window = window->transientParent();
    return window;
}

QWindow* WindowTakingKeys(const TypedKey& typed) {
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (window && window->window()->windowHandle())
        return window->window()->windowHandle();
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    // Without a window manager none may be active once a box has gone.
    return ShownWindowOf(typed.sentTo);
}

} // namespace

bool DropKeptKeyPresses() {
    std::vector<int> dropped;
    std::deque<TypedKey> kept;
    for (TypedKey& typed : gKeys) {
        if (typed.type == QEvent::KeyPress) {
            dropped.push_back(typed.key);
            continue;
        }
        const auto press = std::find(dropped.begin(), dropped.end(), typed.key);
        if (press != dropped.end()) {
            dropped.erase(press);
            continue;
        }
        kept.push_back(std::move(typed));
    }
    const bool any = gKeys.size() != kept.size();
    gKeys = std::move(kept);
    return any;
}

void SetTypedAheadKeeping(std::function<bool()> keeping) {
    gKeeping = std::move(keeping);
}

bool KeepingTypedAhead() {
    return gKeeping && gKeeping();
}

void KeepTypedAheadKey(const QKeyEvent& key, QWindow* sentTo) {
    gKeys.push_back({key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                     static_cast<ushort>(key.count()), key.timestamp(), ShownWindowOf(sentTo)});
}

bool AnyKeyTypedAhead() {
    return !gKeys.empty();
}

void GiveFirstTypedAheadKey() {
    if (gKeys.empty())
        return;
    const TypedKey typed = std::move(gKeys.front());
    gKeys.pop_front();
    QWindow* window = WindowTakingKeys(typed);
    if (!window) {
        if (typed.type == QEvent::KeyPress)
            Beep();
        return;
    }
    const QScopedValueRollback giving(gGivingSpin, EventSpinDepth());
    // The window system's own entry for a key, with the time it was typed: the shortcut map
    // and the menu bar see it before the focus widget, as they see a key typed now.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, typed.timestamp, typed.type, typed.key, typed.modifiers, typed.text,
        typed.autoRepeat, typed.count);
}

bool IsTypedAheadKeyBeingGiven() {
    return gGivingSpin == EventSpinDepth();
}

void KeepInputReadSoFar() {
    if (KeepingTypedAhead())
        QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
}
