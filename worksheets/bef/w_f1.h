#pragma once
// Worksheet F-1, the statement of revenues and expenses: its table, calculation and print.

#include "platform/currency.h"
#include "platform/db/table_def.h"
#include "shell/line_bands.h"

#include <vector>

// A block of lines the user describes and adds to, under a "(Specify)" heading: its whole lines
// from `first` to `lastWhole`, then lastWhole's sub-lines up to .99. Its first line shows the
// block's heading, which comes back when that line's amount returns to 0; the others show
// "(Specify)" until they get an amount. Calculate adds up column 1 from `sumFrom` to the
// block's last line into column 2 of the line after it.
struct BlockF1 {
    Currency first;
    Currency lastWhole;
    const char* heading;
    Currency sumFrom;

    constexpr Currency totalLine() const { return lastWhole + kWholeLineStep; }
    constexpr Currency lastLine() const { return LastSubLineBefore(totalLine()); }
};
// The additions to operating expenses, 5 to 9.99, and their total line 10.
inline constexpr BlockF1 kAdditionsF1{Currency::fromWhole(5), Currency::fromWhole(9),
                                      "Additions to operating expenses (Specify)",
                                      Currency::fromWhole(5)};
// The subtractions from operating expenses, 11 to 15.99, and their total line 16.
inline constexpr BlockF1 kSubtractionsF1{Currency::fromWhole(11), Currency::fromWhole(15),
                                         "Subtractions from operating expenses (Specify)",
                                         Currency::fromWhole(11)};
// The other revenues, 28 to 31.99 with the fixed line 28.5 among them, added up with the other
// income of lines 19 to 27 into line 32.
inline constexpr BlockF1 kOtherRevenuesF1{Currency::fromWhole(28), Currency::fromWhole(31),
                                          "Other revenues (Specify)", Currency::fromWhole(19)};
inline constexpr BlockF1 kBlocksF1[] = {kAdditionsF1, kSubtractionsF1, kOtherRevenuesF1};

// The statement's own lines: the gross patient revenues in three columns and their total in
// column 4 (1), the allowances (2), the net patient revenues (3), the operating expenses of
// worksheet A's total (4), the total operating expenses (17), the net income from service to
// patients (18), and line 33, the net income or loss for the period: the last line, F-1's
// total.
inline constexpr Currency kGrossRevenueLineF1 = Currency::fromWhole(1);
inline constexpr Currency kAllowancesLineF1 = Currency::fromWhole(2);
inline constexpr Currency kNetRevenueLineF1 = Currency::fromWhole(3);
inline constexpr Currency kOperatingExpensesLineF1 = Currency::fromWhole(4);
inline constexpr Currency kTotalExpensesLineF1 = Currency::fromWhole(17);
inline constexpr Currency kNetPatientIncomeLineF1 = Currency::fromWhole(18);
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
