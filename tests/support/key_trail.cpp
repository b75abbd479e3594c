/*
 * Notes key presses at two points on their way through the application: as raw xcb events, and as
 * QKeyEvents about to be delivered to an object. Both filters append to one list of lines, in the
 * order they run, and return false so that the keys go on unchanged. Streaming the trail prints
 * that list.
 */
#include "tests/support/key_trail.h"
#include "platform/qt/typed_ahead_keys.h"
#include "shell/command_runner.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace wintest {

QString NameOf(const QObject* object) {
    if (!object)
        return QStringLiteral("(none)");
    const QString name = object->objectName();
    return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
}

namespace {
QString WindowNamed(xcb_window_t id) {
    // Only windows that already have a platform handle are compared, since winId() would create
    // one for the others.
    for (const QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && static_cast<xcb_window_t>(window->winId()) == id)
            return NameOf(window);
    return QStringLiteral("gone window %1").arg(id);
}
} // namespace

KeyTrail::KeyTrail() {
    // Installed last, both filters see a key before the program's own.
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

KeyTrail::~KeyTrail() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyTrail::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // The top bit marks an event sent by a program, so it is masked off here: 0x02 and 0x82 both
    // count as key presses.
    if ((key->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    lines_ << QStringLiteral("X press %1 at %2 to %3%4")
                  .arg(key->detail)
                  .arg(key->time)
                  .arg(WindowNamed(key->event),
                       key->response_type & 0x80 ? QStringLiteral(", sent") : QString());
    return false;
}

bool KeyTrail::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Qt hands a key to the QWindow before the widget; the cast then gives null, and the line says
    // "in (none)".
    const QWidget* widget = qobject_cast<const QWidget*>(watched);
    // One arg() call fills in all the strings, so a "%1" in the typed text or a name is not taken
    // for a place marker.
    lines_ << QStringLiteral("%1 \"%2\" to %3 in %4%5%6; focus window %7, active %8")
                  .arg(
                      IsTypedAheadKeyBeingGiven() ? QStringLiteral("kept, given")
                                                  : (event->spontaneous() ? QStringLiteral("typed")
                                                                          : QStringLiteral("sent")),
                      key->text(), NameOf(watched), NameOf(widget ? widget->window() : nullptr),
                      widget && !widget->window()->isVisible() ? QStringLiteral(" (hidden)")
                                                               : QString(),
                      IsCommandRunning() ? QStringLiteral(", work running") : QString(),
                      NameOf(QGuiApplication::focusWindow()), NameOf(QApplication::activeWindow()));
    return false;
}

std::ostream& operator<<(std::ostream& out, const KeyTrail& trail) {
    out << "\nkeys as they went:";
    for (const QString& line : trail.lines())
        out << "\n  " << line.toStdString();
    return out;
}

} // namespace wintest
