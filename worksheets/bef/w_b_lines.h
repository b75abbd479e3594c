#pragma once
// The fixed lines and columns of worksheet B, shared by its table maker, upgrade step,
// calculation and print.

#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <vector>

// A practitioner line and the worksheet A line whose column 7 is its direct cost.
struct PractitionerLineB {
    Currency line;
    const char* positions;
    Currency lineOfA;
};

// Lines 1 to 10, then (from 2024) 9.10 and 9.11, in the order the maker inserts them.
std::vector<PractitionerLineB> PractitionerLinesB(bool iopLayout);
// The two lines of the IOP layout, 9.10 and 9.11.
std::vector<PractitionerLineB> IopPractitionerLinesB();

// The IOP columns 8.01, 10.01 and 12.01.
extern const QStringList kIopColumnsB;

// Lines below this one are practitioner lines; 11 totals, 12 multipliers, 13 cost per visit.
constexpr Currency kTotalsLineB = Currency::fromWhole(11);
constexpr Currency kMultiplierLineB = Currency::fromWhole(12);
constexpr Currency kCostPerVisitLineB = Currency::fromWhole(13);
// Part II's one line.
constexpr Currency kGmeLineB = Currency::fromWhole(14);
