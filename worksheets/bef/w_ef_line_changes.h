#pragma once
// Adding and deleting lines in the blocks of worksheets E, E-1 and F-1 where the user may:
// E's other adjustments (14, 14.01 to 14.99), E-1's lump sums and tentative settlements
// (3.01-3.49, 3.50-3.98, 5.01-5.49, 5.50-5.98) and F-1's additions (5 to 9.99), subtractions
// (11 to 15.99) and other revenues (28 to 31.99, line 28.5 fixed). The later lines of the
// block move up or down so it stays without gaps.
//
// Each change is one transaction: a database error (DbError) leaves the table as it was. A
// change the buttons would not offer for the line is refused with an EngineError whose text
// tells the user why, and nothing changes.

#include "platform/currency.h"
#include "shell/line_bands.h"

#include <QList>

// Where the windows add lines, from the blocks below: E's sub-lines of line 14, E-1's four
// blocks, and F-1's whole lines of each block and the sub-lines of its last whole line. The
// forms of E, E-1 and F-1 (w_bef_form_lines.cpp) read them.
QList<LineRange> WindowLinesE();
QList<LineRange> WindowLinesE1();
QList<LineRange> WindowLinesF1();
// F-1's line 28.5, which stays where it is amid the other-revenue block and keeps its text.
inline constexpr Currency kFixedLineF1 = Currency::fromTicks(285000);
// True for a line within one of F-1's blocks (5 to 9.99, 11 to 15.99, 28 to 31.99), line 28.5
// among them: the blocks of lines the user describes.
bool IsBlockLineF1(const Currency& line);

struct LineButtons {
    bool add = false;
    bool remove = false;
    bool operator==(const LineButtons&) const = default;
};

// E: offered on line 14 and its sub-lines; Add while there are fewer than 99 sub-lines,
// Delete while there is one.
LineButtons LineButtonsE(const Currency& line);
// Inserts the empty sub-line after the line; returns its number.
Currency InsertLineE(const Currency& after);
// Deletes the line; deleting line 14 itself makes its first sub-line line 14.
void DeleteLineE(const Currency& line);

// E-1: Add while the line's block holds fewer than 49 lines, Delete while it holds more
// than one.
LineButtons LineButtonsE1(const Currency& line);
// Inserts a line after the line with the block's text, no date and amount 0.
Currency InsertLineE1(const Currency& after);
void DeleteLineE1(const Currency& line);

// F-1: Add while the block is not full (its last line and the block's end line are free),
// Delete while the block holds more than one line; never on line 28.5 or 29.
LineButtons LineButtonsF1(const Currency& line);
// Inserts an empty line after the line: a whole line's later whole lines move one up (the
// last becoming the first sub-line), a sub-line's later sub-lines 0.01 up.
Currency InsertLineF1(const Currency& after);
void DeleteLineF1(const Currency& line);
