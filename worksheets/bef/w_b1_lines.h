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
