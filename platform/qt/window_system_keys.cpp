#include "platform/qt/window_system_keys.h"

#include "platform/qt/keys_typed_before_box.h"
#include "platform/qt/window_focus.h"
#include "platform/qt/window_system_time.h"
#include "platform/qt/x_connection.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <xcb/xcb.h>

namespace {

// The program's window that an X window id names, while it exists.
QWindow* ProgramWindowOf(xcb_window_t id) {
    const QWindowList windows = QGuiApplication::allWindows();
    const auto found = std::find_if(windows.begin(), windows.end(), [&](const QWindow* window) {
        return window->handle() && static_cast<xcb_window_t>(window->winId()) == id;
    });
    return found == windows.end() ? nullptr : *found;
}

QWindow* ShownHandleOf(const QWidget* widget) {
    QWindow* handle = widget ? widget->window()->windowHandle() : nullptr;
    return handle && handle->handle() && handle->isVisible() ? handle : nullptr;
}

// The window that has the keyboard; with none (the keyboard is between windows as one closes,
// or went nowhere, as without a window manager), the box or dialog on top, the active window,
// else any shown window of the program: there the input gate keeps the key while work runs.
QWindow* WindowTakingKeys() {
    if (QWindow* focus = QGuiApplication::focusWindow(); focus && focus->handle())
        return focus;
    if (QWindow* modal = ShownHandleOf(QApplication::activeModalWidget()))
        return modal;
    if (QWindow* active = ShownHandleOf(QApplication::activeWindow()))
        return active;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (!IsPopupWindow(window))
            if (QWindow* shown = ShownHandleOf(window))
                return shown;
    return nullptr;
}

// Whether the box or dialog on top blocks this window: it is none of the dialog's own windows
// (itself, a window opened from it, a popup).
bool IsBlocked(const QWindow* window) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !window)
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [&](const QWidget* widget) {
        return widget->windowHandle() == window;
    });
    if (found == windows.end() || IsPopupWindow(*found))
        return false;
    for (const QWidget* widget = *found; widget; widget = widget->parentWidget())
        if (widget->window() == modal)
            return false;
    return true;
}

// The keys held for a dialog that has not got the keyboard yet, and how many of those sent
// again have not come back: until they have, the keys typed after them follow them.
std::deque<xcb_key_press_event_t> gHeld;
int gOnTheirWay = 0;

void SendHeldKeysTo(QWindow* window) {
    xcb_connection_t* connection = XConnection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    for (xcb_key_press_event_t key : gHeld) {
        key.event = id;
        // Sent with no event mask, it goes to the window's own client: this program.
        xcb_send_event(connection, 0, id, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&key));
        ++gOnTheirWay;
    }
    gHeld.clear();
    xcb_flush(connection);
}

// The keyboard has moved: the held keys go to the window that has it, unless that is blocked
// too.
void SendHeldKeys() {
    QWindow* focus = QGuiApplication::focusWindow();
    if (!gHeld.empty() && focus && focus->handle() && !IsBlocked(focus))
        SendHeldKeysTo(focus);
}

class KeysFromTheWindowSystem : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto* key = static_cast<xcb_key_press_event_t*>(message);
        const uint8_t type = key->response_type & ~0x80;
        // Sent by a program (the high bit): no time the user typed it at. The program's own,
        // sent again, come back this way.
        const bool sent = key->response_type & 0x80;
        if (type == XCB_BUTTON_PRESS && !sent)
            NoteUserInputTime(static_cast<xcb_button_press_event_t*>(message)->time);
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        if (!sent)
            NoteUserInputTime(key->time);
        if (sent && gOnTheirWay > 0) {
            --gOnTheirWay;
            return false;
        }
        if (!sent && DropsKeyTypedBeforeBox(key->time, type == XCB_KEY_PRESS))
            return true;
        QWindow* sentTo = ProgramWindowOf(key->event);
        if (!sentTo) {
            sentTo = WindowTakingKeys();
            if (sentTo)
                key->event = static_cast<xcb_window_t>(sentTo->winId());
        }
        // The toolkit gives a key to the window its connection last saw take the keyboard,
        // else to the window the key was sent to; the first can lag behind the program's focus
        // window as the keyboard moves, so the key is held when either is blocked.
        QWindow* target = QGuiApplication::focusWindow();
        if (!target)
            target = sentTo;
        if (gHeld.empty() && gOnTheirWay == 0 && !IsBlocked(target) && !IsBlocked(sentTo))
            return false;
        gHeld.push_back(*key);
        gHeld.back().response_type = type;
        // Once the keyboard is where it can take them, the held keys go there behind those on
        // their way.
        if (target && target->handle() && !IsBlocked(target))
            SendHeldKeysTo(target);
        return true;
    }
};

} // namespace

void TakeKeysFromTheWindowSystem() {
    static KeysFromTheWindowSystem filter;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || !qGuiApp)
        return;
    application->installNativeEventFilter(&filter);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, SendHeldKeys);
}
