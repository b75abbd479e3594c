#pragma once
// The part of the opening check that holds each worksheet cell to the field of the filed
// report it goes into (shell/form_fields.h): a cell holds nothing its entry would refuse.

#include "platform/db/table_def.h"

#include <QString>

// Refuses (OpeningRefusal) a cell of the worksheet's table whose value its filed number field
// cannot carry: a text that is no number ("inf", "1.#INF", "abc") where a number is kept as
// text, a number of more positions than its field, a text that is none of the answers its
// cell takes (FirstCellBeyondItsField). label names the table in the refusal.
void CheckFiledFields(const QString& table, const QString& item, const TableDef& columns,
                      const QString& label);
