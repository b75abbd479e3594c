#pragma once
// Worksheet E, the settlement: its table, the sequestration day shares and the calculation.

#include "platform/db/table_def.h"
#include "worksheets/bef/w_ef_common.h"

#include <QDate>
#include <optional>

// The lines that depend on the period end: the table maker lays them out for their period and
// the upgrade on opening adds or removes them as the period moves (kDemonstrationLines,
// kSequestrationLine, shell/form_lines.h).
inline constexpr DefaultLine kDemonstrationLinesE[] = {
    {"13.5", "Demonstration payment adjustment amount before sequestration"},
    {"16.5", "Demonstration payment adjustment amount after sequestration"}};
inline constexpr DefaultLine kSequestrationLinesE[] = {
    {"16.25", "Sequestration for non-claims based amounts"}};

// Creates table E with lines 1 to 21 and the lines of the period end gFYEnd (13.5 and 16.5
// from 2019-04-30, 16.25 from 2020-05-01), its index, and registers it at level 18.
void MakeTableE();
TableDef TableDefE(); // the columns MakeTableE gives the table

// Whether the calculation writes the line's amount: the totals, the amounts taken from other
// worksheets and the sequestration, line 16 only for a period before line 16.25 replaced it.
bool IsCalculatedLineE(const Currency& line);

// Recalculates table E in one pass in line order from its entries and from B Part II
// line 14, B-1 line 16 and E-1 lines 4 and 5.99. A missing table or source line stops it
// with a message naming the worksheet and line, before anything is written.
void CalcWorksheetE();

// The sequestration windows: the share of the days of the period (both ends included)
// that fall in each, rounded to 6 places; 0 when the period misses the window or a date is
// missing.
enum class SequestrationWindow {
    Free,       // 2020-05-01 to 2022-03-31
    OnePercent, // 2022-04-01 to 2022-06-30
    TwoPercent  // from 2022-07-01 on
};
double SequestrationShare(SequestrationWindow window, std::optional<QDate> start,
                          std::optional<QDate> end);
// The three shares of the open report's period (gFYStart to gFYEnd).
double GetSeqFreeFraction();
double GetSeqOnePctFraction();
double GetSeqTwoPctFraction();

// The arithmetic of lines 16 and 16.25, on plain numbers.
// Line 16 for a period end before 2020-05-01: 2 % less the free share, never below 0.
double SequestrationLine16(double line15, double freeShare);
struct SequestrationShares {
    double free = 0;
    double onePercent = 0;
    double twoPercent = 0;
};
// Line 16.25 from S (lines 2, 3, 11 and 14 with its sub-lines): each window's amount
// rounded to dollars and floored at 0 on its own; 0 when S is negative or the period ends
// before 2020-04-01.
double SequestrationLine1625(double s, QDate periodEnd, const SequestrationShares& shares);

// Prints worksheet E: into the caller's open print file (fileNo 1 or more) or into its
// own "E.prt", which is then sent to the printer.
void PrintWorksheetE(int fileNo);
