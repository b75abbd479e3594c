/*
 * Shows worksheet A2 read-only and edits its keyed lines in a grid. Each move of the current cell
 * resets the column locks and the Add and Delete buttons for the line now current, and
 * BeforeColUpdate checks the typed basis, amount or line number and fills in dependent cells.
 * Adding and deleting run between BeginLineChange and EndLineChange. Closing the edit window ends
 * with a sweep over the stored table that turns zeros into Null.
 */
#include "worksheets/a/frm_a2.h"

#include "platform/db/database.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/a/family_a_columns.h"
#include "worksheets/a/w_a2.h"
#include "worksheets/a/w_a_family_entries.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

enum Column { kLine = 0, kDescription = 1, kBasis = 2, kAmount = 3, kCostCenter = 4, kLineNo = 5 };

const QList<ColumnSpec> kColumns{
    {QString(), QStringLiteral("Line #"), 650},
    {QString(), QStringLiteral("Description"), 6000},
    {QStringLiteral("1"), QStringLiteral("Basis"), 650, ColumnAlignment::Center},
    {QStringLiteral("2"), QStringLiteral("Amount"), 1300},
    {QStringLiteral("3"), QStringLiteral("Cost Center"), 3500},
    {QStringLiteral("4"), QStringLiteral("Line No."), 650}};

const PopupMenu kBasisMenu = PopupMenu::FromCaptions(
    QStringLiteral("Basis"), {QStringLiteral("A - Cost"), QStringLiteral("B - Amounts Received")});

} // namespace

frmViewA2::frmViewA2()
    : FamilyAViewWindow({QStringLiteral("frmViewA2"), QStringLiteral("A2"),
                         QStringLiteral("SELECT * FROM A2 ORDER BY LineNum"), kColumns, 3,
                         &PrintWorksheetA2}) {}

frmEditA2::frmEditA2()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditA2"), QStringLiteral("A2")) {
    SetFirstLineButtons(false, false);
}

QList<WorksheetWindow::HeadingEntry> frmEditA2::InitialHeadings() const {
    return HeadingsOf(kColumns);
}

// Lines 7 and 50 are calculated and not keyed.
WorksheetWindow::RecordSource frmEditA2::Query() const {
    return {QStringLiteral("SELECT * FROM A2 WHERE LineNum <> ? AND LineNum < ? ORDER BY LineNum"),
            {kRelatedOrganizationLineA2, kTotalLineA2}};
}

void frmEditA2::FormatColumns() {
    ApplyColumnSpecs(grd, kColumns);
    grd->SetColumnLocked(kCostCenter, true);
    grd->SetColumnLocked(kLine, true);
    grd->SetColumnButton(kBasis, true);
    grd->SetHeadLines(3);
}

void frmEditA2::AfterSetGrd() {
    grd->SetCurrentColumn(kBasis);
    ApplyCellLocks();
}

void frmEditA2::RowColChange() {
    // Locks apply to whole columns, so they must be set again for each row entered.
    ApplyCellLocks();
    const std::optional<Currency> line = CurrentLine();
    cmdAdd->setEnabled(CanAddLineA2());
    // The last remaining free line cannot be deleted: with a count of 1 the button stays off, with
    // 2 it opens on a free line.
    cmdDelete->setEnabled(line && *line >= kFirstFreeLineA2 && CountFreeLinesA2() > 1);
}

// The description is keyed on the free lines only, the worksheet A line everywhere but on
// the lines whose reference is fixed.
void frmEditA2::ApplyCellLocks() {
    const std::optional<Currency> line = CurrentLine();
    // Without a current line both columns are locked.
    grd->SetColumnLocked(kDescription, !line || !IsFreeLineA2(*line));
    grd->SetColumnLocked(kLineNo, !line || IsFixedReferenceLineA2(*line));
}

void frmEditA2::ButtonClick(int col) {
    if (col != kBasis)
        return;
    const int chosen = grd->ShowPopupMenu(kBasisMenu);
    // A negative result leaves the cell as it was; otherwise the caption's first letter is stored,
    // so "B - Amounts Received" gives "B".
    if (chosen >= 0)
        grd->SetColumnValue(kBasis, FieldValue(kBasisMenu.items.at(chosen).caption.left(1)));
}

void frmEditA2::BeforeColUpdate(BeforeColUpdateArgs& args) {
    if (args.col == kBasis) {
        const CheckedEntry basis = CheckBasisEntry(args.newValue);
        args.cancel = !basis.accepted;
        args.newValue = basis.value;
        return;
    }
    if (args.col != kAmount && args.col != kLineNo)
        return;
    if (!CheckNumericCell(args, args.col == kAmount ? 0 : 2))
        return;
    const std::optional<Currency> line = CurrentLine();
    if (args.col == kAmount) {
        // The description is worked out from the amount as typed, before a zero is replaced by
        // Null below.
        if (line)
            if (const std::optional<FieldValue> description = DescriptionAfterAmountA2(
                    *line, args.oldValue, args.newValue, grd->ColumnValue(kDescription)))
                grd->SetColumnValue(kDescription, *description);
        // A zero amount is stored as Null.
        if (IsZeroOrNull(args.newValue))
            args.newValue = FieldValue::null();
        return;
    }
    // Zero must be accepted here, as the true asks, for the clearing branch below to be reached.
    const CostCenterLineEntry entry = CheckCostCenterLineEntry(args.newValue, true);
    if (!entry.accepted) {
        args.cancel = true;
        return;
    }
    if (entry.line == Currency()) {
        // Line 0 clears the reference: both cells are stored as Null.
        grd->SetColumnValue(kCostCenter, FieldValue::null());
        args.newValue = FieldValue::null();
        return;
    }
    dat->WriteField(dat->FieldIndex(QStringLiteral("Col_3")), entry.name);
    args.newValue = entry.line;
}

void frmEditA2::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change)
        return;
    const Currency added = AddLineA2(change->line.value_or(Currency()));
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kDescription);
}

void frmEditA2::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    DeleteLineA2(*change->line);
    EndLineChange(*change, FindLine::Equal, change->line, FindLine::LastAtOrBefore, kBasis);
}

// Zero amounts and zero line numbers anywhere in the table, lines 7 and 50 included, are
// emptied when the window is closed, also when the pending row could not be written.
void frmEditA2::closeEvent(QCloseEvent* event) {
    // The base runs first so that a row still pending is written before the sweep; otherwise its
    // zeros would be stored afterwards.
    WorksheetWindow::closeEvent(event);
    if (!IsReportOpen())
        return;
    try {
        // Both updates share a transaction, so a failure in the second also undoes the first.
        Transaction clear(*gDB);
        gDB->Execute(QStringLiteral("UPDATE A2 SET Col_2 = NULL WHERE Col_2 = 0"));
        gDB->Execute(QStringLiteral("UPDATE A2 SET Col_4 = NULL WHERE Col_4 = 0"));
        clear.Commit();
    } catch (const std::exception& error) {
        // The error is shown here because an exception must not leave a Qt event handler.
        MsgBox(QString::fromUtf8(error.what()), vb::OKOnly | vb::Critical);
    }
}
