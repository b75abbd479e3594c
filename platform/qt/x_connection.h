#pragma once
// The program's own connection to its X server, as the toolkit opened it.

#include <xcb/xcb.h>

// None unless the program runs on the xcb platform (offscreen may name a server too).
xcb_connection_t* XConnection();

#include <cstdlib>
#include <memory>

// A reply of the X server, freed as xcb asks.
template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atom of this name on the connection's server (made if new); none if the server fails.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);
