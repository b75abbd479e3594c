#pragma once
// Worksheet A, the trial balance of expenses: its table, default lines and calculation.

#include "platform/db/table_def.h"
#include <QString>
#include <QStringList>

class Currency;

// Creates table A with its default lines (some depend on the period end gFYEnd), the
// cost-center groups and the unique index, and registers it at level 13.
void MakeTableA();
TableDef TableDefA(); // the columns MakeTableA gives the table
// The subtotal and total lines of A: ",8,13,37,50,70,80,100".
QString GetTotalLinesA();
// True when the line is one of A's subtotal or total lines.
bool IsTotalLineA(const Currency& line);
// SQL expression of a line's cost-center group over table A's LineNum.
extern const QString kGroupOfLineSql;

// Totals columns, posts the A-1 reclassifications and the A-2 and A-2-1 Part I
// adjustments, and writes the subtotal and total lines.
void CalcWorksheetA();
