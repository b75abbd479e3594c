#include "platform/qt/window_focus.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Only the xcb platform speaks to an X server of its own (offscreen may name one too).
xcb_connection_t* XConnection() {
    if (!qGuiApp || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The server's input focus; its reply comes after every event the server sent before.
xcb_window_t XInputFocus(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t window = focus ? focus->focus : XCB_NONE;
    std::free(focus);
    return window;
}

} // namespace

bool HoldsWindowSystemFocus(const QWidget* window) {
    if (!window || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
        return false;
    xcb_connection_t* connection = XConnection();
    return connection && XInputFocus(connection) == static_cast<xcb_window_t>(window->winId());
}

void AwaitWindowSystem() {
    if (xcb_connection_t* connection = XConnection())
        XInputFocus(connection);
}
