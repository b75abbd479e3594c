/*
 * Asks an X server whether a window manager owns the screen and whether windows get mapped. The
 * checks that take a display name open their own connection and close it on each path. Ownership
 * is to be asked first: on a server without a manager the probe is mapped by the server itself, so
 * the mapping check alone proves nothing.
 */
#include "tests/support/window_manager_ready.h"

#include "tests/support/hang_bound.h"

#include <cstdlib>
#include <unistd.h>
#include <xcb/xcb.h>

namespace testsupport {

bool WindowManagerHoldsScreen(xcb_connection_t* connection) {
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 5, "WM_S0"), nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool held = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return held;
}

bool WindowManagerRunning(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool running =
        !xcb_connection_has_error(connection) && WindowManagerHoldsScreen(connection);
    // xcb_connect returns an object even when it fails, and that one has to be disconnected as
    // well.
    xcb_disconnect(connection);
    return running;
}

bool WindowManagerMapsAWindow(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    bool mapped = false;
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Only the inner loop advances the time: each probe gets up to 40 polls of 25 ms, then a new
    // window is tried.
    for (int waited = 0; !mapped && waited < testsupport::kHangBoundMs;) {
        const xcb_window_t probe = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                          &mask);
        xcb_map_window(connection, probe);
        xcb_flush(connection);
        for (int tried = 0; !mapped && tried < 1000; tried += 25, waited += 25) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                // The top bit marks events sent by another client, so it is masked off before
                // comparing.
                mapped = mapped || (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
            }
            if (!mapped)
                usleep(25000);
        }
        xcb_destroy_window(connection, probe);
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
    return mapped;
}

} // namespace testsupport
