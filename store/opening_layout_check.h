#pragma once
// The part of the opening check that compares the file with the program's own tables (see
// opening_check.h): its lines.

#include "platform/currency.h"

#include <QStringList>
#include <cstdint>
#include <optional>

// The highest whole line a new table of the worksheet has for the period gFYEnd (a site
// report "S1p2r07" as every site report), for a worksheet whose whole lines are fixed
// (SetWholeLinesFixed); nullopt for any other or when it is not known.
std::optional<int64_t> LastWholeLine(const QString& item);
// The lowest line a worksheet's table may hold: line 1, or its new table's first line where
// that is lower (line 0 of S-3 Part III). No window makes a line below it.
Currency FirstLine(const QString& item);
// The total line of a worksheet whose last line is its total (SetLastLineTotal): the last line
// of its new table for the period gFYEnd. Its windows add lines only before it. nullopt for
// any other worksheet or when it is not known.
std::optional<int64_t> TotalLine(const QString& item);
// Refuses a worksheet table without one of its standard lines (SetStandardLines); run once
// the line numbers are known to be the program's.
void CheckStandardLines();
