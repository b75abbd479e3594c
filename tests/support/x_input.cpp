#include "tests/support/x_input.h"
#include "tests/support/hang_bound.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <gtest/gtest.h>

namespace wintest {

namespace {
constexpr int kXInputTimeoutMs = testsupport::kHangBoundMs;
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

} // namespace wintest
