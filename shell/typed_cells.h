#pragma once
// The cells of a worksheet that the user types in its edit window, as that window's grid
// heads their columns. A period change names, before it deletes them, only the entries a
// user typed there (what the calculation makes it makes again), in the window's words. Each
// worksheet module's windows register their rule with the window; a worksheet without one
// counts every cell as typed.

#include "platform/currency.h"

#include <QString>
#include <functional>
#include <optional>

// A grid column's heading: its number on the form ("1", "8.01"; empty for the line and
// description columns) and its text.
struct ColumnCaption {
    QString number;
    QString text;
};

// The heading of the column (a table field) when its cell on the line is one the user types
// in the edit window of the worksheet's layout before the period change; nothing for a cell
// the calculation makes or the window does not key.
using TypedCellRule =
    std::function<std::optional<ColumnCaption>(const Currency& line, const QString& field)>;

void SetTypedCellRule(const QString& item, TypedCellRule rule);
// The worksheet's rule; unset when none was registered.
TypedCellRule TypedCellRuleOf(const QString& item);

// The column as the grid heads it, in one line: "Title V (column 1)", "Description".
QString ColumnCaptionText(const ColumnCaption& caption);
