#include "platform/clock.h"

#include <QElapsedTimer>
#include <cmath>
#include <mutex>
#include <optional>

namespace {
// Day 0 of date values. A function, not a global, so that other files' start-up code may
// convert dates before this file's globals are set up.
const QDate& ZeroDate() {
    static const QDate zero(1899, 12, 30);
    return zero;
}
constexpr double kMsecsPerDay = 86400000.0;

// The clock's setting: the machine's time, a moment that stands still, or a moment that
// runs on with the machine's monotonic clock (so a change of the machine's clock does not
// move it).
struct ClockState {
    std::mutex mutex;
    std::optional<QDateTime> base; // empty: the machine's time
    bool running = false;
    QElapsedTimer sinceBase;
};

ClockState& State() {
    static ClockState state;
    return state;
}

void Set(const QDateTime& moment, bool running) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.base = moment.toLocalTime();
    s.running = running;
    s.sinceBase.start();
}
} // namespace

namespace Clock {
QDateTime Now() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.base)
        return QDateTime::currentDateTime();
    return s.running ? s.base->addMSecs(s.sinceBase.elapsed()) : *s.base;
}

double NowValue() {
    return ToDateValue(Now());
}

double TodayValue() {
    return static_cast<double>(ZeroDate().daysTo(Now().date()));
}

void Fix(const QDateTime& moment) {
    Set(moment, false);
}

void SetTo(const QDateTime& moment) {
    Set(moment, true);
}

void Reset() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.base.reset();
    s.running = false;
}

// The setting is kept with its timer, which runs on meanwhile, so a clock that was running
// on from a moment is put back as if the hold had never been.
struct Hold::Setting {
    std::optional<QDateTime> base;
    bool running = false;
    QElapsedTimer sinceBase;
};

Hold::Hold(const QDateTime& moment) : before_(std::make_unique<Setting>()) {
    {
        ClockState& s = State();
        std::lock_guard lock(s.mutex);
        before_->base = s.base;
        before_->running = s.running;
        before_->sinceBase = s.sinceBase;
    }
    SetTo(moment);
}

Hold::~Hold() {
    PutRight();
}

void Hold::PutRight() {
    if (!before_)
        return;
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.base = before_->base;
    s.running = before_->running;
    s.sinceBase = before_->sinceBase;
    before_.reset();
}
} // namespace Clock

// Dates before the zero date keep the old convention: the whole part counts the days back
// and the fraction still adds the time of day (-1.25 is 29 December 1899, 06:00).
double DateValueOf(int year, int month, int day) {
    return ToDateValue(QDateTime(QDate(year, month, day), QTime(0, 0)));
}

double ToDateValue(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    const double days = static_cast<double>(DayCountOf(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / kMsecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

qint64 DayCountOf(QDate date) {
    return ZeroDate().daysTo(date);
}

QDate DateOfDayCount(qint64 days) {
    return ZeroDate().addDays(days);
}

QDateTime FromDateValue(double days) {
    double whole = std::trunc(days);
    qint64 msecs = std::llround(std::fabs(days - whole) * kMsecsPerDay);
    if (msecs >= static_cast<qint64>(kMsecsPerDay)) { // rounded up to the next midnight
        msecs = 0;
        whole += days < 0 ? -1 : 1;
    }
    const QDate date = DateOfDayCount(static_cast<qint64>(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}
