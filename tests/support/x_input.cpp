#include "tests/support/x_input.h"
#include "shell/command_runner.h"
#include "tests/support/hang_bound.h"
#include "tests/support/window_on_screen.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace wintest {

namespace {
constexpr int kXInputTimeoutMs = testsupport::kHangBoundMs;
// A key the keyboard map of Xvfb has and no window of the program uses.
constexpr Qt::Key kMarkerKey = Qt::Key_LaunchA;
const char* const kMarkerKeyName = "XF86LaunchA";

constexpr xcb_keysym_t kMarkerKeySym = 0x1008FF4A; // XF86LaunchA

// The key codes that the marker can come with: those that no key sym is bound to now, as
// xdotool binds the marker's sym to one of them to type it, and any bound to it already.
QSet<uint8_t> MarkerKeyCodes(xcb_connection_t* connection) {
    QSet<uint8_t> unbound;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    if (!mapping)
        return unbound;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        const xcb_keysym_t* first = syms + code * perCode;
        if (std::all_of(first, first + perCode, [](xcb_keysym_t sym) { return sym == 0; }) ||
            std::find(first, first + perCode, kMarkerKeySym) != first + perCode)
            unbound.insert(static_cast<uint8_t>(setup->min_keycode + code));
    }
    std::free(mapping);
    return unbound;
}

// Keeps the marker from every window, and the input gate, and notes that it came. It is noted
// as the program reads it too: the program drops keys typed before a box appeared before any
// window sees them, and a marker sent just before one is among them.
class MarkerCatcher : public QObject, public QAbstractNativeEventFilter {
public:
    bool came = false;

    MarkerCatcher() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11)
            codes_ = MarkerKeyCodes(x11->connection());
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        if ((key->response_type & ~0x80) == XCB_KEY_PRESS && codes_.contains(key->detail))
            came = true;
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return false;
        if (static_cast<QKeyEvent*>(event)->key() != kMarkerKey)
            return false;
        event->accept(); // no shortcut takes it
        came = came || type == QEvent::KeyPress;
        return true;
    }

private:
    QSet<uint8_t> codes_;
};

// The window the window manager names its active one (_NET_ACTIVE_WINDOW on the root), asked
// of the X server; none when it names none.
xcb_window_t ManagersActiveWindow(xcb_connection_t* connection, xcb_window_t root) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, XAtom(connection, "_NET_ACTIVE_WINDOW"),
                         XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    xcb_window_t active = XCB_NONE;
    if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t))
        active = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return active;
}

// Handles the program's events until xdotool has ended; whether it did within the hang bound.
bool SpinUntilEnded(QProcess& xdotool) {
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    while (xdotool.state() != QProcess::NotRunning && !xdotool.waitForFinished(0) &&
           !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return xdotool.state() == QProcess::NotRunning;
}

bool EndedWell(QProcess& xdotool, bool ended, const QStringList& arguments) {
    if (!ended || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0) {
        ADD_FAILURE() << "xdotool " << arguments.join(u' ').toStdString()
                      << " failed: " << xdotool.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

} // namespace

bool XInputAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool SendXInput(const QStringList& arguments, XInputPace pace) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    // Waiting blocks this thread: the program processes nothing until every event is queued.
    const bool ended = pace == XInputPace::Queued ? xdotool.waitForFinished(kXInputTimeoutMs)
                                                  : SpinUntilEnded(xdotool);
    return EndedWell(xdotool, ended, arguments);
}

XInputInBackground::XInputInBackground(const QStringList& arguments)
    : arguments_(arguments), xdotool_(std::make_unique<QProcess>()) {
    xdotool_->start(QStringLiteral("xdotool"), arguments);
}

XInputInBackground::~XInputInBackground() {
    if (!finished_)
        finish();
}

bool XInputInBackground::finish() {
    finished_ = true;
    return EndedWell(*xdotool_, SpinUntilEnded(*xdotool_), arguments_);
}

QString XWindowId(QWidget* window) {
    return QString::number(window->window()->winId());
}

QStringList XClickAt(QWidget* widget) {
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    return {QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
            QStringLiteral("click"), QStringLiteral("1")};
}

bool XManagerActivate(QWindow* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        ADD_FAILURE() << "not on the xcb platform";
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Asked at least once, after any activation the program asked for before: the manager
    // handles them in turn, so ours comes last. Asked again when xdotool's own wait ran out or
    // the X server's focus is elsewhere: the manager may have handed the focus on meanwhile.
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    xcb_window_t active = XCB_NONE;
    xcb_window_t focus = XCB_NONE;
    do {
        if (!SendXInput(
                {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(id)}))
            return false;
        active = ManagersActiveWindow(connection, root);
        focus = XInputFocus(connection);
    } while ((active != id || focus != id) && !deadline.hasExpired());
    if (active != id || focus != id)
        ADD_FAILURE() << "the window manager did not activate the window "
                      << window->objectName().toStdString() << " (X window " << id
                      << "); its active window is " << active << ", the X focus on " << focus;
    return active == id && focus == id;
}

bool WaitForXInputHandled(QWidget* window) {
    MarkerCatcher catcher;
    // Installed last, it sees the marker before any other filter.
    QCoreApplication::instance()->installEventFilter(&catcher);
    QCoreApplication::instance()->installNativeEventFilter(&catcher);
    // Sent to the window itself (not through the keyboard's focus), behind what the X server
    // already holds for the program.
    const bool sent = SendXInput({QStringLiteral("key"), QStringLiteral("--window"),
                                  XWindowId(window), QLatin1String(kMarkerKeyName)});
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    while (sent && !catcher.came && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::instance()->removeEventFilter(&catcher);
    QCoreApplication::instance()->removeNativeEventFilter(&catcher);
    if (sent && !catcher.came)
        ADD_FAILURE() << "the marker key sent after the input did not come out";
    return catcher.came;
}

KeyPressWindows::KeyPressWindows() {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyPressWindows::~KeyPressWindows() {
    QCoreApplication::instance()->removeEventFilter(this);
}

QList<QWidget*> KeyPressWindows::windows() const {
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : windows_)
        windows << window.data();
    return windows;
}

bool KeyPressWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || IsCommandRunning())
        return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (!windows_.contains(window))
        windows_ << window;
    return false;
}

} // namespace wintest
