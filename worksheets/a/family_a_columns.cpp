/*
 * Turns a table of ColumnSpec rows into grid headings and column layout, and drives a read-only
 * window wholly from one ViewWindowSpec, whose query, columns and print routine the overrides hand
 * to WorksheetWindow.
 */
#include "worksheets/a/family_a_columns.h"

#include "platform/grid/data_grid.h"

QList<WorksheetWindow::HeadingEntry> HeadingsOf(const QList<ColumnSpec>& columns) {
    QList<WorksheetWindow::HeadingEntry> headings;
    for (const ColumnSpec& column : columns)
        headings.append({column.number, column.caption});
    return headings;
}

void ApplyColumnSpecs(DataGrid* grid, const QList<ColumnSpec>& columns) {
    // The shorter of the two counts wins, so 7 specs on a 6-column grid format columns 0 to 5
    // only.
    for (int col = 0; col < columns.size() && col < grid->ColumnCount(); ++col) {
        grid->SetColumnWidth(col, columns[col].width);
        grid->SetColumnAlignment(col, columns[col].alignment);
        grid->SetColumnWordWrap(col, columns[col].wrap);
    }
}

// The base is built before spec_, so spec is still whole when its name and code are read.
FamilyAViewWindow::FamilyAViewWindow(ViewWindowSpec spec)
    : WorksheetWindow(Mode::View, spec.windowName, spec.itemCode), spec_(std::move(spec)) {}

QList<WorksheetWindow::HeadingEntry> FamilyAViewWindow::InitialHeadings() const {
    return HeadingsOf(spec_.columns);
}

WorksheetWindow::RecordSource FamilyAViewWindow::Query() const {
    return {spec_.query, {}};
}

void FamilyAViewWindow::FormatColumns() {
    ApplyColumnSpecs(grd, spec_.columns);
    grd->SetHeadLines(spec_.headLines);
}

void FamilyAViewWindow::PrintWorksheet() {
    spec_.print(0);
}
