#pragma once
// Worksheet S-3 in three tables: S3p1, the visits by payer program with one group of
// sub-lines per consolidated site; S3p2, contract labor and benefit cost; S3p3, employees in
// full-time equivalents with the hours of the normal work week.

#include "platform/currency.h"
#include "platform/db/table_def.h"

#include <QString>

// Whether the period end gFYEnd includes the IOP visit lines and the two mental health
// disciplines (on or after 2024-01-01).
bool S3HasLinesOf2024();

// The visit sub-lines of the site on S-1 Part I line siteLine (14.01 to 14.99): 1.nn, 3.nn,
// 5.nn and, from 2024, 23.nn, with their texts. The main lines for line 14 itself.
struct S3p1SiteLine {
    Currency line;
    QString description;
};
QList<S3p1SiteLine> S3p1LinesOfSite(const Currency& siteLine);

// The makers: each creates its table with the default lines of the period end, its unique
// index ndx<table>, and registers it at level 0. MakeTableS3p1 reads the consolidated sites
// of table S1p1 (none while that table is missing).
void MakeTableS3p1();
// The columns of table S3p1: LineNum, Description, the site's CCN in Col_0, the visits.
TableDef S3p1Columns();
void MakeTableS3p2();
TableDef TableDefS3p2(); // the columns MakeTableS3p2 gives the table
void MakeTableS3p3();
TableDef TableDefS3p3(); // the columns MakeTableS3p3 gives the table

// S3p3's line of the hours of the normal work week; the lines below it are disciplines, whose
// total column the calculation writes.
inline constexpr Currency kWorkWeekLineS3p3 = Currency::fromWhole(0);

// The calculations: S-3 Part I row totals and total lines, the Part II total line and the
// Part III total column, with the cells the form leaves empty cleared first. A total beyond
// the range of a whole-number cell fails with DbError and nothing of the run is kept.
void CalcWorksheetS3p1();
void CalcWorksheetS3p2();
void CalcWorksheetS3p3();

// The prints, in portrait, each part from page 1: to S3p1.prt (S3p2.prt, S3p3.prt) in the
// report folder, which then goes to the printer, for a file number below 1; otherwise into
// the caller's open print file.
void PrintWorksheetS3p1(int fileNumber);
void PrintWorksheetS3p2(int fileNumber);
void PrintWorksheetS3p3(int fileNumber);
