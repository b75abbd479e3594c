#pragma once
// The program's own connection to its X server, as the toolkit opened it.

#include <xcb/xcb.h>

// None unless the program runs on the xcb platform (offscreen may name a server too).
xcb_connection_t* XConnection();
