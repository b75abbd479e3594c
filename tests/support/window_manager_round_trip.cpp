#include "tests/support/window_manager_round_trip.h"
#include "tests/support/hang_bound.h"
#include "tests/support/window_on_screen.h"
#include "tests/support/x_steps.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace wintest {

namespace {

// Notes the window manager's answer: the frame extents property set on the asking window.
class FrameExtentsCatcher : public QAbstractNativeEventFilter {
public:
    FrameExtentsCatcher(xcb_window_t window, xcb_atom_t property)
        : window_(window), property_(property) {}
    bool came = false;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == window_ && change->atom == property_)
            came = true;
        return false;
    }

private:
    xcb_window_t window_;
    xcb_atom_t property_;
};

bool WindowManagerHoldsTheScreen(xcb_connection_t* connection) {
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, XAtom(connection, "WM_S0")), nullptr);
    const bool held = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return held;
}

} // namespace

bool WaitForWindowManager() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        ADD_FAILURE() << "not on the xcb platform";
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    if (!WindowManagerHoldsTheScreen(connection))
        return WaitForXQueue();
    // Never shown, so the manager answers for it as for a window about to be mapped. Its X
    // window hears of its own property changes, as every window of the program does.
    static QWidget* const asker = [] {
        auto* window = new QWidget;
        window->setObjectName(QStringLiteral("windowManagerRoundTrip"));
        window->winId();
        return window;
    }();
    const auto window = static_cast<xcb_window_t>(asker->winId());
    FrameExtentsCatcher catcher(window, XAtom(connection, "_NET_FRAME_EXTENTS"));
    QCoreApplication::instance()->installNativeEventFilter(&catcher);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = XAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    const QDeadlineTimer deadline(testsupport::kHangBoundMs);
    while (!catcher.came && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::instance()->removeNativeEventFilter(&catcher);
    if (!catcher.came) {
        ADD_FAILURE() << "the window manager did not answer a request for frame extents";
        return false;
    }
    // What the manager did before it answered has reached the windows; what they posted
    // themselves on it runs now.
    return WaitForXQueue();
}

} // namespace wintest
