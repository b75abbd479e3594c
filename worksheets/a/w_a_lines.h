#pragma once
// The default lines of worksheet A and the ranges its subtotals sum.

#include "platform/currency.h"

#include <QList>
#include <QString>

// A's total line, the sum of its subtotals: every table has it, and the worksheets that read
// A's totals find them there.
inline constexpr Currency kTotalLineA = Currency::fromWhole(100);

struct DefaultLineA {
    Currency line;
    QString costCenter;
};

// The default lines of a new table A for a period ending on periodEnd (a date value),
// in the order they are added.
QList<DefaultLineA> DefaultLinesA(double periodEnd);
// The name a new table of that period gives the line; "" for a line it lacks. The upgrade
// writes it again over an older name.
QString DefaultCostCenterA(const Currency& line, double periodEnd);
// The lines of a later period, which the table maker lays out for it and the upgrade adds
// when the period moves there: the IOP practitioners' lines 31.10 and 31.11 (kept when the
// period moves back; A's form lists them as kept) and the COVID-19 lines 49.10 and 49.11.
QList<DefaultLineA> IopPractitionerLinesA();
QList<DefaultLineA> CovidLinesA();

// A subtotal line and the range of lines it sums: from (inclusive when fromInclusive)
// up to but not including `below`. Line 100 sums the listed subtotal lines instead.
struct SubtotalRangeA {
    Currency line;
    Currency from;
    bool fromInclusive;
    Currency below;
};
// In the order they are written: each one reads the lines as the ones before left them.
const QList<SubtotalRangeA>& SubtotalRangesA();
// The subtotal lines 8, 13, 37, 50, 70 and 80, which the filed report leaves out.
QList<Currency> SubtotalLinesA();
