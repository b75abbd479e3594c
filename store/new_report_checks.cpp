/*
 * Turns typed identity entries into their stored and displayed forms and tests the span of a
 * period. Dates are doubles whose whole part counts the days. The span tests drop the fraction
 * first, so a time of day does not change their result.
 */
#include "store/new_report_checks.h"

#include "platform/clock.h"
#include "shell/globals.h"

#include <QDate>
#include <cmath>

const QString kInvalidProviderNumberMessage =
    QStringLiteral("You have entered an invalid Provider Number!\rProvider number must be 6 "
                   "characters.");

std::optional<QString> NormalizeProviderNumber(const QString& typed) {
    const QString digits = StripChar(typed, QStringLiteral("-"));
    // Only the length is tested, and only the first two characters are raised: "12abcd" gives
    // "12-abcd".
    if (digits.size() != 6)
        return std::nullopt;
    return digits.left(2).toUpper() + u'-' + digits.right(4);
}

std::optional<double> ReadStartDate(const QString& typed) {
    const std::optional<double> date = ParseDateText(typed);
    const double earliest = DateValueOf(1966, 1, 1);
    if (!date || *date < earliest)
        return std::nullopt;
    return date;
}

double SuggestedEndDate(double start) {
    // 7/1/2023 gives 6/30/2024; 2/29/2024 gives 2/27/2025, since addYears falls back to 2/28.
    const QDate date = FromDateValue(start).date().addYears(1).addDays(-1);
    return ToDateValue(QDateTime(date, QTime(0, 0)));
}

QString ShortDateText(double date) {
    const QDate d = FromDateValue(date).date();
    return QStringLiteral("%1/%2/%3")
        .arg(d.month())
        .arg(d.day())
        .arg(d.year() % 100, 2, 10, QChar(u'0'));
}

QString SystemShortDateText(double date) {
    return FormatShortDate(std::floor(date));
}

namespace {
double DaysBetween(double start, double end) {
    return std::floor(end) - std::floor(start);
}
} // namespace

bool IsValidPeriodSpan(double start, double end) {
    const double days = DaysBetween(start, end);
    return days >= 28 && days < 458;
}

bool SpansMoreThanOneYear(double start, double end) {
    // 7/1/2023 to 6/30/2024 is 365 days across a leap day and still counts as one year.
    return DaysBetween(start, end) > 365;
}
