/*
 * Shows the calculated worksheet B Part II in a read-only grid. The headings and the SELECT list
 * give the same seven columns in the same order, so a column added to one needs its match in the
 * other.
 */
#include "worksheets/bef/frm_view_bp2.h"

#include "platform/grid/data_grid.h"
#include "worksheets/bef/w_b.h"

#include <QPushButton>

frmViewBp2::frmViewBp2()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewBp2"), QStringLiteral("Bp2")) {}

void frmViewBp2::FormSetup() {
    WorksheetWindow::FormSetup();
    // Comes after the base setup, so that nothing done there can enable the button again.
    cmdOpenEdit->setEnabled(false);
}

QList<WorksheetWindow::HeadingEntry> frmViewBp2::InitialHeadings() const {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Total Cost")},
            {QStringLiteral("2"), QStringLiteral("Total I & R Visits")},
            {QStringLiteral("3"), QStringLiteral("Title XVIII I & R Visits")},
            {QStringLiteral("4"), QStringLiteral("Ratio of Title XVIII Visits to Total Visits")},
            {QStringLiteral("5"), QStringLiteral("Allowable Title XVIII Direct GME Costs")}};
}

WorksheetWindow::RecordSource frmViewBp2::Query() const {
    return {QStringLiteral("SELECT LineNum, Description, Col_1, Col_2, Col_3, Col_4, Col_5 FROM "
                           "Bp2 ORDER BY LineNum"),
            {}};
}

void frmViewBp2::FormatColumns() {
    SetColumnWidths({650, 5500, 1300});
    grd->SetHeadLines(5);
}

void frmViewBp2::PrintWorksheet() {
    PrintWorksheetB(0);
}
