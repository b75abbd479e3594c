#include "platform/ui_services.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <QThread>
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
    const QScopedValueRollback spinning(gDoEventsDepth, gDoEventsDepth + 1);
    QCoreApplication::processEvents(flags);
}
} // namespace

void DoEvents() {
    Spin(gInputHolds > 0 ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

int EventSpinDepth() {
    return QThread::currentThread()->loopLevel() + gDoEventsDepth;
}

void DeliverHeldUserInput() {
    Spin(QEventLoop::AllEvents);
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
