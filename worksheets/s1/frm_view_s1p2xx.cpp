#include "worksheets/s1/frm_view_s1p2xx.h"

#include "platform/grid/data_grid.h"
#include "worksheets/s1/s1p1_window_support.h"
#include "worksheets/s1/s1p2_window_support.h"
#include "worksheets/s1/w_s1.h"
#include "worksheets/s1/w_s1p2_layout.h"

using namespace s1p2grid;

frmViewS1p2xx::frmViewS1p2xx(const QString& code)
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewS1p2xx"), code) {
    // The grid starts at its design height; the first setup makes it 1000 twips.
    grd->SetRowHeight(kDesignRowHeight);
}

QList<WorksheetWindow::HeadingEntry> frmViewS1p2xx::InitialHeadings() const {
    return S1p2InitialHeadings();
}

WorksheetWindow::RecordSource frmViewS1p2xx::Query() const {
    return {S1p2Query(ItemCode(), /*editWindow=*/false), {}};
}

// A height the user dragged the rows to survives a reload; only the design height grows.
void frmViewS1p2xx::FormatColumns() {
    if (grd->RowHeight() == kDesignRowHeight)
        grd->SetRowHeight(kRowHeight);
    FormatS1p2Columns(grd);
}

void frmViewS1p2xx::AfterSetGrd() {
    grd->SetCurrentColumn(kCol1);
}

// A choice in a view changes nothing: the list is only shown.
void frmViewS1p2xx::ButtonClick(int) {
    ShowS1p1PickList(grd, CurrentS1p2PickList(grd, S1Window::View), S1Window::View);
}

void frmViewS1p2xx::RowColChange() {
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    if (!line)
        return;
    ApplyS1p1Layout(grd, ViewLayoutS1p2(*line, grd->CurrentColumn()));
}

void frmViewS1p2xx::PrintWorksheet() {
    PrintWorksheetS1p2(ItemCode(), 0);
}
