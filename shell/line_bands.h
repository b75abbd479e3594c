#pragma once
// Inserting and deleting a worksheet line in the middle of its numbering. Line numbers
// are Currency with two decimals: whole numbers are the form's lines, a fraction numbers
// a sub-line (4.01 to 4.99 under line 4). `LineNum` carries a unique index, so the lines
// after the changed one cannot move one step in a single statement: each run of them is
// parked above 1000 (moved by 1000 plus or minus its step) and brought back with the
// rest in one second statement.
//
// Each window passes its own runs as LineRange values, in order; a line belongs to the
// first range that holds it. Each call is one transaction: a database error (DbError)
// leaves the table as it was, with no line parked.

#include "platform/currency.h"

#include <QList>
#include <QString>
#include <optional>

// One run of lines: those from low (included, or only above it) up to below high, which
// move by one step of this size. high is at most 1000.
struct LineRange {
    Currency low;
    Currency high;
    Currency step;
    bool lowIncluded = true;

    bool Holds(const Currency& line) const;
};

// The step of a sub-line and of a whole line.
inline constexpr Currency kSubLineStep = Currency::fromTicks(Currency::kScale / 100);
inline constexpr Currency kWholeLineStep = Currency::fromWhole(1);

// The last line a run of lines ending below `end` can hold: the last sub-line of the whole line
// before it (49.99 of A-2, 9.99 of F-1's additions).
constexpr Currency LastSubLineBefore(const Currency& end) {
    return end - kSubLineStep;
}

// The number right after `line` in the sequence: line plus the step of the first range
// that holds it; nothing when none does.
std::optional<Currency> NextLineNumber(const Currency& line, const QList<LineRange>& ranges);

// Moves every line of table after `after` that lies in one of the ranges one step up,
// then inserts line newLine with every other field Null.
void InsertLineAfter(const QString& table, const Currency& after, const QList<LineRange>& ranges,
                     const Currency& newLine);

// Deletes the line, then moves every later line that lies in one of the ranges one step
// down, into the place left.
void DeleteLineAndCloseUp(const QString& table, const Currency& line,
                          const QList<LineRange>& ranges);
