#include "tests/support/x_input.h"
#include "tests/support/hang_bound.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <gtest/gtest.h>

namespace wintest {

namespace {
constexpr int kXInputTimeoutMs = testsupport::kHangBoundMs;
// A key the keyboard map of Xvfb has and no window of the program uses.
constexpr Qt::Key kMarkerKey = Qt::Key_LaunchA;
const char* const kMarkerKeyName = "XF86LaunchA";

// Keeps the marker from every window, and the input gate, and notes that it came.
class MarkerCatcher : public QObject {
public:
    bool came = false;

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
};
} // namespace

bool XInputAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool SendXInput(const QStringList& arguments, XInputPace pace) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    bool ended = false;
    if (pace == XInputPace::Queued) {
        // Waiting blocks this thread: the program processes nothing until every event is queued.
        ended = xdotool.waitForFinished(kXInputTimeoutMs);
    } else {
        const QDeadlineTimer deadline(kXInputTimeoutMs);
        while (xdotool.state() != QProcess::NotRunning && !xdotool.waitForFinished(0) &&
               !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ended = xdotool.state() == QProcess::NotRunning;
    }
    if (!ended || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0) {
        ADD_FAILURE() << "xdotool " << arguments.join(u' ').toStdString()
                      << " failed: " << xdotool.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

QString XWindowId(QWidget* window) {
    return QString::number(window->window()->winId());
}

QStringList XClickAt(QWidget* widget) {
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    return {QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
            QStringLiteral("click"), QStringLiteral("1")};
}

bool WaitForXInputHandled(QWidget* window) {
    MarkerCatcher catcher;
    // Installed last, it sees the marker before any other filter.
    QCoreApplication::instance()->installEventFilter(&catcher);
    // Sent to the window itself (not through the keyboard's focus), behind what the X server
    // already holds for the program.
    const bool sent = SendXInput({QStringLiteral("key"), QStringLiteral("--window"),
                                  XWindowId(window), QLatin1String(kMarkerKeyName)});
    const QDeadlineTimer deadline(kXInputTimeoutMs);
    while (sent && !catcher.came && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::instance()->removeEventFilter(&catcher);
    if (sent && !catcher.came)
        ADD_FAILURE() << "the marker key sent after the input did not come out";
    return catcher.came;
}

} // namespace wintest
