#pragma once
// The default lines of worksheet B-1, shared by its table maker and upgrade step.

#include "platform/currency.h"

#include <vector>

struct DefaultLineB1 {
    Currency line;
    const char* description;
};

// Lines 1 to 16 in line order.
std::vector<DefaultLineB1> DefaultLinesB1();
// Line 13.01, the COVID-19 injections/infusions to MA enrollees, of a later period.
DefaultLineB1 CovidMaLineB1();
// The lines whose texts are set together with line 13.01 when an older table gets it.
std::vector<Currency> InjectionTextLinesB1();

constexpr Currency kCovidMaLineB1 = Currency::fromTicks(130100);
// Line 2, the ratio of staff time, and line 13, the injections/infusions to Original Medicare
// beneficiaries.
constexpr Currency kRatioLineB1 = Currency::fromWhole(2);
constexpr Currency kInjectionsLineB1 = Currency::fromWhole(13);
// Line 11, the total number of injections/infusions, and line 14, the Medicare cost: line 12's
// cost per injection/infusion times those of lines 13 and 13.01.
constexpr Currency kTotalCountLineB1 = Currency::fromWhole(11);
constexpr Currency kMedicareCostLineB1 = Currency::fromWhole(14);
// The lines the user enters, in line order: 2, 11, 13 and 13.01. The edit window shows them
// alone, the calculation reads them and the filed report holds them.
std::vector<Currency> EnteredLinesB1();
