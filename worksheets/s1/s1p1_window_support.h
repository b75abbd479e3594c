#pragma once
// What the S-1 Part I view and edit windows share: the grid's columns, the per-line
// headings applied to the grid, and the pick list of the current cell.

#include "platform/currency.h"
#include "shell/worksheet_window.h"
#include "worksheets/s1/w_s1_lists.h"
#include "worksheets/s1/w_s1p1_layout.h"

#include <optional>

class DataGrid;

namespace s1p1grid {
enum Column { kLine = 0, kDescription = 1, kCol1 = 2, kCol2 = 3, kCol3 = 4, kCol4 = 5, kCol5 = 6 };
constexpr int kDesignRowHeight = 225;
constexpr int kRowHeight = 1000;
constexpr int kDebugRowHeight = 260;
} // namespace s1p1grid

// Seven entries, "Line #" on the line-number column.
QList<WorksheetWindow::HeadingEntry> S1p1InitialHeadings();
QString S1p1Query();
// Widths, wrapping of the line text and the two heading lines.
void FormatS1p1Columns(DataGrid* grd);
// The line of the current row; nothing when there is none.
std::optional<Currency> CurrentS1p1Line(const DataGrid* grd);
// The current cell as the line rules read it: its line and column, the row's answer in
// grid column 2 and whether the cell is empty. Nothing when the grid shows no rows.
std::optional<S1p1CellContext> CurrentS1CellContext(const DataGrid* grd);
// Every column locked, without button and heading; then the line's headings, the unlocked
// cells and the current cell's button.
void ApplyS1p1Layout(DataGrid* grd, const S1p1Layout& layout);
// Shows the pick list of the current cell; the item chosen, or nothing.
std::optional<QString> ShowS1p1PickList(DataGrid* grd, S1PickList list, S1Window window);
// The pick list of the grid's current cell.
S1PickList CurrentS1p1PickList(const DataGrid* grd);
