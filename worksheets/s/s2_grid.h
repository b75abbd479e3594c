#pragma once
// What the S-2 edit and view windows do alike on their grids: the grid's layout, the
// headings of the current line, the pick-list button of the current column and the pick list
// itself.

#include "worksheets/s/w_s2_edit_rules.h"

#include <optional>

class DataGrid;

// Three heading lines, rows wrapping the line texts; description column of that width.
void FormatS2Grid(DataGrid* grd, int descriptionWidth);
// The current row's line number (0 when there is no row).
Currency S2CurrentLine(const DataGrid* grd);
// Empties every heading, sets the current line's own and locks every column; the pick-list
// button goes on the current column where the line offers one. Returns the headings.
std::array<S2Heading, kS2ColumnCount> ApplyS2LineLayout(DataGrid* grd);
// Pops up the pick list of the current cell at the pointer; the value of the item chosen, or
// nothing (no list there, or dismissed).
std::optional<QString> ChooseS2PickListValue(DataGrid* grd, int col);
