#pragma once
// Worksheet E-1, the analysis of payments: its table, its four total lines and its print.

// Texts of line 8, by the period end (the newer one from 2019-04-30); the upgrade on
// opening rewrites the line by the same rule.
inline constexpr char kContractorLineText[] = "Contractor Name/Contractor Number/NPR date";
inline constexpr char kOlderContractorLineText[] = "Contractor approving official signature";

#include "platform/currency.h"
#include "platform/db/table_def.h"

#include <QString>

// The text of a line added to the block of lump sums or tentative settlements the line lies
// in (3.01-3.49, 3.50-3.98, 5.01-5.49, 5.50-5.98).
QString E1BlockLineText(const Currency& line);

// Creates table E1 with its default lines (amount 0 on every line but 8), its index, and
// registers it at level 17.
void MakeTableE1();
TableDef TableDefE1(); // the columns MakeTableE1 gives the table
// Writes lines 3.99 (lump sums, program to provider less provider to program), 4, 5.99 and
// 7 (lines 4, 5.99, 6.01 and 6.02 added as they stand).
void CalcWorksheetE1();
// Prints worksheet E-1 into the caller's open print file or its own "E1.prt".
void PrintWorksheetE1(int fileNo);
