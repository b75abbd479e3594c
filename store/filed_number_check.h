#pragma once
// The check of a value against the field it is filed in, as the ECR writer lays the field
// out: the rule every cell's entry, the opening check and Calculate apply
// (shell/form_fields.h).

#include "platform/currency.h"
#include "platform/db/table_def.h"
#include "platform/field_value.h"

#include <QString>
#include <QStringList>
#include <optional>

// What keeps the value from its I, M or F field: a text that is no finite number ("inf",
// "1.#INF", "abc"), or a number that takes more positions than the field has; nothing when it
// fits, for Null or a blank text, and for another kind of field.
std::optional<QString> FiledNumberProblem(const FieldValue& value, const QString& code);

// The rule of a cell's entry: FiledNumberProblem for a number field; for a date field (D) a
// text that is no date as the date entries read one ("abc", "02/30/2024"); nothing for a text
// field, whose column's size bounds the entry.
std::optional<QString> FiledFieldProblem(const FieldValue& value, const QString& code);
using FiledValueCheck = std::optional<QString> (*)(const FieldValue& value, const QString& code);
// What no version of the program stores in a cell of the field: a text that is no finite
// number in a number field, a text that is no date in a date field. A number wider than its
// field is none: earlier releases took and calculated such amounts.
std::optional<QString> UnreadableFieldProblem(const FieldValue& value, const QString& code);
// FiledNumberProblem's width, measured only for a number near or beyond the largest its field
// carries: below it the number surely fits, and nothing is laid out. Nothing for a text that
// is no number (UnreadableFieldProblem's) and for another kind of field.
std::optional<QString> WiderThanItsField(const FieldValue& value, const QString& code);
// Below this a number fits every number field of the report, whatever its decimals.
inline constexpr double kFitsEveryNumberField = 1e7;

// A cell of a worksheet table that its filed field cannot carry, or that holds none of the
// answers the form states for it (shell/form_fields.h).
struct CellBeyondItsField {
    Currency line;
    QString column;
    FieldValue value;
    QString problem;     // the check's; empty for a value that is none of the answers
    QStringList answers; // the cell's, for a value that is none of them
};
// The first text of the worksheet's table (its columns as the table maker gives them) that
// UnreadableFieldProblem refuses or that is none of its cell's stated answers, column by
// column in the columns' order, each in line order; nothing when there is none. The table's
// line numbers must be the program's own.
std::optional<CellBeyondItsField> FirstUnreadableCell(const QString& table, const QString& item,
                                                      const TableDef& columns);
// Every entry of the table wider than its filed field (WiderThanItsField), a number kept as
// text too, column by column, each in line order; not the cells Calculate writes
// (FormField::calculated), which it writes again.
QList<CellBeyondItsField> EntriesWiderThanTheirFields(const QString& table, const QString& item,
                                                      const TableDef& columns);

// Hands FiledFieldProblem to the cells' entry (SetFormFieldCheck); run by every worksheet
// family as it states its fields.
void InstallFiledFieldCheck();
