#pragma once
// The S-1 Part II reports of the open report file, one per consolidated site, as the
// Edit and View menus list them.

#include <QList>
#include <QString>

struct SiteReportEntry {
    QString item;     // "S1p2r00"
    QString itemName; // its title in the Worksheets directory
    bool operator==(const SiteReportEntry&) const = default;
};

// The S-1 Part II worksheet tables listed in the open report's Worksheets directory,
// ordered by their names; empty when no report file is open.
QList<SiteReportEntry> ListS1Part2Reports();

// The menu caption of a report: "<ItemName> (<item>)".
QString SiteReportCaption(const SiteReportEntry& entry);

// The item code read back from a menu caption "<ItemName> (<item>)": the text inside the
// last parentheses, so a name that has parentheses of its own does not matter. "" when
// the caption does not end that way.
QString ItemCodeFromSiteReportCaption(const QString& caption);
