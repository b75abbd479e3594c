#pragma once
// The entry rules of the New Cost Report File dialog, as plain functions.

#include <QString>
#include <optional>

// "141850", "14-1850" and "14-18-50" give "14-1850"; "ab1234" gives "AB-1234". Without its
// dashes the number must have 6 characters; nothing otherwise.
std::optional<QString> NormalizeProviderNumber(const QString& typed);
extern const QString kInvalidProviderNumberMessage;

// A date the user typed, when it reads as a date on or after 1/1/1966.
std::optional<double> ReadStartDate(const QString& typed);
// The end date a start date suggests: one year on, less a day.
double SuggestedEndDate(double start);
// "m/d/yy", as the date boxes show an accepted date.
QString ShortDateText(double date);
// "m/d/yyyy", the system's short date.
QString SystemShortDateText(double date);

// Days from start to end must be at least 28 and below 458.
bool IsValidPeriodSpan(double start, double end);
// A span above 365 days asks the user first.
bool SpansMoreThanOneYear(double start, double end);
