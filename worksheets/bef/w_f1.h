#pragma once
// Worksheet F-1, the statement of revenues and expenses: its table, calculation and print.

#include "platform/currency.h"
#include "platform/db/table_def.h"

#include <vector>

// Line 33, the net income or loss for the period: the last line, F-1's total.
inline constexpr Currency kNetIncomeLineF1 = Currency::fromWhole(33);
// The lines Calculate writes, 3, 4, 17, 18, 32 and 33: the edit window hides them and the filed
// report leaves them out.
std::vector<Currency> ComputedLinesF1();

// Texts of the lines the upgrade on opening brings to the current layout.
inline constexpr char kF1TotalAdditionsText[] = "Total additions (sum of lines 5 through 9)";
inline constexpr char kF1TotalSubtractionsText[] = "Total subtractions (sum of lines 11 through 15";
inline constexpr char kF1TotalExpensesText[] =
    "Total operating expenses (line 4 plus line 10 minus line 16)";
inline constexpr char kF1CovidFundingText[] = "COVID-19 PHE Funding";

// The older layout's entry lines 10 and 16, each with sub-lines, which the current layout
// makes total lines: the upgrade moves such a line that holds an amount, with its sub-lines,
// to the sub-lines of the line before it; otherwise the sub-lines stay where they are, as
// F-1's form allows (w_bef_form_lines.cpp).
struct OlderEntryLineF1 {
    int line;
    const char* totalText; // the total line that takes its place
};
inline constexpr OlderEntryLineF1 kOlderEntryLinesF1[] = {{10, kF1TotalAdditionsText},
                                                          {16, kF1TotalSubtractionsText}};

// Creates table F1 with its 34 default lines, its index, and registers it at level 19.
void MakeTableF1();
TableDef TableDefF1(); // the columns MakeTableF1 gives the table
// Fills the computed lines in one pass in line order from the entries and worksheet A's
// line 100 column 3.
void CalcWorksheetF1();
// Prints worksheet F-1 (portrait) into the caller's open print file or its own "F1.prt".
void PrintWorksheetF1(int fileNo);
