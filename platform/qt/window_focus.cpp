#include "platform/qt/window_focus.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

bool HoldsWindowSystemFocus(const QWidget* window) {
    // Only the xcb platform speaks to an X server of its own (offscreen may name one too).
    if (!qGuiApp || QGuiApplication::platformName() != u"xcb" || !window || !window->isWindow() ||
        !window->testAttribute(Qt::WA_WState_Created))
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool held = focus && focus->focus == static_cast<xcb_window_t>(window->winId());
    std::free(focus);
    return held;
}
