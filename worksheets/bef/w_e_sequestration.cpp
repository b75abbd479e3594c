#include "worksheets/bef/w_e.h"

#include "platform/clock.h"
#include "shell/app_state.h"
#include "shell/globals.h"

#include <algorithm>

namespace {

struct WindowDates {
    QDate start;
    std::optional<QDate> end; // the last window has none
};

// The windows follow one another without gap or overlap, so no day of a period is counted in two
// of them.
WindowDates DatesOf(SequestrationWindow window) {
    switch (window) {
    case SequestrationWindow::Free:
        return {QDate(2020, 5, 1), QDate(2022, 3, 31)};
    case SequestrationWindow::OnePercent:
        return {QDate(2022, 4, 1), QDate(2022, 6, 30)};
    case SequestrationWindow::TwoPercent:
        break;
    }
    return {QDate(2022, 7, 1), std::nullopt};
}

// A date value of 0 is a date that was never set.
std::optional<QDate> PeriodDate(double value) {
    if (value == 0)
        return std::nullopt;
    return FromDateValue(value).date();
}

// Rates are applied rounded to 4 places; each amount is whole dollars, floored at 0.
double WindowAmount(double s, double share, double percent) {
    const double rate = RoundToDouble(share * percent, 4);
    return std::max(RoundToDouble(s * rate, 0), 0.0);
}

} // namespace

double SequestrationShare(SequestrationWindow window, std::optional<QDate> start,
                          std::optional<QDate> end) {
    if (!start || !end || !start->isValid() || !end->isValid())
        return 0;
    const WindowDates dates = DatesOf(window);
    // Both ends count: a period ending on 2020-05-01 touches the free window with one day.
    const bool touches = *end >= dates.start && (!dates.end || *start <= *dates.end);
    if (!touches)
        return 0;
    const QDate from = std::max(*start, dates.start);
    const QDate to = dates.end ? std::min(*end, *dates.end) : *end;
    // daysTo leaves out one end, hence the 1. For the year 2020 the free window holds 245 of 366
    // days, a share of 0.669399.
    const qint64 windowDays = from.daysTo(to) + 1;
    const qint64 periodDays = start->daysTo(*end) + 1;
    // A start after the end would otherwise divide by zero or give a negative share.
    if (periodDays <= 0)
        return 0;
    return RoundToDouble(static_cast<double>(windowDays) / static_cast<double>(periodDays), 6);
}

double GetSeqFreeFraction() {
    return SequestrationShare(SequestrationWindow::Free, PeriodDate(gFYStart), PeriodDate(gFYEnd));
}

double GetSeqOnePctFraction() {
    return SequestrationShare(SequestrationWindow::OnePercent, PeriodDate(gFYStart),
                              PeriodDate(gFYEnd));
}

double GetSeqTwoPctFraction() {
    return SequestrationShare(SequestrationWindow::TwoPercent, PeriodDate(gFYStart),
                              PeriodDate(gFYEnd));
}

double SequestrationLine16(double line15, double freeShare) {
    return WindowAmount(line15, 1 - freeShare, 0.02);
}

double SequestrationLine1625(double s, QDate periodEnd, const SequestrationShares& shares) {
    if (!periodEnd.isValid() || periodEnd < QDate(2020, 4, 1) || s < 0)
        return 0;
    double amount = 0;
    // Charges 2 % on the days outside the free window. For the year 2020 that is 0.330601 of the
    // period, a rate of 0.0066, or 660 on 100,000. The two shares below are 0 for such a period.
    if (periodEnd < QDate(2022, 4, 1))
        amount = WindowAmount(s, 1 - shares.free, 0.02);
    // For the year 2022 the shares 0.249315 and 0.50411 give rates of 0.0025 and 0.0101, so
    // 100,000 yields 250 and 1,010, together 1,260.
    amount += WindowAmount(s, shares.onePercent, 0.01);
    amount += WindowAmount(s, shares.twoPercent, 0.02);
    return amount;
}
