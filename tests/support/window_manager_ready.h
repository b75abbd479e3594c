#pragma once
// Whether a window manager started on an X display is ready for the tests' windows. Owning
// the WM_S0 selection comes early in a manager's start: a window mapped before its event loop
// runs may stay unmapped for good (seen under load with openbox), so the tests wait until the
// manager has mapped a window of their own.

#include <string>

struct xcb_connection_t;

namespace testsupport {

// Whether a window manager holds the screen: it owns the WM_S0 selection (ICCCM).
bool WindowManagerRunning(const std::string& display);
// The same, asked on a connection of the caller's.
bool WindowManagerHoldsScreen(xcb_connection_t* connection);

// Whether the window manager maps a window that asks to be mapped. A probe that gets no
// answer within a second is given up and another one tried, until the hang bound.
bool WindowManagerMapsAWindow(const std::string& display);

} // namespace testsupport
