#pragma once
// The cell checks the S-1 edit windows share: the rule of a cell's ECR field format (text
// width, numbers and rounding), dates, positive numbers, number ranges, the sub-types of
// the type of FQHC and the state of a site address against a CCN. Each refusal is told in
// its box here and marks the check cancelled.

#include "platform/currency.h"
#include "platform/field_value.h"

#include <QString>

extern const QString kS1InvalidEntryTitle; // "Error: Invalid Entry"
extern const QString kS1EntryErrorTitle;   // "Entry Error"
// "'].  The cell you're attempting to input or modify ": the middle of the refusals.
extern const QString kS1ModifyEnding;

struct S1CellCheck {
    S1CellCheck(const Currency& cellLine, int formColumn, const QString& cellText)
        : line(cellLine), column(formColumn), cell(cellText), entry(cellText.trimmed()) {}
    Currency line;
    int column;    // form column
    QString cell;  // what the cell holds when accepted
    QString entry; // what the rules read
    bool cancel = false;

    int whole() const { return static_cast<int>(line.wholePart()); }
    bool subLine() const { return line.fractionTicks() != 0; }
    // Shows the box and cancels; false, so a rule can return it.
    bool refuse(const QString& prompt, int style, const QString& title);
    // "You're attempting to enter invalid data ['" + text + ending, critical.
    bool refuseInvalid(const QString& text, const QString& ending);
};

// The format rule of a code such as "C36", "I16" or "F16.2" ("" has none): a longer text is
// cut after a box (Rural, Urban, No and Yes never are); a number must be numeric and is
// rounded to its places after a box. False when refused.
bool ApplyS1FormatRule(S1CellCheck& c, const QString& code);

bool CheckS1Date(S1CellCheck& c);
bool CheckS1Positive(S1CellCheck& c);
// A number from 1 to highest; the numeric test comes first.
bool CheckS1Range(S1CellCheck& c, int highest);
// The sub-types of the type of FQHC in typeCell; the cell is stored upper-cased without
// blanks and commas.
bool CheckS1SubTypes(S1CellCheck& c, const FieldValue& typeCell, const QString& type2Message);

// "" when the CCN's first two characters belong to the state; otherwise the message that
// says they do not (an unknown code, or an empty one, has its own).
QString StateMismatchMessageForCCN(const QString& state, const QString& ccn);
