#pragma once
// What the S-1 windows share, Part I's and the site reports' (Part II), view and edit: the
// grid's columns, the per-line headings applied to the grid, the pick list of the current
// cell, and the edit windows' line rules, cell verdicts, answer completion and pick-list
// placement.

#include "platform/currency.h"
#include "shell/worksheet_window.h"
#include "worksheets/s1/w_s1_lists.h"
#include "worksheets/s1/w_s1p1_layout.h"

#include <QString>
#include <functional>
#include <optional>
#include <span>

class DataGrid;

namespace s1p1grid {
enum Column { kLine = 0, kDescription = 1, kCol1 = 2, kCol2 = 3, kCol3 = 4, kCol4 = 5, kCol5 = 6 };
constexpr int kDesignRowHeight = 225;
constexpr int kRowHeight = 1000;
constexpr int kDebugRowHeight = 260;
constexpr int kEditMinimumWidth = 13860;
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

// ---- Edit windows ------------------------------------------------------------------------

// The line rules of the current cell: Add and Delete off, then, on a line, the layout the
// rules give for the cell applied and the two buttons as it says.
void ApplyS1EditLayout(WorksheetWindow* window,
                       const std::function<S1p1Layout(const S1p1CellContext&)>& layoutOf);
// Takes the cell checks' verdict on an entry: refused (false), or the checked text in place
// of the typed one, an empty text as Null.
bool TakeS1CellVerdict(BeforeColUpdateArgs& args, bool cancel, const QString& checkedText);
// Completes the text being typed: a Yes/No answer in a "(Y/N)" column, the rural or urban
// designation in the cell that holds one.
void CompleteS1Entry(DataGrid* grd, int col, bool designationCell);

// Where an edit window puts a plain pick-list choice: the grid column, and whether only
// while column 1 is open for entry.
struct S1PickTarget {
    S1PickList list;
    int column;
    bool whileColumn1Open = false;
};
// Puts the choice where the window's table says; a list it does not name changes nothing.
void PutS1PickedValue(DataGrid* grd, std::span<const S1PickTarget> targets, S1PickList list,
                      const QString& value);
// Puts the county chosen and its rural or urban designation in columns 4 and 5 of the row,
// the county of the state in column 2; its record, or nothing (and nothing written) when
// the state has no such county.
std::optional<CBSARecord> PutS1County(DataGrid* grd, const QString& county);
