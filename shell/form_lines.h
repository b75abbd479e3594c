#pragma once
// The lines of each worksheet's form, stated once for everything that makes, changes or
// checks them. The fixed lines of a period are those its table maker lays out and its upgrade
// step adds (read from a new table made and brought up to date for that period); what is
// stated here is what no new table shows: where and in what steps the windows add lines,
// the lines a period change adds and never takes away again, the lines of an older layout
// that the upgrade leaves in place, the total line and the standard lines. The worksheet
// modules fill it in at start-up (SetFormLines), as they fill in their routines.

#include "platform/clock.h"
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

// A date on which forms change: a period ending on or after it has the later layout. The table
// makers lay out, and the upgrade adds or removes, the lines of each from the same date.
struct FormChange {
    int year;
    int month;
    int day;

    double date() const { return DateValueOf(year, month, day); }
};
// S-1's contract-labor line (Part I line 28, a site report's line 16) and third owned/leased
// answer.
inline constexpr FormChange kContractLaborLines{2017, 12, 31};
// E's demonstration lines 13.5 and 16.5 and the contractor text of E-1's line 8.
inline constexpr FormChange kDemonstrationLines{2019, 4, 30};
// A's COVID-19 lines 49.10 and 49.11 and B-1's line 13.01. The upgrade adds them from this
// date on, while the table makers lay them out only for a period ending after it: a report
// ending on the date gets them when it is first opened.
inline constexpr FormChange kCovidLines{2020, 4, 30};
// E's sequestration line 16.25, which replaces the calculated line 16.
inline constexpr FormChange kSequestrationLine{2020, 5, 1};
// The IOP lines: A's 31.10 and 31.11, B's IOP layout, S-3 Part I's lines 23.
inline constexpr FormChange kIopLines{2024, 1, 1};

// True when the period gFYEnd ends on or after the change (its date included).
bool PeriodEndsOnOrAfter(const FormChange& change);
// True when the period gFYEnd ends after the change's date.
bool PeriodEndsAfter(const FormChange& change);

// Sets the form of an item code ("S1p2r" for every site report).
void SetFormLines(const QString& code, FormLines form);
// The form of a worksheet's table ("S1p2r07" as every site report); nullopt when none is set.
std::optional<FormLines> FormLinesOf(const QString& item);
