#pragma once
// What the S-1 Part II view and edit windows share: the grid's columns of a site report,
// its query and the pick list of the current cell.

#include "shell/worksheet_window.h"
#include "worksheets/s1/w_s1_lists.h"

#include <QString>

class DataGrid;

namespace s1p2grid {
enum Column { kLine = 0, kDescription = 1, kCol1 = 2, kCol2 = 3, kCol3 = 4, kCol4 = 5, kCol5 = 6 };
constexpr int kDesignRowHeight = 225;
constexpr int kRowHeight = 1000;
constexpr int kDebugRowHeight = 260;
constexpr int kEditMinimumWidth = 13860;
} // namespace s1p2grid

// Eight entries, "Line #" on the line-number column.
QList<WorksheetWindow::HeadingEntry> S1p2InitialHeadings();
// Every line of the site report; the edit window leaves out lines at or below 0. The code
// is a site report code (the factories check it), so it may name the table.
QString S1p2Query(const QString& code, bool editWindow);
// Widths, wrapping of the line text and of column 1, and the two heading lines.
void FormatS1p2Columns(DataGrid* grd);
// The pick list of the grid's current cell.
S1PickList CurrentS1p2PickList(const DataGrid* grd, S1Window window);
