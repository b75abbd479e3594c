#pragma once
// The build minute: the present time with its seconds set to 0, to which the program's
// clock is held back while the filing files are written, so that every time they carry
// reads that minute.

#include "platform/clock.h"

#include <QDateTime>
#include <functional>
#include <optional>

// How the build sets the clock and waits. Where the clock refuses to be set, the build
// waits for second 0 or 1 of the next minute (not in Debug mode), one pause per pass.
struct BuildClockSeam {
    std::function<bool()> refuses; // true: the clock cannot be set
    std::function<void()> pause;   // one pass of the wait
};
// For tests: replaces the seam (empty members: the program's own); returns the previous one.
BuildClockSeam SetBuildClockSeamForTest(BuildClockSeam seam);

class BuildMinute {
public:
    // Fixes the minute and holds the clock at it, or waits for the next minute where the
    // clock refuses.
    BuildMinute();
    const QDateTime& minute() const { return minute_; }
    // Puts the clock right when it is held; the destructor does it too.
    void PutRight();

private:
    QDateTime minute_;
    std::optional<Clock::Hold> hold_;
};

// The moment with its seconds (and milliseconds) set to 0.
QDateTime MinuteOf(const QDateTime& moment);
