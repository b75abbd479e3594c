#pragma once
// Worksheet A-2, the adjustments to expenses: table, calculation and print.

#include "platform/currency.h"
#include "platform/db/table_def.h"

// Creates table A2 with its default lines 1 to 14 and the total line 50, and registers it
// at level 12.
void MakeTableA2();
TableDef TableDefA2(); // the columns MakeTableA2 gives the table
// The default lines whose cost center is fixed (1, 2, 11, 12 and 13): their worksheet A line is
// neither keyed nor filed.
bool IsFixedReferenceLineA2(const Currency& line);
// Line 7 takes the net total of A-2-1 Part I (its line 5, column 6); line 50 the plain sum
// of every amount below it.
void CalcWorksheetA2();
// Writes worksheet A-2 on landscape pages. A file number below 1 writes its own "A2.prt"
// in the report's folder and prints it; 1 or more adds to the caller's open print file.
void PrintWorksheetA2(int fileNumber);
