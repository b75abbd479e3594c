/*
 * Shows and edits the two parts of worksheet A-2-1, each with a view window driven by a
 * ViewWindowSpec and an edit window of its own; both view windows print through the same routine.
 * Typed values pass through BeforeColUpdate, which refuses or replaces them and, in Part I, fills
 * in the cost center name. Moving in the grid resets the buttons and, in Part II, the description
 * lock. Adding and deleting run between BeginLineChange and EndLineChange, using the line number
 * held by the change.
 */
#include "worksheets/a/frm_a21.h"

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "worksheets/a/family_a_columns.h"
#include "worksheets/a/w_a21.h"
#include "worksheets/a/w_a_family_entries.h"

#include <QPushButton>

namespace {

// Grid positions of the columns the code addresses; 3 and 6 are left out because nothing here
// refers to them by name. The values must match the order of kPartIColumns.
enum PartIColumn {
    kLineI = 0,
    kCostCenterLine = 1,
    kCostCenter = 2,
    kAllowable = 4,
    kIncluded = 5
};
// Positions run one ahead of the heading numbers: Symbol is headed 1 but sits at 2, because the
// line number takes position 0 and Description is headed 0.
enum PartIIColumn {
    kLineII = 0,
    kDescription = 1,
    kSymbol = 2,
    kName = 3,
    kOwnership = 4,
    kRelatedOwnership = 6
};

const QList<ColumnSpec> kPartIColumns{
    {QString(), QStringLiteral("Line #"), 650},
    {QStringLiteral("1"), QStringLiteral("CC #"), 650},
    {QStringLiteral("2"), QStringLiteral("Cost Center"), 3500},
    {QStringLiteral("3"), QStringLiteral("Expense Items"), 3500},
    {QStringLiteral("4"), QStringLiteral("Amount of Allowable Cost"), 1300},
    {QStringLiteral("5"), QStringLiteral("Amount included in A Col. 5"), 1300},
    {QStringLiteral("6"), QStringLiteral("Net Adjustment"), 1300}};
// The edit window leaves out the calculated net adjustment.
const QList<ColumnSpec> kPartIEditColumns = kPartIColumns.first(6);

const QList<ColumnSpec> kPartIIColumns{
    {QString(), QStringLiteral("Line #"), 650},
    {QStringLiteral("0"), QStringLiteral("Description"), 3000},
    {QStringLiteral("1"), QStringLiteral("Symbol"), 750, ColumnAlignment::Center},
    {QStringLiteral("2"), QStringLiteral("Name"), 3000},
    {QStringLiteral("3"), QStringLiteral("Percent of Ownership"), 1000},
    {QStringLiteral("4"), QStringLiteral("Related Org. Name"), 3000},
    {QStringLiteral("5"), QStringLiteral("Related Org. % of Ownership"), 1000},
    {QStringLiteral("6"), QStringLiteral("Related Org. Type of Business"), 3000}};

} // namespace

// ---- Part I -------------------------------------------------------------------------------

frmViewA21p1::frmViewA21p1()
    : FamilyAViewWindow({QStringLiteral("frmViewA21p1"), QStringLiteral("A21p1"),
                         QStringLiteral("SELECT * FROM A21p1 ORDER BY LineNum"), kPartIColumns, 4,
                         &PrintWorksheetA21}) {}

frmEditA21p1::frmEditA21p1()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditA21p1"), QStringLiteral("A21p1")) {
    SetFirstLineButtons(true, false);
}

QList<WorksheetWindow::HeadingEntry> frmEditA21p1::InitialHeadings() const {
    return HeadingsOf(kPartIEditColumns);
}

// The entry rows; the totals line is calculated.
WorksheetWindow::RecordSource frmEditA21p1::Query() const {
    return {QStringLiteral("SELECT * FROM A21p1 WHERE LineNum < ? ORDER BY LineNum"),
            {kTotalLineA21p1}};
}

void frmEditA21p1::FormatColumns() {
    // The last column goes first, index 6 of 7, leaving the six that kPartIEditColumns describes;
    // taking it from the end keeps the other positions valid.
    grd->RemoveColumn(kPartIColumns.size() - 1);
    ApplyColumnSpecs(grd, kPartIEditColumns);
    grd->SetColumnLocked(kLineI, true);
    grd->SetColumnLocked(kCostCenter, true);
    grd->SetHeadLines(4);
}

void frmEditA21p1::AfterSetGrd() {
    grd->SetCurrentColumn(kCostCenterLine);
}

void frmEditA21p1::RowColChange() {
    cmdAdd->setEnabled(!HasLastRowA21p1());
    cmdDelete->setEnabled(dat->RecordCount() > 0);
}

void frmEditA21p1::SelChange() {
    // Delete needs exactly one selected row here; the next RowColChange sets the button again from
    // the record count.
    cmdDelete->setEnabled(grd->SelectedRows().size() == 1);
}

void frmEditA21p1::BeforeColUpdate(BeforeColUpdateArgs& args) {
    if (args.col == kAllowable || args.col == kIncluded) {
        CheckNumericCell(args, 0);
        return;
    }
    if (args.col != kCostCenterLine || !CheckNumericCell(args, 2))
        return;
    // Every row names a cost center: 0 (or an emptied cell) is no line of A.
    const CostCenterLineEntry entry = CheckCostCenterLineEntry(args.newValue, false);
    if (!entry.accepted) {
        args.cancel = true;
        return;
    }
    // The name is written only after the line is accepted, so a refused entry leaves the row's
    // name as it was.
    dat->WriteField(dat->FieldIndex(QStringLiteral("Col_2")), entry.name);
    args.newValue = entry.line;
}

void frmEditA21p1::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change)
        return;
    // Without a current line, as in an empty part, 0 is passed.
    const Currency added = AddRowA21p1(change->line.value_or(Currency()));
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kCostCenterLine);
}

void frmEditA21p1::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    DeleteRowA21p1(*change->line);
    // The deleted number may be gone by now, so the lookup may fall back to a line before it.
    EndLineChange(*change, FindLine::Equal, change->line, FindLine::LastAtOrBefore,
                  kCostCenterLine);
}

// ---- Part II ------------------------------------------------------------------------------

frmViewA21p2::frmViewA21p2()
    : FamilyAViewWindow({QStringLiteral("frmViewA21p2"), QStringLiteral("A21p2"),
                         QStringLiteral("SELECT * FROM A21p2 ORDER BY LineNum"), kPartIIColumns, 4,
                         &PrintWorksheetA21}) {
    SetRecalculateInPlace(true);
}

frmEditA21p2::frmEditA21p2()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditA21p2"), QStringLiteral("A21p2")) {
    SetFirstLineButtons(true, false);
}

QList<WorksheetWindow::HeadingEntry> frmEditA21p2::InitialHeadings() const {
    return HeadingsOf(kPartIIColumns);
}

WorksheetWindow::RecordSource frmEditA21p2::Query() const {
    // Without a WHERE clause the edit window has the same rows as the view window, unlike Part I,
    // which holds back its totals line.
    return {QStringLiteral("SELECT * FROM A21p2 ORDER BY LineNum"), {}};
}

void frmEditA21p2::FormatColumns() {
    ApplyColumnSpecs(grd, kPartIIColumns);
    grd->SetColumnLocked(kLineII, true);
    grd->SetHeadLines(4);
}

void frmEditA21p2::AfterSetGrd() {
    grd->SetCurrentColumn(kSymbol);
    ApplyDescriptionLock();
}

void frmEditA21p2::RowColChange() {
    cmdAdd->setEnabled(!HasLastRowA21p2());
    cmdDelete->setEnabled(dat->RecordCount() > 0);
    // The lock covers the whole column while the symbol differs by row, so it is set again on each
    // move.
    ApplyDescriptionLock();
}

// A description is typed only on a row of symbol "G" (other).
void frmEditA21p2::ApplyDescriptionLock() {
    // The row test comes first so that no cell is read when there is no current row. Spaces around
    // the symbol do not matter but case does: " G " unlocks the description, "g" does not.
    const bool other =
        grd->CurrentRow() >= 0 && grd->ColumnValue(kSymbol).toText().trimmed() == u"G";
    grd->SetColumnLocked(kDescription, !other);
}

void frmEditA21p2::BeforeColUpdate(BeforeColUpdateArgs& args) {
    if (args.col == kOwnership || args.col == kRelatedOwnership) {
        CheckNumericCell(args, 2);
        return;
    }
    // Columns without a check must leave through the return, or the default CheckedEntry would
    // overwrite the typed value below.
    CheckedEntry checked;
    if (args.col == kDescription)
        checked = CheckRelatedDescription(args.newValue);
    else if (args.col == kSymbol)
        checked = CheckSymbolEntry(args.newValue);
    else
        return;
    args.cancel = !checked.accepted;
    args.newValue = checked.value;
}

void frmEditA21p2::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change)
        return;
    // The first row of an empty Part II is added as after the line before it.
    const Currency added = AddRowA21p2(change->line.value_or(kFirstRowA21p2 - kWholeLineStep));
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kSymbol);
}

void frmEditA21p2::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    DeleteRowA21p2(*change->line);
    EndLineChange(*change, FindLine::Equal, change->line, FindLine::LastAtOrBefore, kName);
}
