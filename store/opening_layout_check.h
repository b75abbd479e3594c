#pragma once
// The part of the opening check that compares the file with the program's own tables (see
// opening_check.h): columns by name and kind, number cells. The lines are compared with
// the forms in opening_line_check.h.

#include <QStringList>

// Refuses (OpeningRefusal) a table that lacks a column or has one of another kind, and a
// number column that holds text. A number cell holding only blanks is emptied, with a note
// in mended.
void CheckTableLayouts(QStringList& mended);
