#pragma once
// The cell and line rules of worksheet A's edit window, as plain functions: which cells and
// buttons the current line opens, the placeholder names of the lines the user names, and
// the checks of a typed name or amount with the box each one shows. The window applies
// the results; nothing here touches a widget.

#include "platform/currency.h"
#include "platform/field_value.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// A line's group here is its whole number: lines 12 and 12.01 to 12.09 form group 12.
int LineGroupA(const Currency& line);
// Groups 12, 69 and 79: the user names their lines and may add or delete sub-lines there.
inline constexpr int kSpecifyGroupsA[] = {12, 69, 79};
bool IsSpecifyGroupA(const Currency& line);
// The default name of a line the user names: its own text on lines 12, 69 and 79,
// "(Specify)" on their sub-lines, "" on every other line.
QString PlaceholderNameA(const Currency& line);

// A group holds at most this many lines, x.00 to x.09.
constexpr int kMaxGroupLinesA = 10;

// What the edit window opens for the current line.
struct LineRulesA {
    bool nameLocked = true;
    bool salariesLocked = false;
    bool addEnabled = false;
    bool deleteEnabled = false;
    bool operator==(const LineRulesA&) const = default;
};
// linesInGroup: how many lines of table A share the line's group.
LineRulesA LineRulesForA(const Currency& line, int linesInGroup);
// The same, counting the group in the open report file.
LineRulesA CurrentLineRulesA(const Currency& line);
// Lines of table A in the line's group.
int CountGroupLinesA(const Currency& line);

// A message box the window shows for a cell entry.
struct EntryMessageA {
    QString text;
    int style = 0;
    QString title;
    bool operator==(const EntryMessageA&) const = default;
};
// Shows it through the program's message box.
void ShowEntryMessageA(const EntryMessageA& message);

// A typed cost-center name: trimmed, and cut to 36 characters with an error box.
struct NameEntryA {
    QString name;
    std::optional<EntryMessageA> message;
};
NameEntryA CheckCostCenterEntryA(const FieldValue& entered);

// A typed amount (salaries or other), whole dollars.
struct AmountEntryA {
    bool accepted = true; // false: the cell keeps its previous value
    FieldValue value;     // what goes into the cell when accepted
    std::optional<EntryMessageA> message;
    // A new name for the line when the amount starts or ends a named cost center on a
    // placeholder line ("" empties the name). It is not copied to the other worksheets:
    // only a name the user types is.
    std::optional<QString> newName;
};
AmountEntryA CheckAmountEntryA(const Currency& line, const FieldValue& entered,
                               const FieldValue& previous, const QString& currentName);

// The grid of the edit window: the lines the user keys, and its four columns.
struct EditColumnA {
    QString field;
    QString headingNumber;
    QString headingText;
    int width; // twips
};
const QList<EditColumnA>& EditColumnsA();
// The record source: every line but the subtotal and total lines, in line order.
struct RecordSourceA {
    QString sql;
    std::vector<FieldValue> params;
};
RecordSourceA EditRecordSourceA();
