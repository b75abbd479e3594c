#pragma once
// Worksheet B-1: the cost of vaccines and injections/infusions and their administration, and
// the Medicare part of it, in four columns: 1 pneumococcal vaccines, 2 influenza vaccines,
// 2.01 COVID-19 vaccines and 2.02 monoclonal antibody products. Columns 2.01 and 2.02 are
// used only for a period ending after 2020-04-30 (a later period).

#include "platform/db/table_def.h"
#include <QStringList>

// The four amount columns, in form order.
extern const QStringList kAmountColumnsB1;

// True when the period end gFYEnd falls after 2020-04-30 (the day itself is not).
bool IsLaterPeriodB1();

// Creates table B1 with lines 1 to 16 (and 13.01 in a later period), its index ndxB1p1, and
// registers it at level 15.
void MakeTableB1();
TableDef TableDefB1(); // the columns MakeTableB1 gives the table

// Recalculates every calculated line from worksheet A column 7 and the entered lines 2, 11,
// 13 and 13.01. A missing table or source line stops it with a message naming the worksheet;
// nothing is changed then.
void CalcWorksheetB1();

// Prints the worksheet on one landscape page ("B1.prt" with a file number below 1).
void PrintWorksheetB1(int fileNumber);
