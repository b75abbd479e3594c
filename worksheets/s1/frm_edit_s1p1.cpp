#include "worksheets/s1/frm_edit_s1p1.h"

#include "platform/db/database.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/cbsa_table.h"
#include "shell/command_runner.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/main_window_link.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_refresh.h"
#include "store/dropped_entries_question.h"
#include "store/frm_crf_edit_key.h"
#include "store/upgrade_driver.h"
#include "worksheets/s1/s1p1_window_support.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"
#include "worksheets/s1/w_s1p1_cell_rules.h"

#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <memory>

using namespace s1p1grid;

namespace {

// The splash's words while an identity change ends: the report is checked against its new
// period, then every window closes.
const QString kCheckingNewPeriod =
    QStringLiteral("Checking the worksheets against the new period ...");
const QString kClosingWindows = QStringLiteral("Closing the worksheet windows ...");
const QString kIdentityChanged =
    QStringLiteral("Saved: the report has its new provider information.");
const QString kIdentityKept =
    QStringLiteral("Nothing saved: the provider information is unchanged.");

bool CloseWindowsWhere(const std::function<bool(const QString& name)>& shows) {
    return CloseLoadedWindows(
        [&shows](const QWidget* window) { return shows(window->objectName()); },
        /*stopAtRefusal=*/true);
}

// The pick lists whose choice is only written to its column; the answers go in as typed.
constexpr S1PickTarget kPickTargets[] = {
    {S1PickList::Grant, kCol1, /*whileColumn1Open=*/true},
    {S1PickList::Type, kCol1},
    {S1PickList::OwnedLeased, kCol1},
    {S1PickList::ControlType, kCol5},
};

} // namespace

frmEditS1p1::frmEditS1p1()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditS1p1"), QStringLiteral("S1p1")) {
    SetSetupMinimumWidth(kEditMinimumWidth);
    SetKeepTopOnScreen(true);
    GridEvents& events = grd->Events();
    // The line whose row is written, for the steps after the save.
    events.BeforeUpdate = [this](bool&) {
        const int row = dat->PendingRow();
        savingLine_.reset();
        if (row >= 0)
            savingLine_ = dat->Value(row, dat->FieldIndex(QStringLiteral("LineNum"))).toCurrency();
    };
}

QList<WorksheetWindow::HeadingEntry> frmEditS1p1::InitialHeadings() const {
    return S1p1InitialHeadings();
}

WorksheetWindow::RecordSource frmEditS1p1::Query() const {
    return {S1p1Query(), {}};
}

void frmEditS1p1::FormatColumns() {
    grd->SetRowHeight(gDebug ? kDebugRowHeight : kRowHeight);
    FormatS1p1Columns(grd);
}

void frmEditS1p1::AfterSetGrd() {
    grd->SetCurrentColumn(kCol1);
    ApplyLineRules();
}

void frmEditS1p1::RowColChange() {
    ApplyLineRules();
}

void frmEditS1p1::ApplyLineRules() {
    if (CurrentS1p1Line(grd) == S1Line(3)) {
        if (const std::optional<QString> state = StateFillForLine3(grd->ColumnText(kCol2)))
            grd->SetColumnValue(kCol2, FieldValue(*state));
    }
    ApplyS1EditLayout(this, EditLayoutS1p1);
}

// ---- Cell checks and the steps after an update -------------------------------------------

void frmEditS1p1::BeforeColEdit(int col, bool& cancel) {
    WorksheetWindow::BeforeColEdit(col, cancel);
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    if (line && IsIdentityCell(*line, col)) {
        cancel = true;
        // The identity window is modal: it opens once the grid has finished its event.
        QTimer::singleShot(0, this, [this] { RunAsCommand([this] { EditReportIdentity(); }); });
    }
}

void frmEditS1p1::BeforeColUpdate(BeforeColUpdateArgs& args) {
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    if (!line || args.col < kCol1)
        return;
    S1p1CellEntry entry;
    entry.line = *line;
    entry.column = args.col - 1;
    entry.cellText = args.newValue.toText();
    entry.oldValue = args.oldValue;
    entry.rowColumn1 = grd->ColumnValue(kCol1);
    entry.rowColumn4 = grd->ColumnValue(kCol4);
    const S1p1CellResult result = CheckS1p1Cell(entry, &frmEditS1p1::UnloadSiteForms);
    if (result.focusColumn4)
        QTimer::singleShot(0, this, [this] { grd->SetCurrentColumn(kCol4); });
    if (!TakeS1CellVerdict(args, result.cancel, result.cellText))
        return;
    if (result.clearLine13Cells) {
        grd->SetColumnValue(kCol2, FieldValue::null());
        grd->SetColumnValue(kCol3, FieldValue::null());
        grd->SetColumnValue(kCol4, FieldValue(QStringLiteral("0")));
    }
}

void frmEditS1p1::AfterColUpdate(int col) {
    if (busy_)
        return;
    const QScopedValueRollback busy(busy_, true);
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    if (!line)
        return;
    if (line->wholePart() == 13)
        AfterLine13Update();
    else if (line->wholePart() == 14)
        AfterSiteCellUpdate(*line, col);
}

// The answer reaches the table before the site tables follow it.
void frmEditS1p1::AfterLine13Update() {
    if (!grd->UpdateRecord())
        return;
    // This window's reload waits for the end of the entry's commit and of the move that
    // ended it (a Tab, a click); the reload then takes the user's place away, and it is put
    // back as it was just before, so that the user's own move stands.
    auto position = std::make_shared<GridPosition>();
    grd->RunAfterCommit(QStringLiteral("S1p1 place before reload"), [this, position] {
        *position = GridPosition{grd->CurrentRow(), grd->CurrentColumn()};
    });
    SyncConsolidatedSites(std::nullopt, &frmEditS1p1::UnloadSiteReportForms);
    RefreshWorksheetForms(QString());
    activateWindow();
    grd->RunAfterCommit(QStringLiteral("S1p1 position"), [this, position] {
        grd->SetCurrentRow(position->row);
        grd->SetCurrentColumn(position->column);
    });
}

void frmEditS1p1::AfterSiteCellUpdate(const Currency& line, int col) {
    if (IsSiteLine(line)) {
        const QString text = NzText(grd->ColumnValue(col));
        if (col == kCol1)
            CopySiteName(line, text);
        else if (col == kCol2)
            CopySiteCCN(line, text);
    }
    RefreshWorksheetForms(ItemCode());
    activateWindow();
}

void frmEditS1p1::AfterRowSaved() {
    const std::optional<Currency> line = savingLine_;
    savingLine_.reset();
    if (!line)
        return;
    if (*line == S1Line(3)) {
        if (choosingCounty_)
            return;
        Recordset rs = gDB->OpenSnapshot(
            QStringLiteral("SELECT Col_2, Col_4, Col_5 FROM S1p1 WHERE LineNum = ?"), {*line});
        if (rs.Eof() || IsBlank(rs.Field(0)) || IsBlank(rs.Field(1)) || IsBlank(rs.Field(2)))
            return;
        FieldValue cbsa = NzText(gDB->QueryValue(
            QStringLiteral("SELECT Col_3 FROM S1p1 WHERE LineNum = ?"), {S1Line(1)}));
        FieldValue state = rs.Field(0);
        FieldValue county = rs.Field(1);
        FieldValue flag = NzText(rs.Field(2)).left(1);
        const QString message = CheckCBSA(cbsa, state, county, flag);
        if (!message.isEmpty())
            MsgBox(message, vb::OKOnly | vb::Critical, QStringLiteral("Error: Invalid Entry"));
        return;
    }
    if (*line < S1Line(13) || *line >= kSiteLineRun.high)
        return;
    StoreSiteCount();
    if (IsSiteLine(*line) && SyncSiteState(*line))
        RefreshWorksheetForms(ItemCode());
    RefreshWorksheetView(QStringLiteral("View"), ItemCode());
    SyncConsolidatedSites(std::nullopt, &frmEditS1p1::UnloadSiteReportForms);
}

void frmEditS1p1::Change(int col) {
    CompleteS1Entry(grd, col, col == kCol5 && CurrentS1p1Line(grd) == S1Line(3));
}

// ---- Pick lists ---------------------------------------------------------------------------

void frmEditS1p1::ButtonClick(int) {
    const S1PickList list = CurrentS1p1PickList(grd);
    if (const std::optional<QString> item = ShowS1p1PickList(grd, list, S1Window::EditPart1))
        ChooseItem(list, *item);
}

void frmEditS1p1::ChooseItem(S1PickList list, const QString& item) {
    const QString value = PickListValue(list, item);
    switch (list) {
    case S1PickList::YesNo:
    case S1PickList::ClaimOcc:
        if (!grd->Column(kCol1).locked)
            ChooseAnswer(value);
        return;
    case S1PickList::State:
        ChooseState(value);
        return;
    case S1PickList::County:
        ChooseCounty(value);
        return;
    default:
        PutS1PickedValue(grd, kPickTargets, list, value);
        return;
    }
}

// As if typed: the cell checks run and, when they accept, the steps after the update.
void frmEditS1p1::ChooseAnswer(const QString& value) {
    if (grd->Model().CommitTypedText(grd->CurrentRow(), kCol1, value))
        ApplyLineRules();
}

void frmEditS1p1::ChooseState(const QString& state) {
    if (CurrentS1p1Line(grd) != S1Line(3)) {
        grd->SetColumnValue(kCol2, FieldValue(state));
        return;
    }
    const QString mismatch = StateMismatchMessage(state);
    if (!mismatch.isEmpty()) {
        MsgBox(mismatch);
        return;
    }
    grd->SetColumnValue(kCol2, FieldValue(state));
}

// The county with its designation goes to line 3, its CBSA to line 1, the report's own.
void frmEditS1p1::ChooseCounty(const QString& county) {
    const std::optional<CBSARecord> record = PutS1County(grd, county);
    if (!record)
        return;
    // Line 3 is saved before line 1 gets the county's own code: its CBSA check would
    // compare the county with the code being replaced.
    const QScopedValueRollback choosing(choosingCounty_, true);
    const int line3 = grd->CurrentRow();
    if (!grd->SetCurrentRow(RowOfLine(S1Line(1), FindLine::Equal)))
        return;
    grd->SetColumnValue(kCol3, FieldValue(QString::number(record->CBSACode)));
    grd->SetCurrentRow(line3);
}

// ---- Add and Delete -----------------------------------------------------------------------

void frmEditS1p1::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    const Currency line = *change->line;
    const std::optional<Currency> added =
        IsLineOfRun(kGrantLineRun, line) ? AddGrantLine(line)
                                         : AddConsolidatedSite(line, &frmEditS1p1::UnloadSiteForms);
    if (!added)
        return;
    activateWindow();
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kCol1);
    cmdDelete->setEnabled(false);
}

void frmEditS1p1::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    const Currency line = *change->line;
    const bool deleted = IsLineOfRun(kGrantLineRun, line)
                             ? DeleteGrantLine(line)
                             : DeleteConsolidatedSite(line, &frmEditS1p1::UnloadSiteForms);
    if (!deleted)
        return;
    const int column = grd->CurrentColumn();
    FormSetup();
    activateWindow();
    EndLineChange(*change, FindLine::LastAtOrBefore, line, FindLine::LastAtOrBefore, column);
    cmdDelete->setEnabled(false);
}

bool frmEditS1p1::UnloadSiteForms() {
    return CloseWindowsWhere([](const QString& name) {
        const QString kind = name.mid(7).toUpper();
        return kind == u"S3P1" || kind == u"S1P2XX";
    });
}

bool frmEditS1p1::UnloadSiteReportForms() {
    const bool closed =
        CloseWindowsWhere([](const QString& name) { return name.contains(u"S1p2"); });
    DoEvents();
    return closed;
}

// ---- Identity and closing -----------------------------------------------------------------

void frmEditS1p1::EditReportIdentity() {
    if (IdentityChangeCancelled())
        return;
    bool cancel = false;
    SaveGridEdits(grd, dat, cancel);
    if (cancel)
        return;
    const bool saved = ShowIdentityChangeWindow(this);
    MainWindowLink* main = MainWindow();
    const QPointer<QWidget> splash =
        main ? main->ShowSplashWindow(saved ? kCheckingNewPeriod : kClosingWindows) : nullptr;
    DoEvents();
    // Save brought the report to its new period in the transaction that wrote it, asking
    // before it dropped an entry; this run finds it current. A change left unsaved writes
    // nothing: the report keeps every byte.
    if (saved) {
        try {
            VerifyCRF(OtherPeriodEntries::Ask(AskToDropEntries));
        } catch (const std::exception& error) {
            MsgBox(QString::fromUtf8(error.what()), vb::OKOnly | vb::Critical);
        }
        if (main && splash)
            main->SetSplashStatus(splash, kClosingWindows);
    }
    // Every window but the main and splash windows closes, this one too, without its
    // close check (it runs at the next close): the user reopens them from the menus.
    CloseLoadedWindows([this](const QWidget* window) {
        return window != this && WindowRoleOfName(window->objectName()) != WindowRole::Main;
    });
    if (main && splash)
        main->SetSplashStatus(splash, saved ? kIdentityChanged : kIdentityKept);
    ForceClose(); // this window's grid event ends here: nothing of it is touched after
}

bool frmEditS1p1::QueryClose() {
    if (!IsReportOpen())
        return true;
    const std::optional<Currency> incomplete = IncompleteSiteLine();
    if (!incomplete)
        return true;
    MsgBox(IncompleteSiteMessage(*incomplete), vb::OKOnly | vb::Critical,
           QStringLiteral("Incomplete Form"));
    return false;
}
