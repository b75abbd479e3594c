#include "filing/build_minute.h"

#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/progress_line.h"

#include <QThread>
#include <utility>

namespace {
BuildClockSeam& Seam() {
    static BuildClockSeam seam;
    return seam;
}

bool ClockRefuses() {
    return Seam().refuses && Seam().refuses();
}

// A short sleep per pass instead of a busy loop; window events still run.
void PauseOnce() {
    if (Seam().pause) {
        Seam().pause();
        return;
    }
    QThread::msleep(50);
    DoEvents();
}

// Until second 0 or 1 of the next minute, counting the seconds left on the progress line.
void WaitForNextMinute() {
    int shown = -1;
    for (int second = Clock::Now().time().second(); second > 1;
         second = Clock::Now().time().second()) {
        const int left = 60 - second;
        if (left != shown) {
            ShowProgress(QStringLiteral("Waiting %1 seconds for CMS timing requirement").arg(left));
            shown = left;
        }
        PauseOnce();
    }
}
} // namespace

BuildClockSeam SetBuildClockSeamForTest(BuildClockSeam seam) {
    return std::exchange(Seam(), std::move(seam));
}

QDateTime MinuteOf(const QDateTime& moment) {
    const QTime time = moment.time();
    return QDateTime(moment.date(), QTime(time.hour(), time.minute()));
}

BuildMinute::BuildMinute() : minute_(MinuteOf(Clock::Now())) {
    if (!ClockRefuses()) {
        hold_.emplace(minute_);
        return;
    }
    if (!gDebug)
        WaitForNextMinute();
    minute_ = MinuteOf(Clock::Now());
}

void BuildMinute::PutRight() {
    hold_.reset();
}
