#include "tests/support/x_steps.h"
#include "tests/support/hang_bound.h"
#include "tests/support/window_manager_ready.h"
#include "tests/support/window_on_screen.h"
#include "tests/support/x_input.h"

#include "platform/grid/data_grid.h"
#include "platform/qt/window_focus.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <xcb/xcb.h>

namespace wintest {

namespace {

constexpr int kXInputTimeoutMs = testsupport::kHangBoundMs;
// How often a cell is clicked while the click misses it.
constexpr int kClickAttempts = 3;

// Catches one event of the X connection as it is handed over, before any window (and the
// modal blocking of windows) sees it: the program's own mark, or the window manager's answer.
class XEventCatcher : public QAbstractNativeEventFilter {
public:
    explicit XEventCatcher(std::function<bool(const xcb_generic_event_t*)> wanted)
        : wanted_(std::move(wanted)) {}
    bool came = false;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" ||
            !wanted_(static_cast<const xcb_generic_event_t*>(message)))
            return false;
        came = true;
        return true;
    }

private:
    std::function<bool(const xcb_generic_event_t*)> wanted_;
};

// Spins `spin` until the catcher's event came, within the hang bound.
bool WaitForXEvent(XEventCatcher& catcher, const std::function<void()>& spin) {
    QCoreApplication::instance()->installNativeEventFilter(&catcher);
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    while (!catcher.came && !deadline.hasExpired())
        spin();
    QCoreApplication::instance()->removeNativeEventFilter(&catcher);
    return catcher.came;
}

// One xdotool that stays for the steps, reading its commands from a pipe: starting one takes
// about a tenth of a second. Each command is followed by a question about the pointer, which
// xdotool answers once the X server has handled every request before it: its fake input is
// then queued for the program. It is started again for a new display, or after it ended (an
// X error ends it).
class StayingXdotool {
public:
    bool Send(const QStringList& arguments, XStepRepeat repeat) {
        if (!Running())
            return false;
        process_->write((arguments.join(u' ') + QStringLiteral("\ngetmouselocation\n")).toUtf8());
        const QDeadlineTimer deadline(kXInputTimeoutMs);
        while (!process_->canReadLine() && process_->state() == QProcess::Running &&
               !deadline.hasExpired())
            process_->waitForReadyRead(100);
        if (process_->canReadLine()) {
            process_->readLine();
            return true;
        }
        const QByteArray error = process_->readAllStandardError();
        process_->kill();
        process_->waitForFinished();
        if (repeat == XStepRepeat::AfterXError && error.contains("X Error")) {
            std::fprintf(stderr, "xdotool %s met an X error; given again\n",
                         qPrintable(arguments.join(u' ')));
            return Send(arguments, XStepRepeat::No);
        }
        ADD_FAILURE() << "xdotool " << arguments.join(u' ').toStdString()
                      << " failed: " << error.toStdString();
        return false;
    }

private:
    bool Running() {
        const QByteArray display = qgetenv("DISPLAY");
        if (process_->state() == QProcess::Running && display == display_)
            return true;
        process_->kill();
        process_->waitForFinished();
        display_ = display;
        // Its answers come a line at a time through the pipe.
        process_->start(QStringLiteral("stdbuf"),
                        {QStringLiteral("-oL"), QStringLiteral("xdotool"), QStringLiteral("-")});
        if (process_->waitForStarted(kXInputTimeoutMs))
            return true;
        ADD_FAILURE() << "xdotool did not start";
        return false;
    }

    // Never deleted: the program's end closes its pipe, and xdotool ends with it.
    QProcess* process_ = new QProcess;
    QByteArray display_;
};

} // namespace

bool SendXSteps(const QStringList& arguments, XStepRepeat repeat) {
    static StayingXdotool* const xdotool = new StayingXdotool;
    return xdotool->Send(arguments, repeat);
}

bool WaitForXQueue() {
    return WaitForXQueue([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); });
}

bool WaitForXQueue(const std::function<void()>& spin) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        ADD_FAILURE() << "not on the xcb platform";
        return false;
    }
    // A window of the wait's own, never shown: the windows of the program come and go.
    static QWidget* const receiver = [] {
        auto* window = new QWidget;
        window->setObjectName(QStringLiteral("xQueueMarkReceiver"));
        window->winId();
        return window;
    }();
    static uint32_t serial = 0;
    xcb_connection_t* connection = x11->connection();
    static const xcb_atom_t type = XAtom(connection, "CORVALE_TEST_QUEUE_MARK");
    const uint32_t sent = ++serial;
    XEventCatcher catcher([sent](const xcb_generic_event_t* event) {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* mark = reinterpret_cast<const xcb_client_message_event_t*>(event);
        return mark->type == type && mark->data.data32[0] == sent;
    });
    xcb_client_message_event_t mark{};
    mark.response_type = XCB_CLIENT_MESSAGE;
    mark.format = 32;
    mark.window = static_cast<xcb_window_t>(receiver->winId());
    mark.type = type;
    mark.data.data32[0] = sent;
    xcb_send_event(connection, 0, mark.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&mark));
    xcb_flush(connection);
    if (!WaitForXEvent(catcher, spin)) {
        ADD_FAILURE() << "the mark sent after the input did not come out";
        return false;
    }
    // The events read before the mark are handed to the windows from the event loop.
    for (int round = 0; round < 3; ++round)
        spin();
    return true;
}

namespace {

// The major opcode of the X Input extension, whose events carry the program's clicks where
// the server has it; 0 where it has not.
uint8_t XInputOpcode(xcb_connection_t* connection) {
    static const char kName[] = "XInputExtension";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr);
    const uint8_t opcode = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    return opcode;
}

// Counts the button releases as the X connection hands them over, before any window (and the
// modal blocking of windows) sees them: core events, or the X Input extension's from the
// pointer, which the program takes its clicks from. (The extension also sends the release of
// the device under the pointer that made the click, and sends it at once, while the window
// manager may still hold the pointer's.)
class ReleaseCounter : public QAbstractNativeEventFilter {
public:
    explicit ReleaseCounter(uint8_t xinput) : xinput_(xinput) {}
    int releases = 0;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_ge_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_BUTTON_RELEASE)
            ++releases;
        else if (type == XCB_GE_GENERIC && xinput_ != 0 && event->extension == xinput_ &&
                 event->event_type == kXIButtonRelease && FromThePointer(message))
            ++releases;
        return false;
    }

private:
    // The extension's own number for a button release, and where its events name the device
    // that sends them and the one that made them (as the X connection lays an event out): the
    // pointer's events are sent by the pointer and made by a device under it.
    static constexpr uint16_t kXIButtonRelease = 5;
    static constexpr std::size_t kDeviceAt = 10;
    static constexpr std::size_t kSourceAt = 56;
    static bool FromThePointer(const void* message) {
        uint16_t device = 0;
        uint16_t source = 0;
        std::memcpy(&device, static_cast<const char*>(message) + kDeviceAt, sizeof device);
        std::memcpy(&source, static_cast<const char*>(message) + kSourceAt, sizeof source);
        return device != source;
    }

    uint8_t xinput_;
};

// Whether a window manager holds the screen and answers a request for a window's frame
// extents (openbox does): the round trip through it.
bool WindowManagerAnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root,
                                       xcb_atom_t request) {
    if (!testsupport::WindowManagerHoldsScreen(connection))
        return false;
    xcb_get_property_reply_t* supported = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, XAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0,
                         4096),
        nullptr);
    bool answers = false;
    if (supported && supported->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported));
        const int count = xcb_get_property_value_length(supported) / 4;
        answers = std::find(atoms, atoms + count, request) != atoms + count;
    }
    std::free(supported);
    return answers;
}

} // namespace

bool SendXClicks(const QStringList& arguments, int clicks) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        ADD_FAILURE() << "not on the xcb platform";
        return false;
    }
    static const uint8_t xinput = XInputOpcode(x11->connection());
    ReleaseCounter counter(xinput);
    QCoreApplication::instance()->installNativeEventFilter(&counter);
    const bool sent = SendXSteps(arguments);
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    while (sent && counter.releases < clicks && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::instance()->removeNativeEventFilter(&counter);
    if (sent && counter.releases < clicks)
        ADD_FAILURE() << counter.releases << " of the " << clicks << " clicks of xdotool "
                      << arguments.join(u' ').toStdString() << " came out";
    return sent && counter.releases >= clicks && WaitForXQueue();
}

bool WaitForWindowManager() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        ADD_FAILURE() << "not on the xcb platform";
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    static const xcb_atom_t request = XAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    static const xcb_atom_t extents = XAtom(connection, "_NET_FRAME_EXTENTS");
    if (!WindowManagerAnswersFrameRequests(connection, screen->root, request))
        return WaitForXQueue();
    // A window of the wait's own, never mapped, that the manager answers by setting its
    // frame extents once it has handled everything the server gave it before the request.
    static const xcb_window_t probe = [&] {
        const xcb_window_t window = xcb_generate_id(connection);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                          &mask);
        return window;
    }();
    XEventCatcher catcher([](const xcb_generic_event_t* event) {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return changed->window == probe && changed->atom == extents;
    });
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    if (!WaitForXEvent(catcher,
                       [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); })) {
        ADD_FAILURE() << "the window manager did not answer a request for frame extents";
        return false;
    }
    return WaitForXQueue();
}

namespace {

// The root window's id, as xdotool takes it.
QString XRootWindowId() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    return QString::number(xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->root);
}

// Which window holds the X server's input focus, as a failure to activate names it.
std::string XFocusText(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    const uint32_t holder = XInputFocus(x11->connection());
    return "the X focus is on window " + std::to_string(holder) +
           (holder == window->winId() ? " (this one)" : "");
}

} // namespace

bool XActivate(QWidget* window) {
    window = window->window();
    window->show();
    if (!QTest::qWaitForWindowExposed(window, kXInputTimeoutMs)) {
        ADD_FAILURE() << "the window \"" << window->windowTitle().toStdString()
                      << "\" was not mapped";
        return false;
    }
    const QString id = XWindowId(window);
    // The focus is given again after every round trip that leaves the window inactive: a
    // window manager may hand the focus to another window after the server gave it to this
    // one, and waiting would not bring it back. The round trips go through the manager: the
    // server moves the focus at once, but the window comes to the top only once the manager
    // has handled the raise, and a manager behind (openbox on a loaded machine) left another
    // window over this active one, where the next click landed and activated that one.
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    while (!deadline.hasExpired()) {
        QStringList steps{QStringLiteral("windowraise"), id};
        // The server sends no focus event for a focus given to the window holding it, and the
        // program may be about to drop what it took for the focus: a box it made active went
        // away without the server's focus ever coming to it (the manager behind), and the
        // toolkit holds the window beneath for the active one only until its wait for the
        // server's word runs out, a moment later. Taken to the root first, the focus comes
        // back with that word.
        if (HoldsWindowSystemFocus(window))
            steps << QStringLiteral("windowfocus") << XRootWindowId();
        steps << QStringLiteral("windowfocus") << id;
        if (!SendXSteps(steps, XStepRepeat::AfterXError))
            return false;
        if (WaitForWindowManager() && window->isActiveWindow() && WaitForWindowManager() &&
            window->isActiveWindow())
            return true;
        // The program holds no active window while the server's focus came back to this one
        // from the root: it did not take the server's word.
        if (!QApplication::activeWindow() && !QApplication::activeModalWidget() &&
            !QApplication::activePopupWidget() && HoldsWindowSystemFocus(window)) {
            ADD_FAILURE() << "the window \"" << window->windowTitle().toStdString()
                          << "\" holds the X focus, but the program holds no active window";
            return false;
        }
    }
    const QWidget* active = QApplication::activeWindow();
    const QWidget* modal = QApplication::activeModalWidget();
    ADD_FAILURE() << "the window \"" << window->windowTitle().toStdString()
                  << "\" did not stay active" << (window->isEnabled() ? "" : " (it is disabled)")
                  << "; the active window is "
                  << (active ? active->objectName().toStdString() : std::string("none"))
                  << (modal ? "; a modal window is open: " + modal->objectName().toStdString()
                            : std::string())
                  << "; " << XFocusText(window) << "; " << XWindowState(window);
    return false;
}

namespace {
// A widget as a failure names it: its class and name, and its window's name and title.
std::string WidgetText(const QWidget* widget) {
    if (!widget)
        return "nothing";
    const QWidget* window = widget->window();
    return std::string(widget->metaObject()->className()) + " \"" +
           widget->objectName().toStdString() + "\" in the window " +
           window->objectName().toStdString() + " \"" + window->windowTitle().toStdString() + "\"";
}

// Notes the release of a button from the window system, before any window or filter sees it,
// and the widget its press went to.
class ReleaseCatcher : public QObject {
public:
    bool came = false;
    bool pressed = false;
    QPointer<QWidget> pressedOn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous())
            return false;
        // The press goes to the window's handle first, then to the widget under it.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !pressed) {
            pressed = true;
            pressedOn = static_cast<QWidget*>(watched);
        }
        came = came || event->type() == QEvent::MouseButtonRelease;
        return false;
    }
};

// Clicks at a point of the screen (with none of xdotool's pause after it) and waits until the
// program has handled the click. A window manager that takes a click to give the focus holds
// it a moment and hands it on later than keys sent after it, and later than the queue's
// mark: so the wait is for the click itself, and then for the manager, whose focus and raise
// of the window clicked would else come during a later step (over the window it activated).
// `tookIt`, when given, names the widget the press went to.
bool XClickAtPoint(const QPoint& at, std::string* tookIt = nullptr) {
    ReleaseCatcher catcher;
    QCoreApplication::instance()->installEventFilter(&catcher);
    const bool sent =
        SendXSteps({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("--delay"), QStringLiteral("0"),
                    QStringLiteral("1")});
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    while (sent && !catcher.came && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::instance()->removeEventFilter(&catcher);
    if (sent && !catcher.came)
        ADD_FAILURE() << "the click at (" << at.x() << ", " << at.y() << ") did not come out";
    if (tookIt)
        *tookIt = catcher.pressed ? WidgetText(catcher.pressedOn) : "no press came";
    return catcher.came && WaitForWindowManager();
}

// The program's side of a click that missed: the widget it shows at the point, and the active,
// modal and popup windows.
std::string MissText(const QPoint& at) {
    return "the widget at the point is " + WidgetText(QApplication::widgetAt(at)) +
           "; the active window is " + WidgetText(QApplication::activeWindow()) +
           "; the modal window " + WidgetText(QApplication::activeModalWidget()) + "; the popup " +
           WidgetText(QApplication::activePopupWidget());
}
// Where a click falls in a part of a widget: left and right of its middle in turn, as a user's
// clicks fall, so that two clicks of the steps on one place a moment apart (a cell clicked,
// Down pressed, the cell clicked again) are not taken for a double click.
QPoint ClickPoint(const QWidget* widget, const QRect& part) {
    static bool left = false;
    left = !left;
    const int aside = part.width() / 4;
    return widget->mapToGlobal(part.center() + QPoint(left ? -aside : aside, 0));
}
} // namespace

bool XClick(QWidget* widget) {
    return XClickAtPoint(ClickPoint(widget, widget->rect()));
}

bool XClickCell(DataGrid* grid, int row, int col, const QString& typed) {
    const QModelIndex index = grid->model()->index(row, col);
    if (!index.isValid()) {
        ADD_FAILURE() << "no cell (" << row << ", " << col << ") in the grid";
        return false;
    }
    // A click can miss: the grid may fit its rows to their text again just before it lands,
    // or the program may be busy with work and drop it with a beep. The user clicks again
    // (each click falls elsewhere in the cell: not a double click).
    bool current = false;
    std::string misses;
    for (int attempt = 0; attempt < kClickAttempts && !current; ++attempt) {
        grid->scrollTo(index);
        QCoreApplication::processEvents();
        const QPoint at = ClickPoint(grid->viewport(), grid->visualRect(index));
        std::string tookIt;
        if (!XClickAtPoint(at, &tookIt))
            return false;
        current = grid->CurrentRow() == row && grid->CurrentColumn() == col;
        if (current)
            break;
        const std::string miss = "a click on cell (" + std::to_string(row) + ", " +
                                 std::to_string(col) + ") left the current cell at (" +
                                 std::to_string(grid->CurrentRow()) + ", " +
                                 std::to_string(grid->CurrentColumn()) + "); its press went to " +
                                 tookIt + "; " + MissText(at);
        std::fprintf(stderr, "%s\n", miss.c_str());
        misses += "\n  " + miss;
    }
    if (!current) {
        ADD_FAILURE() << "the clicks on cell (" << row << ", " << col << ") of " << WidgetText(grid)
                      << " missed it:" << misses;
        return false;
    }
    return typed.isEmpty() || (SendXSteps({QStringLiteral("type"), QStringLiteral("--delay"),
                                           QStringLiteral("5"), typed}) &&
                               WaitForXQueue());
}

bool XPressKey(Qt::Key key) {
    static const QHash<int, QString> names{{Qt::Key_Down, QStringLiteral("Down")},
                                           {Qt::Key_Up, QStringLiteral("Up")},
                                           {Qt::Key_Escape, QStringLiteral("Escape")},
                                           {Qt::Key_Return, QStringLiteral("Return")},
                                           {Qt::Key_Tab, QStringLiteral("Tab")}};
    const QString name = names.value(key);
    if (name.isEmpty()) {
        ADD_FAILURE() << "no X key name for key " << key;
        return false;
    }
    return SendXSteps({QStringLiteral("key"), name}) && WaitForXQueue();
}

} // namespace wintest
