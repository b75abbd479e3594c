#pragma once
// The column layout of the and A-2-1 windows as tables: each column's heading
// (number label and caption), width in twips, alignment and word wrap; and their view
// windows, which differ only in such data.

#include "platform/grid/grid_model.h"
#include "shell/worksheet_window.h"

#include <QList>

class DataGrid;

struct ColumnSpec {
    QString number;
    QString caption;
    int width; // twips
    ColumnAlignment alignment = ColumnAlignment::General;
    bool wrap = false;
};

QList<WorksheetWindow::HeadingEntry> HeadingsOf(const QList<ColumnSpec>& columns);
// Widths, alignment and word wrap of the grid's first columns.
void ApplyColumnSpecs(DataGrid* grid, const QList<ColumnSpec>& columns);

// A view window given entirely by its data: every row of its table, read-only.
struct ViewWindowSpec {
    QString windowName;
    QString itemCode;
    QString query;
    QList<ColumnSpec> columns;
    int headLines;
    void (*print)(int fileNumber);
};

class FamilyAViewWindow : public WorksheetWindow {
    Q_OBJECT
public:
    explicit FamilyAViewWindow(ViewWindowSpec spec);

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void PrintWorksheet() override;

private:
    ViewWindowSpec spec_;
};
