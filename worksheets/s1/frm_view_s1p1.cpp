#include "worksheets/s1/frm_view_s1p1.h"

#include "platform/grid/data_grid.h"
#include "worksheets/s1/s1p1_window_support.h"
#include "worksheets/s1/w_s1.h"

using namespace s1p1grid;

frmViewS1p1::frmViewS1p1()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewS1p1"), QStringLiteral("S1p1")) {
    // The grid starts at its design height; the first setup makes it 1000 twips.
    grd->SetRowHeight(kDesignRowHeight);
}

QList<WorksheetWindow::HeadingEntry> frmViewS1p1::InitialHeadings() const {
    return S1p1InitialHeadings();
}

WorksheetWindow::RecordSource frmViewS1p1::Query() const {
    return {S1p1Query(), {}};
}

void frmViewS1p1::FormatColumns() {
    if (grd->RowHeight() == kDesignRowHeight)
        grd->SetRowHeight(kRowHeight);
    FormatS1p1Columns(grd);
    for (int col = 0; col < grd->ColumnCount(); ++col)
        grd->SetColumnWordWrap(col, true);
}

void frmViewS1p1::AfterSetGrd() {
    grd->SetCurrentColumn(kCol1);
}

// A choice in a view changes nothing: the list is only shown.
void frmViewS1p1::ButtonClick(int) {
    ShowS1p1PickList(grd, CurrentS1p1PickList(grd), S1Window::View);
}

void frmViewS1p1::RowColChange() {
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    if (!line)
        return;
    ApplyS1p1Layout(grd, ViewLayoutS1p1(*line, grd->CurrentColumn()));
}

void frmViewS1p1::PrintWorksheet() {
    PrintWorksheetS1p1(0);
}
