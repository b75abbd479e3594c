#pragma once
// The grid columns of worksheet B Part I's windows in each year layout: the fields in form
// order (named, whatever their place in the table) and their headings.

#include "shell/worksheet_window.h"

#include <QStringList>

struct Bp1GridColumn {
    const char* field;
    const char* number;
    const char* caption;
};

// Every column of the view window: LineNum, Positions, Col_0 and the form's columns, with the
// IOP columns in form order in the 2024 layout.
const QList<Bp1GridColumn>& Bp1ViewColumns(bool iopLayout);

// The fields as an SQL column list.
QString Bp1FieldList(const QList<Bp1GridColumn>& columns);

// The heading table of the B Part I windows: 18 entries, those past the layout's columns
// blank.
QList<WorksheetWindow::HeadingEntry> Bp1Headings(const QList<Bp1GridColumn>& columns);
