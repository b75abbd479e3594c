/*
 * Connects the S2 grid to the questionnaire's rules, which are functions from s2_grid.h working on
 * a line, a column and cell values. ApplyLineRules gathers the current row and turns the answer
 * into headings and locks, once when the grid is set and again on each move. Typing, leaving a
 * cell and the pick list button each have their own handler, which changes the cell or refuses the
 * entry.
 */
#include "worksheets/s/frm_edit_s2.h"

#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/globals.h"
#include "worksheets/s/s2_grid.h"

namespace {
constexpr int kWindowWidth = 13860;
} // namespace

frmEditS2::frmEditS2()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditS2"), QStringLiteral("S2")) {
    SetSetupMinimumWidth(kWindowWidth);
    SetKeepTopOnScreen(true);
    SetRowSavedRefreshesThroughFramework(true);
    // The design's grid: the arrow keys, as Tab, go on from a row's end to the next row.
    grd->SetWrapCellPointer(true);
}

QList<WorksheetWindow::HeadingEntry> frmEditS2::InitialHeadings() const {
    return {{QString(), QStringLiteral("Line #")}, {}, {}, {}, {}};
}

WorksheetWindow::RecordSource frmEditS2::Query() const {
    return {QStringLiteral("SELECT * FROM S2 ORDER BY LineNum"), {}};
}

void frmEditS2::FormatColumns() {
    grd->SetRowHeight(600);
    FormatS2Grid(grd, 4800);
}

void frmEditS2::AfterSetGrd() {
    // The column is set first because the rules take the current column into account.
    grd->SetCurrentColumn(kS2Col1);
    ApplyLineRules();
}

void frmEditS2::RowColChange() {
    ApplyLineRules();
}

void frmEditS2::ApplyLineRules() {
    ApplyS2LineLayout(grd);
    // Without a current row there are no cells to judge, so the locks stay as they were.
    if (grd->CurrentRow() < 0)
        return;
    S2LineState state;
    state.line = S2CurrentLine(grd);
    state.currentColumn = grd->CurrentColumn();
    // Both limits are needed: the state's array has kS2ColumnCount places, and the grid may have
    // fewer columns.
    for (int col = 0; col < kS2ColumnCount && col < grd->ColumnCount(); ++col)
        state.cells[col] = NzText(grd->ColumnValue(col));
    const auto unlocked = S2UnlockedColumns(state);
    for (int col = 0; col < kS2ColumnCount && col < grd->ColumnCount(); ++col)
        grd->SetColumnLocked(col, !unlocked[col]);
}

void frmEditS2::BeforeColUpdate(BeforeColUpdateArgs& args) {
    // A refused entry returns early with cancel set. An accepted one is replaced by check.value,
    // which may differ from what was typed.
    const S2EntryCheck check = CheckS2Entry(S2CurrentLine(grd), args.col, args.newValue);
    if (!check.accepted) {
        if (check.beep)
            Beep();
        MsgBox(check.message, vb::Critical | vb::OKOnly, check.title);
        args.cancel = true;
        return;
    }
    args.newValue = check.value;
}

// A yes/no cell takes the whole answer as soon as its first letter is typed.
void frmEditS2::Change(int col) {
    if (col < 0 || col >= kS2ColumnCount)
        return;
    // No completion leaves the text alone, and a cell that already shows the whole answer is not
    // written again.
    if (const auto answer = S2QuestionCompletion(S2CurrentLine(grd), col, grd->ColumnText(col)))
        if (grd->ColumnText(col) != *answer)
            grd->SetColumnText(col, *answer);
}

void frmEditS2::ButtonClick(int col) {
    const std::optional<QString> value = ChooseS2PickListValue(grd, col);
    // A locked cell keeps its value whatever is chosen.
    if (value && !grd->Column(col).locked)
        grd->SetColumnValue(col, FieldValue(*value));
}
