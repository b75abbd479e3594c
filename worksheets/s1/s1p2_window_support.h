#pragma once
// What the S-1 Part II view and edit windows share beyond S-1 Part I's: a site report's
// headings, query, column widths and the pick list of the current cell.

#include "shell/worksheet_window.h"
#include "worksheets/s1/s1p1_window_support.h"
#include "worksheets/s1/w_s1_lists.h"

#include <QString>

class DataGrid;

// A site report's grid has the columns and row heights of S-1 Part I's.
namespace s1p2grid = s1p1grid;

// Eight entries, "Line #" on the line-number column.
QList<WorksheetWindow::HeadingEntry> S1p2InitialHeadings();
// Every line of the site report; the edit window leaves out lines at or below 0. The code
// is a site report code (the factories check it), so it may name the table.
QString S1p2Query(const QString& code, bool editWindow);
// Widths, wrapping of the line text and of column 1, and the two heading lines.
void FormatS1p2Columns(DataGrid* grd);
// The pick list of the grid's current cell.
S1PickList CurrentS1p2PickList(const DataGrid* grd, S1Window window);
