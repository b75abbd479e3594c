#pragma once
// The changes an S-1 Part II edit window makes beyond its own row: grant sub-lines 6.01 to
// 6.99 added and deleted, the site name copied to the site line of S-1 Part I and the
// county's CBSA stored there. Each runs in one transaction. `table` must be a site report
// code (std::invalid_argument otherwise): it names the table in SQL.

#include "platform/currency.h"

#include <QString>

// Inserts a grant sub-line right after `line` (6 to 6.98) with that line's text and empty
// answers; the later grant rows move up by 0.01. The new line.
Currency AddSiteGrantLine(const QString& table, const Currency& line);
// Deletes the grant row; the later grant rows move down by 0.01, so deleting line 6 makes
// its first sub-line the new line 6.
void DeleteSiteGrantLine(const QString& table, const Currency& line);

// Col_1 of S-1 Part I line 14.(nn+1): the name as typed, Null when it is empty.
void CopySiteReportName(int siteReport, const QString& name);
// Col_3 of S-1 Part I line 14.(nn+1): the site's CBSA code.
void StoreSiteReportCbsa(int siteReport, int cbsaCode);
