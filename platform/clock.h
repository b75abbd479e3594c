#pragma once
// The program's one clock. Every "now" and "today" goes through it. It is process-local:
// a test can fix it, and the ECR build can set it back to a minute without touching the
// machine's clock.

#include <QDateTime>
#include <memory>

namespace Clock {
// Local date and time of the program's clock.
QDateTime Now();
// Now() as a date value (days since 1899-12-30, the fraction the time of day).
double NowValue();
// Today at midnight, as a date value.
double TodayValue();
// The clock stands still at this moment until reset (tests).
void Fix(const QDateTime& moment);
// The clock runs on from this moment (the ECR build's "set the clock").
void SetTo(const QDateTime& moment);
// Back to the machine's time.
void Reset();

// Holds the clock at a moment, from which it runs on, and puts it right when it ends: the
// clock then reads what it would have read had it never been held (the machine's time, a
// fixed moment, or a setting running on).
class Hold {
public:
    explicit Hold(const QDateTime& moment);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    // Early end of the hold; later calls do nothing.
    void PutRight();

private:
    struct Setting;
    std::unique_ptr<Setting> before_;
};
} // namespace Clock

// Conversions between QDateTime and date values (local time, no time zone shift).
double ToDateValue(const QDateTime& moment);
QDateTime FromDateValue(double days);
// The date value of a calendar day (its midnight).
double DateValueOf(int year, int month, int day);
// The whole days from 1899-12-30 to a date, and the date that many days on.
qint64 DayCountOf(QDate date);
QDate DateOfDayCount(qint64 days);
