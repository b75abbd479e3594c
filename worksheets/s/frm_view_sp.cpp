#include "worksheets/s/frm_view_sp.h"

#include "platform/grid/data_grid.h"
#include "worksheets/s/w_s.h"

#include <QPushButton>

namespace {

constexpr int kWindowWidth = 9630;

// Columns 0 and 1, the line number and description, get widths of their own and must exist;
// whatever follows gets otherWidth, however many columns there are.
void FormatViewGrid(DataGrid* grd, int descriptionWidth, int otherWidth) {
    for (int col = 2; col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, otherWidth);
    grd->SetColumnWidth(0, 600);
    grd->SetColumnWidth(1, descriptionWidth);
    grd->SetColumnWordWrap(1, true);
    grd->SetHeadLines(3);
}

} // namespace

frmViewSp1::frmViewSp1()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewSp1"), QStringLiteral("Sp1")) {
    SetSetupMinimumWidth(kWindowWidth);
    SetKeepTopOnScreen(true);
}

QList<WorksheetWindow::HeadingEntry> frmViewSp1::InitialHeadings() const {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Answer")},
            {QStringLiteral("2"), QStringLiteral("Creation Date")},
            {QStringLiteral("3"), QStringLiteral("Creation Time")}};
}

// No line is filtered out, so the derived lines appear here along with the two that the edit
// window offers.
WorksheetWindow::RecordSource frmViewSp1::Query() const {
    return {QStringLiteral("SELECT * FROM Sp1 ORDER BY LineNum"), {}};
}

void frmViewSp1::FormatColumns() {
    FormatViewGrid(grd, 6500, 1000);
}

// The 0 makes PrintWorksheetS write its own file and send it to the printer. Part III is on the
// same page, which is why frmViewSp3 makes the identical call.
void frmViewSp1::PrintWorksheet() {
    PrintWorksheetS(0);
}

frmViewSp3::frmViewSp3()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewSp3"), QStringLiteral("Sp3")) {
    SetSetupMinimumWidth(kWindowWidth);
    SetKeepTopOnScreen(true);
}

// The settlement is calculated: there is no edit window to open.
void frmViewSp3::FormSetup() {
    // The base setup comes first, so that nothing it does to the button can undo the disabling.
    WorksheetWindow::FormSetup();
    cmdOpenEdit->setEnabled(false);
}

QList<WorksheetWindow::HeadingEntry> frmViewSp3::InitialHeadings() const {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Title XVIII")}};
}

WorksheetWindow::RecordSource frmViewSp3::Query() const {
    return {QStringLiteral("SELECT * FROM Sp3 ORDER BY LineNum"), {}};
}

void frmViewSp3::FormatColumns() {
    FormatViewGrid(grd, 3600, 1200);
}

void frmViewSp3::PrintWorksheet() {
    PrintWorksheetS(0);
}
