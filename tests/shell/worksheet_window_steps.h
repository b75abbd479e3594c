#pragma once
// Steps every worksheet window test takes: open a window through the framework
// (tests/support/worksheet_window_open.h), find the grid row of a line, and hand an entry to
// the current row as the grid's editor does.

#include "platform/currency.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/worksheet_window.h"
#include "tests/support/model_texts.h"
#include "tests/support/worksheet_window_open.h"

#include <QStringList>

// The line numbers of the window's rows, in grid order ("12.01").
inline QStringList GridLineNumbers(const WorksheetWindow* window) {
    QStringList lines;
    const int field = window->dat->FieldIndex(QStringLiteral("LineNum"));
    for (int row = 0; row < window->dat->RecordCount(); ++row)
        lines << window->dat->StoredValue(row, field).toCurrency().toString();
    return lines;
}

// The grid row holding the line, -1 when there is none.
inline int RowOfLine(const WorksheetWindow* window, const Currency& line) {
    const int field = window->dat->FieldIndex(QStringLiteral("LineNum"));
    for (int row = 0; row < window->dat->RecordCount(); ++row)
        if (window->dat->StoredValue(row, field).toCurrency() == line)
            return row;
    return -1;
}
inline int RowOfLine(const WorksheetWindow* window, const QString& line) {
    return RowOfLine(window, *Currency::parse(line));
}

// An entry into a cell of the current row, as the grid's editor hands it over.
inline bool TypeIntoCurrentRow(WorksheetWindow* window, int col, const QString& text) {
    return window->grd->Model().CommitTypedText(window->grd->CurrentRow(), col, text);
}

// Every cell's text as the window's grid shows it, a row a line ("1|Salaries|100").
inline QStringList GridTexts(WorksheetWindow* window) {
    return ModelTexts(window->grd->Model());
}
