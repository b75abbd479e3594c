#pragma once
// The part of the opening check that compares the file's columns and values with the
// program's own tables (see opening_check.h): columns by name and kind, number cells, text
// lengths, amounts kept as text.

#include <QString>
#include <QStringList>

// Refuses (OpeningRefusal) a table that lacks a column or has one of another kind, a number
// cell that holds text or an infinity, a text longer than its column, and an amount kept as
// text (SetAmountsKeptAsText) that is too large for a number. A number cell holding only blanks is
// emptied, with a note in mended.
void CheckTableLayouts(QStringList& mended);
// The condition of an SQL query that finds an infinity in the (quoted) column.
QString InfiniteCondition(const QString& quotedColumn);
