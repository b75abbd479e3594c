#pragma once
// The part of the opening check that compares the file with the program's own tables (see
// opening_check.h): columns by name and kind, number cells, standard lines.

#include <QStringList>

// Refuses (OpeningRefusal) a table that lacks a column or has one of another kind, a
// number column that holds text. A
// number cell holding only blanks is emptied, with a note in mended.
void CheckTableLayouts(QStringList& mended);
// Refuses a worksheet table without one of its standard lines (SetStandardLines); run once
// the line numbers are known to be the program's.
void CheckStandardLines();
