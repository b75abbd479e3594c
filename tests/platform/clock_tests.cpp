#include "platform/clock.h"
#include "tests/support/fixed_clock.h"

#include <QThread>
#include <gtest/gtest.h>

TEST(Clock, FixedClockStandsStill) {
    const QDateTime moment(QDate(2024, 3, 15), QTime(18, 0));
    FixedClock clock(moment);
    QThread::msleep(20);
    EXPECT_EQ(Clock::Now(), moment);
    EXPECT_DOUBLE_EQ(Clock::NowValue(), 45366.75);
    EXPECT_DOUBLE_EQ(Clock::TodayValue(), 45366.0);
}

TEST(Clock, SetToRunsOnFromTheMoment) {
    const QDateTime moment(QDate(2001, 1, 1), QTime(10, 15));
    Clock::SetTo(moment);
    QThread::msleep(50);
    const qint64 ran = moment.msecsTo(Clock::Now());
    Clock::Reset();
    EXPECT_GE(ran, 50);
    EXPECT_LT(ran, 5000);
}

TEST(Clock, ResetReturnsToMachineTime) {
    Clock::Fix(QDateTime(QDate(1990, 6, 1), QTime(0, 0)));
    Clock::Reset();
    EXPECT_LT(std::abs(Clock::Now().msecsTo(QDateTime::currentDateTime())), 2000);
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
        EXPECT_LT(std::abs(Clock::Now().msecsTo(QDateTime::currentDateTime())), 2000);
    }
    Clock::SetTo(fixed);
    {
        Clock::Hold hold(held);
        QThread::msleep(50);
    }
    const qint64 ran = fixed.msecsTo(Clock::Now());
    Clock::Reset();
    EXPECT_GE(ran, 50);
    EXPECT_LT(ran, 5000);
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
