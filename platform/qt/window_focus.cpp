#include "platform/qt/window_focus.h"

#include "platform/qt/window_system_time.h"
#include "platform/qt/x_connection.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

namespace {

// The server's input focus; its reply comes after every event the server sent before.
xcb_window_t XInputFocus(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t window = focus ? focus->focus : XCB_NONE;
    std::free(focus);
    return window;
}

bool IsCreatedWindow(const QWidget* window) {
    return window && window->isWindow() && window->testAttribute(Qt::WA_WState_Created);
}

// Whether the window's property, a list of atoms (EWMH), holds the atom named.
bool AtomListHolds(xcb_connection_t* connection, xcb_window_t window, const char* property,
                   const char* name) {
    const XReply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window,
                                                InternAtom(connection, property), XCB_ATOM_ATOM, 0,
                                                1024),
                               nullptr),
        &std::free);
    const xcb_atom_t atom = InternAtom(connection, name);
    if (!list || list->format != 32 || atom == XCB_ATOM_NONE)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

// Whether a window manager that activates windows on request (EWMH) holds this root.
bool ManagerActivatesWindows(xcb_connection_t* connection, xcb_window_t root) {
    return AtomListHolds(connection, root, "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW");
}

// Whether the window is on the screen: only such a window can take the focus.
bool IsViewable(xcb_connection_t* connection, xcb_window_t id) {
    const XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id),
                                        nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

bool IsPopupWindow(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

bool HoldsWindowSystemFocus(const QWidget* window) {
    if (!IsCreatedWindow(window))
        return false;
    xcb_connection_t* connection = XConnection();
    return connection && XInputFocus(connection) == static_cast<xcb_window_t>(window->winId());
}

bool CanAskWindowSystemFocus() {
    return XConnection() != nullptr;
}

void RequestWindowSystemFocus(QWidget* window, FocusAskedBy askedBy) {
    if (!window || !window->isWindow())
        return;
    window->raise();
    xcb_connection_t* connection = XConnection();
    if (!connection || !IsCreatedWindow(window)) {
        window->activateWindow();
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const XReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!IsViewable(connection, id) || !geometry)
        return;
    const xcb_atom_t activeWindow = InternAtom(connection, "_NET_ACTIVE_WINDOW");
    if (activeWindow != XCB_ATOM_NONE && ManagerActivatesWindows(connection, geometry->root)) {
        // Source 1, an application's request, with the time of the user's last key or click;
        // source 2, a pager's, with no time: managers grant it without weighing it against
        // the time the user last typed elsewhere.
        const bool byProgram = askedBy == FocusAskedBy::Program;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = activeWindow;
        message.data.data32[0] = byProgram ? 1 : 2;
        message.data.data32[1] = byProgram ? LastUserInputTime() : XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else {
        // Bare, the server moves the focus itself; its own time is never earlier than the
        // last focus change, which would make it ignore the request.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    }
    xcb_flush(connection);
}

void TakeWindowSystemFocusAsItStands(QWidget* window) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return;
    // Where the toolkit's focus window is already this one only its widgets lost the
    // activation, and making it active asks nothing more; else as the toolkit's own platform
    // layer reports a focus event of the window system.
    if (QGuiApplication::focusWindow() == handle)
        QApplication::setActiveWindow(window);
    else
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            handle, Qt::ActiveWindowFocusReason);
}

bool DemandsAttention(const QWidget* window) {
    xcb_connection_t* connection = XConnection();
    return connection && IsCreatedWindow(window) &&
           AtomListHolds(connection, static_cast<xcb_window_t>(window->winId()), "_NET_WM_STATE",
                         "_NET_WM_STATE_DEMANDS_ATTENTION");
}

void PassWindowSystemFocus(const QWidget* from, QWidget* to) {
    xcb_connection_t* connection = XConnection();
    if (!connection || !IsCreatedWindow(from) || !IsCreatedWindow(to) || !to->isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(to->winId());
    if (XInputFocus(connection) != static_cast<xcb_window_t>(from->winId()) ||
        !IsViewable(connection, id))
        return;
    // The program's own windows take the focus as it moves between them: no manager is asked.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

namespace {

// The program's windows that held the keyboard, the latest first: a window manager hands the
// keyboard back to the one that held it last.
QList<QPointer<QWindow>>& FocusHistory() {
    static QList<QPointer<QWindow>> history;
    return history;
}

void NoteFocusWindow(QWindow* window) {
    QList<QPointer<QWindow>>& history = FocusHistory();
    history.removeIf([&](const QPointer<QWindow>& held) { return !held || held == window; });
    if (window)
        history.prepend(window);
}

void KeepFocusHistory() {
    static bool kept = false;
    if (kept || !qGuiApp)
        return;
    kept = true;
    NoteFocusWindow(QGuiApplication::focusWindow());
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, NoteFocusWindow);
}

QWidget* ShownWindowWithHandle(const QWindow* handle, const QWidget* except) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != except && window->windowHandle() == handle && window->isVisible() &&
            !IsPopupWindow(window))
            return window;
    return nullptr;
}

} // namespace

QWidget* WindowReturnedTo(const QWidget* hiding) {
    if (hiding->parentWidget())
        return hiding->parentWidget()->window();
    for (const QPointer<QWindow>& held : FocusHistory())
        if (QWidget* window = held ? ShownWindowWithHandle(held, hiding) : nullptr)
            return window;
    return nullptr;
}

void PassWindowSystemFocusAsItHides(QWidget* window) {
    KeepFocusHistory();
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || handle->property("corvale_passes_focus").toBool())
        return;
    handle->setProperty("corvale_passes_focus", true);
    // Emitted before the window is taken off the screen, while it still holds the keyboard.
    QObject::connect(handle, &QWindow::visibleChanged, window, [window](bool visible) {
        if (visible)
            return;
        if (QWidget* returnedTo = WindowReturnedTo(window))
            PassWindowSystemFocus(window, returnedTo);
    });
}
