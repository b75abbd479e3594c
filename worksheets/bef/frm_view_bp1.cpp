#include "worksheets/bef/frm_view_bp1.h"

#include "platform/grid/data_grid.h"
#include "worksheets/bef/frm_bp1_headings.h"
#include "worksheets/bef/w_b.h"
#include "worksheets/bef/w_b_lines.h"

frmViewBp1::frmViewBp1()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewBp1"), QStringLiteral("Bp1")) {}

QList<WorksheetWindow::HeadingEntry> frmViewBp1::InitialHeadings() const {
    return Bp1Headings(Bp1ViewColumns(HasIopLayoutB()));
}

WorksheetWindow::RecordSource frmViewBp1::Query() const {
    // The columns by name: an upgraded table holds the IOP columns last.
    return {QStringLiteral("SELECT %1 FROM Bp1 ORDER BY LineNum")
                .arg(Bp1FieldList(Bp1ViewColumns(HasIopLayoutB()))),
            {}};
}

void frmViewBp1::FormatColumns() {
    SetColumnWidths({650, 3200, 1000});
    grd->SetColumnWordWrap(1, true);
    // The column count depends on the layout, so the columns from 3 on are sized up to the actual
    // count.
    for (int col = 3; col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, 1300);
    grd->SetHeadLines(6);
}

void frmViewBp1::PrintWorksheet() {
    PrintWorksheetB(0);
}
