#pragma once
// The lines of each worksheet's form, stated once for everything that makes, changes or
// checks them. The fixed lines of a period are those its table maker lays out and its upgrade
// step adds (read from a new table made and brought up to date for that period); what is
// stated here is what no new table shows: where and in what steps the windows add lines,
// the lines a period change adds and never takes away again, the lines of an older layout
// that the upgrade leaves in place, the total line and the standard lines. The worksheet
// modules fill it in at start-up (SetFormLines), as they fill in their routines.

#include "platform/currency.h"
#include "shell/line_bands.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A run of lines: from low (included, or only above it) up to below high, each a multiple of
// step above low (a whole step: whole lines only). LineRange's own rule for Holds.
struct FormLineRun {
    LineRange range;

    bool Holds(const Currency& line) const;
};

struct FormLines {
    // The user adds and deletes no whole line: once brought up to date, the table has every
    // whole line a new table of its period has, and none beyond the last of them.
    bool wholeLinesFixed = false;
    // The last line of its new table is its total: the windows add their lines before it.
    bool lastLineTotal = false;
    // Where the windows (or the site changes, for the consolidated sites) add lines.
    QList<FormLineRun> addedByWindows;
    // Lines the upgrade adds for a later period and keeps when the period moves back.
    QList<Currency> keptByUpgrade;
    // Lines of an older layout that the upgrade leaves where they are.
    QList<FormLineRun> olderLayout;
    // The lines every table has whatever its layout and period, checked before the upgrade:
    // the calculations and the filed report read them by number. None when not set.
    std::function<QList<Currency>()> standardLines;

    // True when a window adds the line.
    bool AddedByWindows(const Currency& line) const;
    // True when a window, the upgrade's kept lines or an older layout accounts for the line.
    bool MadeBesideTheNewTable(const Currency& line) const;
    // The highest whole line of keptByUpgrade; 0 when there is none.
    int64_t LastKeptWholeLine() const;
};

// Lines whole.hundredths to below highWhole.highHundredths, in steps of a hundredth.
FormLineRun SubLinesFrom(int whole, int hundredths, int highWhole, int highHundredths = 0);
// The runs of lines a window's own ranges state.
QList<FormLineRun> FormLineRuns(const QList<LineRange>& ranges);

// Sets the form of an item code ("S1p2r" for every site report).
void SetFormLines(const QString& code, FormLines form);
// The form of a worksheet's table ("S1p2r07" as every site report); nullopt when none is set.
std::optional<FormLines> FormLinesOf(const QString& item);
