#include "worksheets/s/frm_view_s2.h"

#include "platform/grid/data_grid.h"
#include "worksheets/s/s2_grid.h"
#include "worksheets/s/w_s2.h"

namespace {
constexpr int kWindowWidth = 13860;
// The design's row height, which the first load turns into rows of 600 twips; a height the
// user has set survives later loads.
constexpr int kDesignRowHeight = 225;
} // namespace

frmViewS2::frmViewS2()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewS2"), QStringLiteral("S2")) {
    SetSetupMinimumWidth(kWindowWidth);
    SetKeepTopOnScreen(true);
    grd->SetRowHeight(kDesignRowHeight);
    // The design's grid: the arrow keys, as Tab, go on from a row's end to the next row.
    grd->SetWrapCellPointer(true);
}

QList<WorksheetWindow::HeadingEntry> frmViewS2::InitialHeadings() const {
    return {{QString(), QStringLiteral("Line #")}, {}, {}, {}, {}};
}

WorksheetWindow::RecordSource frmViewS2::Query() const {
    return {QStringLiteral("SELECT * FROM S2 ORDER BY LineNum"), {}};
}

void frmViewS2::FormatColumns() {
    if (grd->RowHeight() == kDesignRowHeight)
        grd->SetRowHeight(600);
    FormatS2Grid(grd, 3200);
}

void frmViewS2::AfterSetGrd() {
    grd->SetCurrentColumn(kS2Col1);
    ApplyS2LineLayout(grd);
}

void frmViewS2::RowColChange() {
    ApplyS2LineLayout(grd);
}

// The pick lists are shown, but nothing chosen reaches the table.
void frmViewS2::ButtonClick(int col) {
    (void)ChooseS2PickListValue(grd, col);
}

void frmViewS2::PrintWorksheet() {
    PrintWorksheetS2(0);
}
