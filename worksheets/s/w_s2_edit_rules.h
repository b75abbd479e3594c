#pragma once
// The rules of the S-2 windows, by line: the headings of a line's columns, which cells the
// edit window unlocks, where a pick list is offered and what it writes, and the check of a
// typed answer. The windows apply them; nothing here shows a box.

#include "platform/currency.h"
#include "platform/field_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Grid columns of the S-2 windows: the table's fields in order.
enum S2GridColumn {
    kS2LineColumn = 0,
    kS2TextColumn = 1,
    kS2Col1 = 2,
    kS2Col2 = 3,
    kS2Col3 = 4,
    kS2Col4 = 5,
    kS2ColumnCount = 6
};

struct S2Heading {
    QString number;
    QString caption;
};
// The headings of every grid column for the line: column 0 empty, column 1 "Description",
// column 2 "(Y/N)" unless a contact line names it, and the line's own columns.
std::array<S2Heading, kS2ColumnCount> S2LineHeadings(const Currency& line);

// What the edit window needs to lock a line's cells: the answer in column 2 and the
// current cells' texts (NzText), the stored answers of lines 8, 11 and 12 (read only when
// the line depends on them).
struct S2LineState {
    Currency line;
    std::array<QString, kS2ColumnCount> cells;
    int currentColumn = kS2Col1;
};
// Per grid column: true when the edit window lets the user change it. Reads the stored
// answers of line 8, and lines 11 and 12, from table S2 where the line depends on them.
std::array<bool, kS2ColumnCount> S2UnlockedColumns(const S2LineState& state);

// The pick list of a column on a line, as its cell button offers it: the answers the form
// states for the cell (shell/form_fields.h), but a letter that stands for another answer. Each
// item is captioned by its first letter ("Y - Yes") and writes the answer.
QStringList S2PickListOf(const Currency& line, int col);
QStringList S2PickListCaptions(const QStringList& list);
// The column that shows a pick-list button when it is the current one: a cell with a list.
bool S2ShowsPickButton(const Currency& line, int col);

// While the user types into a question's answer: "Yes" or "No" for a text starting with y or
// n, nothing otherwise.
std::optional<QString> S2QuestionCompletion(const Currency& line, int col, const QString& text);

// The check of a typed answer before it is stored.
struct S2EntryCheck {
    bool accepted = true;
    FieldValue value; // the value to store when accepted
    bool beep = false;
    QString title; // of the critical box shown for a refusal
    QString message;
};
S2EntryCheck CheckS2Entry(const Currency& line, int col, const FieldValue& entry);
