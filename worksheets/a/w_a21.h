#pragma once
// Worksheet A-2-1: Part I, the costs of transactions with related organizations and the
// home office (entry rows 1 to 4, then 4.01 to 4.99; totals on line 5), and Part II, the
// interrelationship with those organizations (rows 6 to 10, then 10.01 to 10.99). Both
// parts print together.

#include "platform/db/table_def.h"

// The size of Part II's description (column 0): the table's column and the window's entry.
inline constexpr int kDescriptionSizeA21p2 = 36;

// Create the tables: A21p1 with its totals line 5 at level 0, A21p2 empty at level 11.
void MakeTableA21p1();
TableDef TableDefA21p1(); // the columns MakeTableA21p1 gives the table
void MakeTableA21p2();
TableDef TableDefA21p2(); // the columns MakeTableA21p2 gives the table
// Part I: each entry row's net adjustment (column 4 less column 5, Null as 0), and the
// column sums on line 5.
void CalcWorksheetA21p1();
// Part II: the description is kept only on rows whose symbol is "G" (or Null).
void CalcWorksheetA21p2();
// Writes both parts on landscape pages. A file number below 1 writes its own "A21.prt" in
// the report's folder and prints it; 1 or more adds to the caller's open print file.
void PrintWorksheetA21(int fileNumber);
