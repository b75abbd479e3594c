/*
 * Sets up a read-only grid over table A: the constructor gives the base window its view mode,
 * window name and worksheet code, and the overrides supply the headings, records, widths and print
 * call. The headings, the widths and the columns that SELECT * returns share no key, so the three
 * have to keep the same order.
 */
#include "worksheets/a/frm_view_a.h"

#include "platform/grid/data_grid.h"
#include "worksheets/a/w_a_print.h"

frmViewA::frmViewA()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewA"), QStringLiteral("A")) {}

QList<WorksheetWindow::HeadingEntry> frmViewA::InitialHeadings() const {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Group")},
            {QString(), QStringLiteral("Cost Center")},
            {QStringLiteral("1"), QStringLiteral("Salaries")},
            {QStringLiteral("2"), QStringLiteral("Other")},
            {QStringLiteral("3"), QStringLiteral("Total")},
            // The blank after the hyphen lets the heading wrap there.
            {QStringLiteral("4"), QStringLiteral("Reclass- ifications")},
            {QStringLiteral("5"), QStringLiteral("Trial Balance")},
            {QStringLiteral("6"), QStringLiteral("Adjustments")},
            {QStringLiteral("7"), QStringLiteral("Net Expenses")}};
}

WorksheetWindow::RecordSource frmViewA::Query() const {
    return {QStringLiteral("SELECT * FROM A ORDER BY LineNum"), {}};
}

void frmViewA::FormatColumns() {
    // Ten widths, one for each heading in InitialHeadings; a heading added there needs a width
    // here.
    SetColumnWidths({650, 650, 3500, 1300, 1300, 1300, 1300, 1300, 1300, 1300});
    grd->SetHeadLines(3);
}

void frmViewA::PrintWorksheet() {
    PrintWorksheetA(0);
}
