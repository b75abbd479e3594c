#pragma once
// Worksheet A-1, the reclassifications of worksheet A: table and calculation.

#include "platform/db/table_def.h"

// Creates table A1 with its total line 100 and registers it at level 9.
void MakeTableA1();
TableDef TableDefA1(); // the columns MakeTableA1 gives the table
// Deletes uncoded entries, totals columns 4 and 7 on line 100 and numbers the entry lines
// 1, 2, 3 ... in code order, each code's explanation on its first line only.
void CalcWorksheetA1();
