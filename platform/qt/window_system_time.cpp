#include "platform/qt/window_system_time.h"

#include "platform/qt/x_connection.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// A connection of its own to the program's X server, with an unmapped window of its own: the
// server stamps a change of that window's property with its time and tells this connection
// alone, so that the toolkit's connection and its reader never see the exchange.
class ServerClock {
public:
    ServerClock() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            return;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        if (!screen)
            return;
        window_ = xcb_generate_id(connection_);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        property_ = InternAtom(connection_, "_CORVALE_SERVER_TIME");
    }
    ~ServerClock() { xcb_disconnect(connection_); }
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    std::optional<uint32_t> Now() {
        if (property_ == XCB_ATOM_NONE || xcb_connection_has_error(connection_))
            return std::nullopt;
        // Appending nothing changes no value, yet the server reports the change, with its time.
        xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, property_, XCB_ATOM_STRING,
                            8, 0, nullptr);
        xcb_flush(connection_);
        // The server answers at once: the wait is for its reply, as for any request's.
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
            const XReply<xcb_generic_event_t> owned(event, &std::free);
            if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (notify->window == window_ && notify->atom == property_)
                return notify->time;
        }
        return std::nullopt;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
};

} // namespace

bool CanAskWindowSystemTime() {
    return XConnection() != nullptr;
}

std::optional<uint32_t> WindowSystemTimeNow() {
    // The program's own server: the toolkit's connection was opened to the same display.
    if (!CanAskWindowSystemTime())
        return std::nullopt;
    static ServerClock clock;
    return clock.Now();
}

namespace {
uint32_t gLastUserInputTime = 0;
} // namespace

uint32_t LastUserInputTime() {
    return gLastUserInputTime;
}

void NoteUserInputTime(uint32_t time) {
    if (gLastUserInputTime == 0 || CameBefore(gLastUserInputTime, time))
        gLastUserInputTime = time;
}
