#pragma once
// What the S-1 Part II windows show for the current cell of a site report: the headings of
// the line, the cells that may be typed into, the cell with a pick-list button and the
// Add and Delete buttons of the grant lines. Grid columns: 0 LineNum, 1 Description, 2 to 7
// Col_1 to Col_6. Nothing here touches a widget.

#include "platform/currency.h"
#include "worksheets/s1/w_s1p1_layout.h"

#include <QList>
#include <QString>

using S1p2Layout = S1p1Layout;

// The line's headings; the question lines also caption grid column 1 "Question".
QList<S1p1Heading> HeadingsS1p2(const Currency& line);

// The edit window of site report `table` (a site report code): reads line 5's stored
// answer and the grant rows for Add and Delete. rowAnswer is grid column 2 of the current
// row, saved or not.
S1p2Layout EditLayoutS1p2(const QString& table, const S1p1CellContext& context);
// The view window: nothing unlocked, a button also on line 3's state.
S1p2Layout ViewLayoutS1p2(const Currency& line, int gridColumn);
