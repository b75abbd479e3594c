/*
 * Shows the tables E, E1 and F1 in full, one read-only window each, and hands printing to the
 * worksheet's own routine. Worksheets E and E-1 have fixed captions. The F-1 window starts with
 * empty amount captions and fills them from the current line each time the row changes.
 */
#include "worksheets/bef/frm_view_ef.h"

#include "platform/grid/data_grid.h"
#include "worksheets/bef/w_e.h"
#include "worksheets/bef/w_e1.h"
#include "worksheets/bef/w_ef_edit_rules.h"
#include "worksheets/bef/w_f1.h"

frmViewE::frmViewE()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewE"), QStringLiteral("E")) {}

QList<WorksheetWindow::HeadingEntry> frmViewE::InitialHeadings() const {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Amount")}};
}

// SELECT * ties the headings to the table's own column order: line number, description, amount.
WorksheetWindow::RecordSource frmViewE::Query() const {
    return {QStringLiteral("SELECT * FROM E ORDER BY LineNum"), {}};
}

void frmViewE::FormatColumns() {
    // The amount as wide as in the edit window.
    SetColumnWidths({650, 8000, 1300});
    grd->SetHeadLines(3);
}

void frmViewE::PrintWorksheet() {
    PrintWorksheetE(0);
}

frmViewE1::frmViewE1()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewE1"), QStringLiteral("E1")) {}

QList<WorksheetWindow::HeadingEntry> frmViewE1::InitialHeadings() const {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Date")},
            {QStringLiteral("2"), QStringLiteral("Amount")}};
}

WorksheetWindow::RecordSource frmViewE1::Query() const {
    return {QStringLiteral("SELECT * FROM E1 ORDER BY LineNum"), {}};
}

void frmViewE1::FormatColumns() {
    SetColumnWidths({650, 6000, 1000, 1000});
    grd->SetHeadLines(3);
}

void frmViewE1::PrintWorksheet() {
    PrintWorksheetE1(0);
}

frmViewF1::frmViewF1()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewF1"), QStringLiteral("F1")) {}

QList<WorksheetWindow::HeadingEntry> frmViewF1::InitialHeadings() const {
    // The amount columns get their captions from the current line.
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {},
            {},
            {},
            {}};
}

// RowColChange reads the line number from grid column 0, so LineNum must stay the first column of
// F1.
WorksheetWindow::RecordSource frmViewF1::Query() const {
    return {QStringLiteral("SELECT * FROM F1 ORDER BY LineNum"), {}};
}

void frmViewF1::FormatColumns() {
    SetColumnWidths({650, 8000, 1500, 1500, 1500, 1500});
    grd->SetHeadLines(5);
}

// The initial headings leave the amount columns blank, so the captions are set here once without
// waiting for a move.
void frmViewF1::AfterSetGrd() {
    RowColChange();
}

void frmViewF1::RowColChange() {
    const FieldValue line = grd->CurrentRow() < 0 ? FieldValue::null() : grd->ColumnValue(0);
    const auto captions = CaptionsForF1(line.isNull() ? Currency() : line.toCurrency());
    // Bounded by both the captions and the grid: with six columns, i stops at 3, which is column
    // 5, however many captions there are.
    for (int i = 0; i < static_cast<int>(captions.size()) && 2 + i < grd->ColumnCount(); ++i)
        SetGridColumnCaption(grd, 2 + i, captions[i].number, captions[i].text);
}

void frmViewF1::PrintWorksheet() {
    PrintWorksheetF1(0);
}
