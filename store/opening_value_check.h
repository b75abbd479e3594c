#pragma once
// The part of the opening check that compares the file's columns and values with the
// program's own tables (see opening_check.h): columns by name and kind, number cells, text
// lengths, amounts kept as text.

#include "platform/db/table_def.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Refuses (OpeningRefusal) a table that lacks a column or has one of another kind, a number
// cell that holds text, an infinity or a number beyond its column's range, a text longer than
// its column, and a period that is none. A number cell holding only blanks is emptied, with a
// note in mended.
void CheckTableLayouts(QStringList& mended);
// Columns the upgrade on opening adds to an older table: it may lack them until then.
void SetColumnsAddedByUpgrade(const QString& table, const QStringList& columns);
// The condition of an SQL query that finds an infinity in the (quoted) column.
QString InfiniteCondition(const QString& quotedColumn);
// The whole numbers an Integer or a Long column holds; nothing for another kind.
struct WholeRange {
    int64_t lowest;
    int64_t highest;
};
std::optional<WholeRange> WholeRangeOf(DaoType type);
// The condition of an SQL query that finds, in the (quoted) column of the kind, a number beyond
// the kind's range (Currency, Integer, Long); "" for a kind without one.
QString BeyondRangeCondition(DaoType type, const QString& quotedColumn);
