#pragma once
// The check of a value against the number field it is filed in, as the ECR writer lays the
// field out: the rule every cell's entry, the opening check and Calculate apply
// (shell/form_fields.h).

#include "platform/currency.h"
#include "platform/db/table_def.h"
#include "platform/field_value.h"

#include <QString>
#include <optional>

// What keeps the value from its I, M or F field: a text that is no finite number ("inf",
// "1.#INF", "abc"), or a number that takes more positions than the field has; nothing when it
// fits, for Null or a blank text, and for another kind of field.
std::optional<QString> FiledNumberProblem(const FieldValue& value, const QString& code);

// A cell of a worksheet table that its filed field cannot carry.
struct CellBeyondItsField {
    Currency line;
    QString column;
    FieldValue value;
    QString problem; // FiledNumberProblem's
};
// The first such cell of the worksheet's table (its columns as the table maker gives them),
// column by column in the columns' order, each in line order; nothing when every cell fits.
// The table's line numbers must be the program's own.
std::optional<CellBeyondItsField> FirstCellBeyondItsField(const QString& table, const QString& item,
                                                          const TableDef& columns);

// Hands FiledNumberProblem to the cells' entry (SetNumberFieldCheck); run by every worksheet
// family as it states its fields.
void InstallFiledNumberCheck();
