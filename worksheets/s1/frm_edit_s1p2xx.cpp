/*
 * Lets the user answer the S-1 Part II report of one site, the one its item code names. Each
 * cursor move asks the line rules for the current cell's layout, and an entry passes CheckS1p2Cell
 * before the grid takes it. The site name and the county also belong to S-1 Part I, so those two
 * are saved in this row first, then copied to Part I, and then all open worksheet windows reload.
 * The busy_ flag is set during that reload, so column updates raised by it do not start another
 * copy.
 */
#include "worksheets/s1/frm_edit_s1p2xx.h"

#include "platform/grid/data_grid.h"
#include "shell/app_state.h"
#include "shell/cbsa_table.h"
#include "shell/globals.h"
#include "shell/worksheet_refresh.h"
#include "worksheets/s1/s1p1_window_support.h"
#include "worksheets/s1/s1p2_window_support.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1p2_cell_rules.h"
#include "worksheets/s1/w_s1p2_edits.h"
#include "worksheets/s1/w_s1p2_layout.h"

#include <QPushButton>
#include <QScopedValueRollback>

using namespace s1p2grid;

namespace {

// The pick lists whose choice is only written to its column.
constexpr S1PickTarget kPickTargets[] = {
    {S1PickList::YesNo, kCol1},
    {S1PickList::Type, kCol1},
    {S1PickList::OwnedLeased, kCol1},
    {S1PickList::ClaimOcc, kCol1, /*whileColumn1Open=*/true},
    {S1PickList::Grant, kCol1, /*whileColumn1Open=*/true},
    {S1PickList::ControlType, kCol3},
    {S1PickList::Voluntary, kCol5},
};

} // namespace

frmEditS1p2xx::frmEditS1p2xx(const QString& code)
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditS1p2xx"), code) {
    SetSetupMinimumWidth(kEditMinimumWidth);
    SetFirstLineButtons(false, false);
    SetRowSavedRefreshesThroughFramework(true);
}

int frmEditS1p2xx::SiteReport() const {
    return SiteReportOfCode(ItemCode());
}

QList<WorksheetWindow::HeadingEntry> frmEditS1p2xx::InitialHeadings() const {
    return S1p2InitialHeadings();
}

WorksheetWindow::RecordSource frmEditS1p2xx::Query() const {
    return {S1p2Query(ItemCode(), /*editWindow=*/true), {}};
}

void frmEditS1p2xx::FormatColumns() {
    // Set at each setup, so a height the user dragged the rows to is not kept here, unlike in the
    // view window.
    grd->SetRowHeight(gDebug ? kDebugRowHeight : kRowHeight);
    FormatS1p2Columns(grd);
}

void frmEditS1p2xx::AfterSetGrd() {
    // The column comes first, because the layout depends on the current cell.
    grd->SetCurrentColumn(kCol1);
    ApplyLineRules();
}

void frmEditS1p2xx::RowColChange() {
    ApplyLineRules();
}

// Runs when the grid is set and when the cursor moves. AfterColUpdate does not call it, so a
// changed answer reaches the locks of its dependent cells with the next run.
void frmEditS1p2xx::ApplyLineRules() {
    ApplyS1EditLayout(this, [this](const S1p1CellContext& context) {
        return EditLayoutS1p2(ItemCode(), context);
    });
}

// ---- Cell checks and the site name ---------------------------------------------------------

void frmEditS1p2xx::BeforeColUpdate(BeforeColUpdateArgs& args) {
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    if (!line || args.col < kCol1)
        return;
    S1p2CellEntry entry;
    entry.siteReport = SiteReport();
    entry.line = *line;
    // Grid columns count the line number and description too, so grid column 5 (kCol4) is
    // worksheet column 4.
    entry.column = args.col - 1;
    entry.heading = grd->Column(args.col).caption;
    entry.cellText = args.newValue.toText();
    entry.rowColumn1 = grd->ColumnValue(kCol1);
    const S1p2CellResult result = CheckS1p2Cell(entry);
    TakeS1CellVerdict(args, result.cancel, result.cellText);
}

// The site name reaches S-1 Part I once this row holds it too, so both end with one name.
void frmEditS1p2xx::AfterColUpdate(int col) {
    if (busy_ || col != kCol1 || CurrentS1p1Line(grd) != S1Line(1))
        return;
    const QString name = NzText(grd->ColumnValue(kCol1));
    if (!grd->UpdateRecord())
        return;
    CopySiteReportName(SiteReport(), name);
    ReloadAllKeepingCell(kCol1);
}

void frmEditS1p2xx::ReloadAllKeepingCell(int column) {
    // The line is read before the reload, while the cursor still stands on it. It is found again
    // by its number, since a row index may not fit the reloaded grid.
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    {
        const QScopedValueRollback busy(busy_, true);
        RefreshWorksheetForms(QString());
    }
    activateWindow();
    if (line)
        grd->SetCurrentRow(RowOfLine(*line, FindLine::Equal));
    grd->SetCurrentColumn(column);
}

void frmEditS1p2xx::Change(int col) {
    CompleteS1Entry(grd, col, /*designationCell=*/false);
}

// ---- Pick lists -----------------------------------------------------------------------------

void frmEditS1p2xx::ButtonClick(int) {
    // The list follows the current cell, not the column passed in.
    const S1PickList list = CurrentS1p2PickList(grd, S1Window::EditPart2);
    if (const std::optional<QString> item = ShowS1p1PickList(grd, list, S1Window::EditPart2))
        ChooseItem(list, *item);
}

void frmEditS1p2xx::ChooseItem(S1PickList list, const QString& item) {
    const QString value = PickListValue(list, item);
    if (list == S1PickList::County)
        ChooseCounty(value);
    else
        PutS1PickedValue(grd, kPickTargets, list, value);
}

// The county and its designation go to line 3, which is written before every window
// reloads; the county's CBSA goes to the site's line on S-1 Part I.
void frmEditS1p2xx::ChooseCounty(const QString& county) {
    const std::optional<CBSARecord> record = PutS1County(grd, county);
    if (!record || !grd->UpdateRecord())
        return;
    StoreSiteReportCbsa(SiteReport(), record->CBSACode);
    ReloadAllKeepingCell(kCol4);
}

// ---- Add and Delete -------------------------------------------------------------------------

void frmEditS1p2xx::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    // The line itself is checked, not just the state of the button, so only lines in the grant run
    // can be added to or deleted.
    if (!change || !change->line || !IsLineOfRun(kGrantRowRun, *change->line))
        return;
    const Currency added = AddSiteGrantLine(ItemCode(), *change->line);
    activateWindow();
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kCol1);
    cmdDelete->setEnabled(false);
}

void frmEditS1p2xx::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line || !IsLineOfRun(kGrantRowRun, *change->line))
        return;
    const Currency line = *change->line;
    DeleteSiteGrantLine(ItemCode(), line);
    // Taken before the grid is set up again, so the cursor can return to the same column.
    const int column = grd->CurrentColumn();
    FormSetup();
    activateWindow();
    // The deleted number may be gone, so an equal match could fail; the nearest line before it
    // serves instead.
    EndLineChange(*change, FindLine::LastAtOrBefore, line, FindLine::LastAtOrBefore, column);
    cmdDelete->setEnabled(false);
}
