#pragma once
// The checks of a cell typed into an S-1 Part II edit window, run before the grid stores
// it: the rule of the cell's ECR field format, then the rules of the column's heading
// (Yes/No answers, dates; grant dates within the period), then the rule of the line and
// column. The site's state is checked against the site's own CCN on S-1 Part I. Refusals
// are shown in their boxes here; nothing is written to the report file.

#include "platform/currency.h"
#include "platform/field_value.h"

#include <QString>

struct S1p2CellEntry {
    int siteReport = 0; // nn of table S1p2rNN: the site on S-1 Part I line 14.(nn+1)
    Currency line;
    int column = 0;        // form column, 1 to 6 (Col_1 to Col_6)
    QString heading;       // the caption the column shows for the line
    QString cellText;      // the cell's text as typed
    FieldValue rowColumn1; // Col_1 of the same row (line 4's type of FQHC)
};

struct S1p2CellResult {
    bool cancel = false; // refused: the cell keeps its former value
    QString cellText;    // what the cell holds when accepted
};

S1p2CellResult CheckS1p2Cell(const S1p2CellEntry& entry);
