/*
 * Hands out the toolkit's X connection and turns atom names into atoms, keeping each atom the
 * server gives so that later calls for it need no round trip.
 */
#include "platform/qt/x_connection.h"

#include <QGuiApplication>
#include <cstring>
#include <map>
#include <string>
#include <utility>

xcb_connection_t* XConnection() {
    if (!qGuiApp || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    // An atom stays what it is while the server runs: each name is asked once per connection.
    static std::map<std::pair<xcb_connection_t*, std::string>, xcb_atom_t> known;
    // The connection is part of the key because an atom is a number of one server: the same name
    // may have another number elsewhere.
    const auto key = std::make_pair(connection, std::string(name));
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    const XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    // A failure is not remembered, so the next call with this name asks the server again.
    if (!reply)
        return XCB_ATOM_NONE;
    known.emplace(key, reply->atom);
    return reply->atom;
}
