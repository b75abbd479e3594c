#include "platform/qt/x_connection.h"

#include <QGuiApplication>

xcb_connection_t* XConnection() {
    if (!qGuiApp || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
