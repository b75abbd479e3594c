#pragma once
// The cell checks and line rules of the and A-2-1 edit windows, as plain
// functions. Each check shows its own box (through MsgBox or ShowMessage) and says
// whether the entry is taken and as what; the windows apply the result.

#include "platform/currency.h"
#include "platform/field_value.h"
#include "worksheets/a/w_a_family_lines.h"

#include <QString>
#include <optional>

// An entry a check took, possibly changed; `accepted` false refuses it (the cell keeps
// its old value).
struct CheckedEntry {
    bool accepted = true;
    FieldValue value;
};

// A worksheet A line typed where a worksheet names the cost center it adjusts, after the
// numeric cell check. A subtotal or total line of A is refused by its number (13.00 as
// 13) with an "Entry Error" box naming it; a line A lacks (a number beyond Currency's range
// among them) with "Invalid Cost Center number". Line 0 names no cost center: taken where
// zeroAllowed, refused otherwise.
struct CostCenterLineEntry {
    bool accepted = false;
    Currency line;
    FieldValue name; // the line's cost-center name; Null for line 0
};
CostCenterLineEntry CheckCostCenterLineEntry(const FieldValue& entered, bool zeroAllowed);

// A-1's reclassification code: one or two characters, upper-cased; "" is taken.
CheckedEntry CheckReclassificationCode(const FieldValue& entered);
// A-2's basis: its first character upper-cased, "A", "B" or a blank; "" is taken.
CheckedEntry CheckBasisEntry(const FieldValue& entered);
// A-2-1 Part II's symbol: one character "A" to "G" (upper-cased) or a blank; "" is taken.
CheckedEntry CheckSymbolEntry(const FieldValue& entered);
// A-2-1 Part II's description: more than 36 characters (trimmed) are cut after a box.
CheckedEntry CheckRelatedDescription(const FieldValue& entered);

// A-2's free lines, 14 to 49.99: the user describes them and adds and deletes them.
bool IsFreeLineA2(const Currency& line);
// The description an A-2 amount entry leaves on a free line: Null when a first amount
// replaces the placeholder, the placeholder again when line 14's amount returns to 0;
// nothing when it stays.
std::optional<FieldValue> DescriptionAfterAmountA2(const Currency& line, const FieldValue& previous,
                                                   const FieldValue& entered,
                                                   const FieldValue& description);
// Lines 14 to 49.99.
int CountFreeLinesA2();
// Whether Add may run: room for another free line, and no line 49.99, which could only move
// onto the total line 50.
bool CanAddLineA2();
// The line numbers of the A-2 edit window's Add and Delete: every later line below 50
// moves one place, the sub-lines from 49 by 0.01 when a line is added.
Currency AddLineA2(Currency after);
void DeleteLineA2(const Currency& line);

// A-2-1 Part I rows 1 to 4, then 4.01 to 4.99: Add puts a row after the line (0: the first
// row), Delete closes the gap; the totals line 5 stays.
bool HasLastRowA21p1();
Currency AddRowA21p1(const Currency& after);
void DeleteRowA21p1(const Currency& line);
// A-2-1 Part II rows 6 to 10, then 10.01 to 10.99 (after 5: the first row).
bool HasLastRowA21p2();
Currency AddRowA21p2(const Currency& after);
void DeleteRowA21p2(const Currency& line);

// A-1's entry lines 1 to 99. With one line selected a new line goes after it, the later
// ones moving up; otherwise it follows the last line (1 on an empty worksheet).
int CountEntryLinesA1();
Currency AddLineA1(std::optional<Currency> after, std::optional<Currency> lastLine);
void DeleteLineA1(const Currency& line);
