#pragma once
// The default lines of worksheet A and the ranges its subtotals sum.

#include "platform/currency.h"

#include <QList>
#include <QString>

struct DefaultLineA {
    Currency line;
    QString costCenter;
};

// The default lines of a new table A for a period ending on periodEnd (a date value),
// in the order they are added.
QList<DefaultLineA> DefaultLinesA(double periodEnd);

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
