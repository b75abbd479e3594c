#include "platform/clock.h"
#include "tests/support/fixed_clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

TEST(Clock, FixedClockStandsStill) {
    const QDateTime moment(QDate(2024, 3, 15), QTime(18, 0));
    FixedClock clock(moment);
    QThread::msleep(20);
    EXPECT_EQ(Clock::Now(), moment);
    EXPECT_DOUBLE_EQ(Clock::NowValue(), 45366.75);
    EXPECT_DOUBLE_EQ(Clock::TodayValue(), 45366.0);
}

// The clock set to a moment runs on as the machine's monotonic clock does: never less than a
// timer started after the setting, never more than one started before it.
TEST(Clock, SetToRunsOnFromTheMoment) {
    const QDateTime moment(QDate(2001, 1, 1), QTime(10, 15));
    QElapsedTimer outer;
    outer.start();
    Clock::SetTo(moment);
    QElapsedTimer inner;
    inner.start();
    QThread::msleep(50);
    const qint64 least = inner.elapsed();
    const qint64 ran = moment.msecsTo(Clock::Now());
    const qint64 most = outer.elapsed();
    Clock::Reset();
    EXPECT_GE(ran, std::max<qint64>(least, 50));
    EXPECT_LE(ran, most);
}

// Back on the machine's time: read between two readings of the machine's clock.
static void ExpectMachineTime() {
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::Now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(Clock, ResetReturnsToMachineTime) {
    Clock::Fix(QDateTime(QDate(1990, 6, 1), QTime(0, 0)));
    Clock::Reset();
    ExpectMachineTime();
}

// Putting right gives what the clock would have read without the hold, for each setting.
TEST(Clock, HoldPutsEachSettingRight) {
    const QDateTime fixed(QDate(2024, 3, 15), QTime(10, 15, 37));
    const QDateTime held(QDate(2024, 3, 15), QTime(10, 15));
    {
        FixedClock clock(fixed);
        {
            Clock::Hold hold(held);
            QThread::msleep(30);
            EXPECT_GE(held.msecsTo(Clock::Now()), 30);
        }
        EXPECT_EQ(Clock::Now(), fixed);
    }
    {
        Clock::Hold hold(held);
        hold.PutRight();
        hold.PutRight();
        ExpectMachineTime();
    }
    QElapsedTimer outer;
    outer.start();
    Clock::SetTo(fixed);
    QElapsedTimer inner;
    inner.start();
    {
        Clock::Hold hold(held);
        QThread::msleep(50);
    }
    const qint64 least = inner.elapsed();
    const qint64 ran = fixed.msecsTo(Clock::Now());
    const qint64 most = outer.elapsed();
    Clock::Reset();
    // The setting ran on through the hold, as if there had been none.
    EXPECT_GE(ran, std::max<qint64>(least, 50));
    EXPECT_LE(ran, most);
}

TEST(DateValue, ConvertsBothWays) {
    struct Case {
        QDateTime moment;
        double value;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 31), QTime(6, 0)), 1.25},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        // Before the zero date the fraction still adds the time of day.
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(2024, 3, 15), QTime(18, 0)), 45366.75},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), 45657.0 + 86399.0 / 86400.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ToDateValue(c.moment), c.value) << c.moment.toString().toStdString();
        EXPECT_EQ(FromDateValue(c.value), c.moment) << c.value;
    }
}

TEST(DateValue, TimeRoundingToMidnightCarriesToNextDay) {
    EXPECT_EQ(FromDateValue(45366.9999999999), QDateTime(QDate(2024, 3, 16), QTime(0, 0)));
}
