#pragma once
// Worksheet S-1: Part I, the identification of the FQHC and its answers (table S1p1), and
// Part II, one table per consolidated site (S1p2r00 for the site on line 14.01 of Part I,
// S1p2r01 for 14.02, ...). Every cell is text: answers "Yes"/"No", dates as typed, codes.

#include "platform/currency.h"
#include "platform/db/table_def.h"

#include <QString>
#include <QStringList>

// Creates S1p1 with its default lines (line 27's text and line 28 follow the period end
// gFYEnd), one empty site line 14.nn for every S-1 Part II table the directory lists, the
// preset "No" answers and the unique index, and registers it at level 0. When site tables
// are listed, line 13 answers "Yes" and counts them, so the tables keep their sites.
void MakeTableS1p1();
// Creates the S-1 Part II table of site report nn (0 to 98) with its default lines and
// registers it at level 0. Nothing is written to S-1 Part I.
void MakeTableS1p2(int siteReport);
// The columns the makers give S1p1 and an S-1 Part II table (named by its code).
TableDef TableDefS1p1();
TableDef TableDefS1p2(const QString& table);

// The consistency steps: the cells a No answer makes superfluous are listed in one
// "Inconsistant Data" question (always a real box); Yes empties them and reloads the open
// worksheet windows.
void CalcWorksheetS1p1();
void CalcWorksheetS1p2(int siteReport);

// Landscape prints. A file number below 1 writes "S1p1.prt" / "S1p2rNN.prt" in the report's
// folder and prints it; 1 or more writes into the caller's open print file.
void PrintWorksheetS1p1(int fileNumber);
void PrintWorksheetS1p2(const QString& item, int fileNumber);

// The upgrade step of S1p1: line 14 as the heading of the site lines, the site lines
// numbered without gaps, the texts of lines 14.nn and 19, and from a period end of
// 2017-12-31 line 27's text with line 28.
void UpgradeTableS1p1();
// The upgrade step of the S-1 Part II tables: the reports numbered 00, 01, ... without gaps
// (tables, indexes and titles move together), line 8's text and from a period end of
// 2017-12-31 line 15's text with line 16. Nothing is dropped or deleted: opening has paired
// every site line with its report (CheckConsolidatedSites).
void UpgradeTablesS1p2();
// True when line 14 itself holds the first consolidated provider, as in the older layout:
// it holds a CCN or a date, and the site lines do not pair with the S-1 Part II tables by
// their current numbers (14.01 with S1p2r00 and so on). A current report whose sites pair
// so, with an entry typed on line 14 by hand, is no older one: opening removes the entry.
bool HasOlderSiteLayout();
// The opening check of the consolidated sites: an entry on the heading line 14 is removed and
// named, every site line has its table (an empty one is made where it is missing), every site
// table its site line (OpeningRefusal otherwise), and a directory row of a site report that
// has neither table nor line goes. Passed over for the older layout, which the upgrade
// converts.
void CheckConsolidatedSites(QStringList& mended);

// The last four characters of a CCN: "" or four digits within 1000-1199 or 1800-1989.
bool IsValidCCNSuffix(const QString& suffix);

// Fills in the registry's routines of S1p1 and of the S-1 Part II reports, and the upgrade
// step.
void InstallWorksheetFamilyS1();
void InstallUpgradesFamilyS1();
// Sets the forms of S-1 Part I and of the site reports (shell/form_lines.h).
void InstallFormLinesFamilyS1();
