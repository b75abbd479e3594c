#pragma once
// The consolidated sites of S-1 Part I. Each site has four places: its line 14.ss of S1p1,
// its S-1 Part II table S1p2r(ss-1) with that table's row in the Worksheets directory, and
// its visit lines 1.ss, 3.ss, 5.ss (and 23.ss from a period end of 2024-01-01) of S-3
// Part I. While line 13 answers Yes all four exist for every site; otherwise none does.
//
// Every operation here runs in one transaction: a DbError leaves the report as it was and
// passes to the caller. The operations that change site tables or S-3 Part I first close
// the windows showing them through the given hook; when it returns false (a window would
// not close) nothing is changed. S-3 Part I is passed over while the report lacks it.

#include "platform/currency.h"
#include "platform/field_value.h"

#include <QString>
#include <functional>
#include <optional>

// Closes the windows that show the tables about to change; false when one refused.
using CloseWindowsHook = std::function<bool()>;

// Line 13's answer counts as Yes when it begins with "Y" in either case.
bool IsConsolidatedAnswer(const FieldValue& answer);
bool ReadConsolidated();
int CountSiteLines();

// Makes the S-1 Part II tables match the site lines: while consolidated (line 13 as stored,
// or the answer given) every site line gets its missing table; otherwise every listed site
// table is dropped with its directory row, after the hook closed the site report windows.
// False when the hook refused.
bool SyncConsolidatedSites(std::optional<bool> consolidated = std::nullopt,
                           const CloseWindowsHook& closeSiteReports = {});

// Line 13 answered Yes: line 14.01 and its S-3 Part I lines are there (existing lines stay)
// with its table. Answered anything else: every site line, site visit line and site table
// goes and line 14's cells are emptied. False when the hook refused.
bool SwitchConsolidatedReporting(bool consolidated, const CloseWindowsHook& closeSiteWindows);

// Inserts a site right after line 14 or a site line: the later sites move one number up
// in all four places, the new site gets an empty line with the text of the line it follows
// and a new table, and line 13 counts the sites. Returns the new line; nothing when the
// hook refused or the line allows no insertion (not 14 to 14.99, or 97 sites already).
std::optional<Currency> AddConsolidatedSite(const Currency& after,
                                            const CloseWindowsHook& closeSiteWindows);
// Removes a site line in all four places; the later sites move one number down. False
// when the hook refused or the line is no site line.
bool DeleteConsolidatedSite(const Currency& line, const CloseWindowsHook& closeSiteWindows);

// A site's name goes to line 1 of its table, its CCN to column 0 of its S-3 Part I visit
// lines ("" stores Null).
void CopySiteName(const Currency& siteLine, const QString& name);
void CopySiteCCN(const Currency& siteLine, const QString& ccn);
// Line 13's count of sites (0 when not consolidated); true when it was changed.
bool StoreSiteCount();
// The state a site's CCN belongs to goes to line 3 of its table; true when it was changed.
bool SyncSiteState(const Currency& siteLine);
// While consolidated: the first site line whose CCN is not six characters (hyphens
// dropped). Nothing otherwise.
std::optional<Currency> IncompleteSiteLine();
// The message closing the window shows for it.
QString IncompleteSiteMessage(const Currency& siteLine);

// The grant lines 17 to 17.99: a new sub-line right after the line (while line 16 answers
// Yes and the highest grant line is below 17.99), or the removal of one while two or more
// remain. Nothing else changes.
bool CanAddGrantLine();
bool CanDeleteGrantLine();
std::optional<Currency> AddGrantLine(const Currency& after);
bool DeleteGrantLine(const Currency& line);
