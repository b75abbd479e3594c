#pragma once
// Worksheet S-2, the reimbursement questionnaire: its table of nineteen fixed lines, the
// consistency check that clears answers a No makes superfluous, and its print.

#include "platform/db/table_def.h"
#include <QList>
#include <QString>

// The question text line 15 starts with and gets back when its own text is cleared.
extern const QString kS2Line15Text;

// Creates table S2 with its nineteen lines, "No" preset on lines 1 to 12 and 16, the unique
// index ndxS2, and registers it at level 0.
void MakeTableS2();
TableDef TableDefS2(); // the columns MakeTableS2 gives the table

// Asks, in a real message box even while the calculation collects its messages, whether
// the answers that contradict other S-2 answers are to be cleared; on Yes clears exactly
// the cells the question names and reloads the open worksheet windows.
void CalcWorksheetS2();

// One line of the rows the consistency question names, with the form columns it lists:
// 0 is the line text (restored to its default), 1 to 4 are Col_1 to Col_4 (emptied).
struct S2Fix {
    int line = 0;
    QList<int> columns;
    bool operator==(const S2Fix&) const = default;
};
// The question's findings ("Line 1 Col. 2 must be blank ... AND Line 9 Col. 1, ..."), read
// back as the list of cells to clear, in the order they are named.
QList<S2Fix> ReadS2FixList(const QString& findings);
// The findings of the current S2 answers, "" when they agree.
QString FindS2Inconsistencies();

// Writes S-2 as one landscape page: to S2.prt in the report folder, which then goes to the
// printer, for a file number below 1; otherwise appended to the caller's open print file.
void PrintWorksheetS2(int fileNumber);
