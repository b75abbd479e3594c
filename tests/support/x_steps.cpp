#include "tests/support/x_steps.h"
#include "tests/support/hang_bound.h"
#include "tests/support/window_on_screen.h"
#include "tests/support/x_input.h"

#include "platform/grid/data_grid.h"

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
#include <gtest/gtest.h>
#include <string>
#include <xcb/xcb.h>

namespace wintest {

namespace {

constexpr int kXInputTimeoutMs = testsupport::kHangBoundMs;
// How often a cell is clicked while the click misses it.
constexpr int kClickAttempts = 3;

// Catches the program's own mark as the X connection hands it over, before any window (and
// the modal blocking of windows) sees it.
class QueueMarkCatcher : public QAbstractNativeEventFilter {
public:
    QueueMarkCatcher(xcb_atom_t type, uint32_t serial) : type_(type), serial_(serial) {}
    bool came = false;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* mark = static_cast<const xcb_client_message_event_t*>(message);
        if (mark->type != type_ || mark->data.data32[0] != serial_)
            return false;
        came = true;
        return true;
    }

private:
    xcb_atom_t type_;
    uint32_t serial_;
};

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
    QueueMarkCatcher catcher(type, ++serial);
    QCoreApplication::instance()->installNativeEventFilter(&catcher);
    xcb_client_message_event_t mark{};
    mark.response_type = XCB_CLIENT_MESSAGE;
    mark.format = 32;
    mark.window = static_cast<xcb_window_t>(receiver->winId());
    mark.type = type;
    mark.data.data32[0] = serial;
    xcb_send_event(connection, 0, mark.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&mark));
    xcb_flush(connection);
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    while (!catcher.came && !deadline.hasExpired())
        spin();
    QCoreApplication::instance()->removeNativeEventFilter(&catcher);
    if (!catcher.came) {
        ADD_FAILURE() << "the mark sent after the input did not come out";
        return false;
    }
    // The events read before the mark are handed to the windows from the event loop.
    for (int round = 0; round < 3; ++round)
        spin();
    return true;
}

namespace {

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
    // one (an activation that window asked for earlier), and waiting would not bring it back.
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    for (bool first = true; !deadline.hasExpired(); first = false) {
        // Active already, it is only checked: a focus handed back late shows in the check.
        const bool active = first && window->isActiveWindow();
        if (!active &&
            !SendXSteps({QStringLiteral("windowraise"), id, QStringLiteral("windowfocus"), id},
                        XStepRepeat::AfterXError))
            return false;
        if (WaitForXQueue() && window->isActiveWindow() && WaitForXQueue() &&
            window->isActiveWindow())
            return true;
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
// mark: so the wait is for the click itself.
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
    return catcher.came;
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
