#pragma once
// Sub-lines and cost-center names of worksheet A, with the references that worksheets
// and A-2-1 Part I keep to them. A-1 names the lines it increases and decreases,
// A-2 and A-2-1 Part I the lines they adjust, each with a copy of the line's name; every
// change here keeps those references on the same cost centers.
//
// Each operation is one transaction: it changes everything or, on a database error
// (raised as DbError), nothing. Its message boxes are shown, and the open worksheet
// windows reloaded through the hook, only once the change is committed.

#include "platform/currency.h"

#include <QString>
#include <functional>
#include <optional>

// Reloads the open worksheet windows but the one of skipItem ("" skips none).
using RefreshWorksheetFormsHook = std::function<void(const QString& skipItem)>;

// Whether the edit window may insert a sub-line after the line, or delete it: only in
// groups 12, 69 and 79, on a line that exists, keeping one to ten lines in the group.
bool CanInsertAfterLineA(const Currency& line);
bool CanDeleteLineA(const Currency& line);

// Inserts an unnamed sub-line right after the line: the later lines of its group move one
// step (0.01) up with their groups, and so do the references to them. Returns the new
// line's number, or nothing (and no change) where no line may be inserted.
std::optional<Currency> InsertSubLineA(const Currency& line,
                                       const RefreshWorksheetFormsHook& refresh = {});

// Deletes the line. References to it are cleared (A-1 on each side that names it, A-2)
// or their rows removed (A-2-1 Part I, whose rows close up), each worksheet touched
// reported in a box; the later lines of its group and the references to them move one
// step down. False (and no change) where the line may not be deleted.
bool DeleteLineA(const Currency& line, const RefreshWorksheetFormsHook& refresh = {});

// Stores the name typed for the line on worksheet A and in every copy of and
// A-2-1 Part I that refers to the line, then reloads the windows other than A's own.
void RenameCostCenterA(const Currency& line, const QString& name,
                       const RefreshWorksheetFormsHook& refresh = {});
