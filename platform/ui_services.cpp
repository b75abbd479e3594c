/*
 * Runs the engine's event spins, beep and hourglass without knowing the windows. DoEvents and
 * DoEventsUntil both go through Spin, which counts its nesting for EventSpinDepth, and both let
 * user input in only while no UserInputHold lives.
 */
#include "platform/ui_services.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>
#include <utility>

namespace {
BeepHandler gBeepHandler;
HourglassHandler gHourglassHandler;
int gHourglassDepth = 0;
int gInputHolds = 0;
int gDoEventsDepth = 0;
} // namespace

void Beep() {
    if (gBeepHandler)
        gBeepHandler();
}

namespace {
void Spin(QEventLoop::ProcessEventsFlags flags) {
    if (!QCoreApplication::instance())
        return;
    // Put back on leaving, also by an exception, so that nested spins count 1, 2 and back.
    const QScopedValueRollback spinning(gDoEventsDepth, gDoEventsDepth + 1);
    QCoreApplication::processEvents(flags);
}

QEventLoop::ProcessEventsFlags DoEventsFlags() {
    return gInputHolds > 0 ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
}
} // namespace

void DoEvents() {
    Spin(DoEventsFlags());
}

bool DoEventsUntil(const std::function<bool()>& done, int boundMs) {
    if (!QCoreApplication::instance())
        return done();
    // The bound's own timer wakes the last wait when nothing else comes; once it has fired the
    // bound has passed.
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(boundMs);
    // done() is asked before each wait, so a condition that already holds processes no events. The
    // flags are taken anew each turn: a hold begun or ended by an event counts from the next.
    while (!done() && bound.isActive())
        Spin(DoEventsFlags() | QEventLoop::WaitForMoreEvents);
    return done();
}

int EventSpinDepth() {
    // loopLevel() counts only running event loops, so the spins are added: a handler run by
    // DoEvents inside the program's one loop sees 1 + 1 = 2.
    return QThread::currentThread()->loopLevel() + gDoEventsDepth;
}

UserInputHold::UserInputHold() {
    ++gInputHolds;
}

UserInputHold::~UserInputHold() {
    --gInputHolds;
}

HourglassCursor::HourglassCursor() {
    if (gHourglassDepth++ == 0 && gHourglassHandler)
        gHourglassHandler(true);
}

HourglassCursor::~HourglassCursor() {
    if (--gHourglassDepth == 0 && gHourglassHandler)
        gHourglassHandler(false);
}

BeepHandler SetBeepHandler(BeepHandler handler) {
    return std::exchange(gBeepHandler, std::move(handler));
}

HourglassHandler SetHourglassHandler(HourglassHandler handler) {
    return std::exchange(gHourglassHandler, std::move(handler));
}
