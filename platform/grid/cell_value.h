#pragma once
// What a cell's typed text becomes before it goes into the row buffer: the value of the
// column's kind (a number for a numeric column, a date for a date column), so that numbers
// reach the table as numbers and not as text.

#include "platform/db/table_def.h"
#include "platform/field_value.h"

#include <QString>
#include <optional>

// The value for a column of this definition (none: an expression column, kept as text).
// Blank text gives Null for every column but a text column that allows zero length. Text
// that is not a valid entry for the column (a number beyond Currency's range for a Currency
// column) comes back as the text itself.
FieldValue CellValueFromText(const QString& text, const std::optional<FieldDef>& column);

// A value (typed or set by a handler) made fit for the column; nullopt when it cannot be
// (letters in a numeric column, a number beyond Currency's range in a Currency column).
std::optional<FieldValue> CellValueForColumn(const FieldValue& value,
                                             const std::optional<FieldDef>& column);
