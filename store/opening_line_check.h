#pragma once
// The part of the opening check that compares a worksheet table's lines with its form: the
// lines a new table of the period has (made by the table makers and brought up to date by the
// upgrade, on a scratch database) and what each worksheet's FormLines says beside them. One
// pass over the form before the upgrade (CheckLinesOnForm), one after it
// (CheckLinesAfterUpgrade).

#include "platform/currency.h"

#include <QString>
#include <cstdint>
#include <optional>

// The highest whole line a table of the worksheet may hold for the period gFYEnd (a site
// report "S1p2r07" as every site report), for a worksheet whose whole lines are fixed: the
// last of its new table, or a line its upgrade keeps when the period moves back. nullopt for
// any other worksheet or when it is not known.
std::optional<int64_t> LastWholeLine(const QString& item);
// The lowest line a worksheet's table may hold: line 1, or its new table's first line where
// that is lower (line 0 of S-3 Part III). No window makes a line below it.
Currency FirstLine(const QString& item);
// The total line of a worksheet whose last line is its total: the last line of its new table
// for the period gFYEnd. Its windows add lines only before it. nullopt for any other
// worksheet or when it is not known.
std::optional<int64_t> TotalLine(const QString& item);
// Refuses (OpeningRefusal) a table with a line below its first line, beyond its last line or
// the last the filed report can hold, or after its total line. Run before the upgrade, once
// the line numbers are known to be whole hundredths.
void CheckLinesOnForm(const QString& table, const QString& item);
// Refuses a worksheet table without one of its standard lines; run once the line numbers are
// known to be the program's.
void CheckStandardLines();
// Refuses (OpeningRefusal) a table that lacks one of the whole lines of its period (a worksheet
// whose whole lines are fixed), or holds a line its form does not have and no window makes
// (FormLines, shell/form_lines.h); run in the opening transaction after the upgrade, which
// makes the lines an older layout lacks.
void CheckLinesAfterUpgrade();
