#pragma once
// Holds the program's clock at a moment for the life of a test.

#include "platform/clock.h"

class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment) { Clock::Fix(moment); }
    FixedClock(QDate date, QTime time = QTime(0, 0)) : FixedClock(QDateTime(date, time)) {}
    ~FixedClock() { Clock::Reset(); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void set(const QDateTime& moment) { Clock::Fix(moment); }
};
