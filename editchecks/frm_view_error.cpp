#include "editchecks/frm_view_error.h"

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/error_report_print.h"
#include "editchecks/error_table.h"
#include "editchecks/kept_results_window.h"
#include "platform/db/database.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_geometry.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/command_buttons.h"
#include "shell/edit_check_hooks.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/main_window_link.h"
#include "shell/results_window_layout.h"
#include "shell/screen_fit.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace {

const QString kWindowName = QStringLiteral("frmViewError");
const QString kPotentialNote = QStringLiteral("Note: This cost report contains Warnings and/or "
                                              "Potential Errors.  If you can correct them then "
                                              "do so.");
const QString kNonFatalNote = QStringLiteral("NOTE: This cost report contains Non-Fatal Errors.  "
                                             "These errors must be corrected before you can "
                                             "build an Electronic File.");
const QColor kPotentialColor(128, 0, 0);
const QColor kNonFatalColor(192, 0, 0);

// Design sizes, in twips.
constexpr int kDesignInnerWidth = 9000;
constexpr int kDesignInnerHeight = 4290;
// The inside as designed, which a new window has.
QSize DesignInnerSize() {
    return {TwipsToPixels(kDesignInnerWidth), TwipsToPixels(kDesignInnerHeight)};
}
constexpr int kBarHeight = 420;
constexpr int kButtonTop = 60;
constexpr int kButtonHeight = 300;

CertificationOpener gCertificationOpener;

// Bold 8.25-point: the grid, the note and the buttons.
QFont ResultsFont() {
    QFont font = WorksheetGridFont();
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

QPushButton* AddButton(QWidget* bar, const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, bar);
    button->setObjectName(name);
    button->setFont(ResultsFont());
    return button;
}

void SetNote(QLabel* note, const QString& text, const QColor& color) {
    note->setText(text);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, color);
    note->setPalette(palette);
}

// S Part I line 4, the Medicare utilization: only a capital "F" (full) lets the report be
// filed from here. A line that cannot be read keeps the button off.
bool FullUtilization() {
    try {
        const Recordset line4 = ReadWorksheetLine(
            QStringLiteral("Sp1"), QStringLiteral("Worksheet S"), Currency::fromWhole(4));
        return NzText(line4.Field(QStringLiteral("Col_1"))).startsWith(u'F');
    } catch (const EngineError&) {
        return false;
    }
}

bool BuildMenuEnabled() {
    const MainWindowLink* main = MainWindow();
    const QAction* build = main ? main->Menu(QStringLiteral("mnuReportSubmit")) : nullptr;
    return build && build->isEnabled();
}

// Characters as SQL's LENGTH counts them: a pair of surrogates is one.
int CharacterCount(const QString& text) {
    return static_cast<int>(text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) {
                                return c.isLowSurrogate();
                            }));
}

frmViewError* LoadedResultsWindow() {
    return qobject_cast<frmViewError*>(FindLoadedWindow(kWindowName));
}

// A failure of the report file while the window loads or refreshes reaches the user in a box;
// the event loop and the edit-check run must not see it.
template <typename Action> void ShowingFailures(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        MsgBox(QString::fromUtf8(error.what()), vb::OKOnly | vb::Critical);
    }
}

// Loads a new window, or the one Calculate keeps, and shows it; null when it refused to load
// (no Error table).
frmViewError* ShowNewResultsWindow() {
    frmViewError* window = TakeKeptResultsWindow();
    if (!window)
        window = new frmViewError;
    try {
        window->Form_Load();
    } catch (...) {
        delete window;
        throw;
    }
    if (window->Refused())
        return nullptr;
    window->FitToFindings();
    CentreInsideFrameOnScreen(window, KnownFrameMargins(window));
    window->show();
    return window;
}

// Keeps a window disabled, with the hourglass up, while it lives.
class BusyWindow {
public:
    explicit BusyWindow(QWidget* window) : window_(window) { window_->setEnabled(false); }
    ~BusyWindow() { window_->setEnabled(true); }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    QWidget* window_;
    HourglassCursor hourglass_;
};

} // namespace

frmViewError::frmViewError() : ModelessDialog(kWindowName, QStringLiteral("Edit Check Results")) {
    BuildControls();
    resize(DesignInnerSize());
}

void frmViewError::StartAfresh() {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(DesignInnerSize());
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    cmdBuildECR->setEnabled(false);
    refused_ = false;
}

frmViewError::~frmViewError() = default;

void frmViewError::BuildControls() {
    AddWorksheetGrid(this, dat, grd);
    grd->SetAllowUpdate(false);
    grd->setFont(ResultsFont());
    grd->Events().ColResize = [this](int col, bool&) {
        ShowingFailures([&] { ApplyColumnHeading(col); });
    };

    lblNonFatal = new QLabel(this);
    lblNonFatal->setObjectName(QStringLiteral("lblNonFatal"));
    lblNonFatal->setFont(ResultsFont());
    lblNonFatal->setAlignment(Qt::AlignCenter);
    lblNonFatal->setWordWrap(true);
    SetNote(lblNonFatal, kPotentialNote, kPotentialColor);
    lblNonFatal->hide();

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->setFixedHeight(TwipsToPixels(kBarHeight));
    cmdBuildECR =
        AddButton(picButtons, QStringLiteral("&Build ECR"), QStringLiteral("cmdBuildECR"));
    cmdPrint = AddButton(picButtons, QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
    cmdClose = AddButton(picButtons, QStringLiteral("&Close"), QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    cmdBuildECR->setEnabled(false);
    // Each button starts a command of its own.
    ConnectCommandButton(cmdBuildECR, [this] { cmdBuildECR_Click(); });
    ConnectCommandButton(cmdPrint, [this] { cmdPrint_Click(); });
    ConnectCommandButton(cmdClose, [this] { close(); });
    setTabOrder(grd, cmdPrint);
    setTabOrder(cmdPrint, cmdClose);
    setTabOrder(cmdClose, cmdBuildECR);
    // The gate follows the build menu too: Calculate sets the menu only after this window
    // was shown, and a window manager has activated it by then.
    if (MainWindowLink* main = MainWindow())
        if (QAction* build = main->Menu(QStringLiteral("mnuReportSubmit")))
            connect(build, &QAction::enabledChanged, this, &frmViewError::Form_Activate);
}

void frmViewError::Form_Load() {
    ColumnHeadings = {{QString(), QStringLiteral("Level")},
                      {QString(), QStringLiteral("Code")},
                      {QString(), QStringLiteral("Message")}};
    FormSetup();
}

void frmViewError::FormSetup() {
    if (!fitFollows_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        SetOuterSize(this, kResultsFormSetupWidth, std::nullopt);
    if (MainWindowLink* main = MainWindow())
        setWindowIcon(main->Window()->windowIcon());
    SetGrd();
}

void frmViewError::SetGrd() {
    if (!gDB || !gDB->TableExists(QStringLiteral("Error"))) {
        MsgBox(QStringLiteral("This Cost Report has never been calculated."),
               vb::Critical | vb::OKOnly, QStringLiteral("Procedural Error"));
        refused_ = true;
        close();
        return;
    }
    showNote_ = false;
    maxMessageLength_ = 0;
    maxLineBreaks_ = 0;
    lblNonFatal->hide();
    SetNote(lblNonFatal, kPotentialNote, kPotentialColor);
    dat->SetDatabase(gDB);
    dat->SetRecordSource(QStringLiteral("SELECT * FROM Error"));
    dat->Refresh();
    ReadFindings();
    lblNonFatal->setVisible(showNote_);
    // The grid goes on showing its columns while they are bound and laid out anew, and then
    // changes only what differs: a refresh that keeps them repaints no row for them.
    const DataGrid::ColumnLayoutScope layout(grd);
    grd->ReBind();
    FormatColumns();
    Form_Resize();
    grd->SetHeadLines(1);
    for (int col = 0; col < grd->ColumnCount(); ++col) {
        grd->SetColumnLocked(col, true);
        ApplyColumnHeading(col);
    }
}

// A "Non-Fatal Error" row bars the filing; any other level of two characters or more is a
// warning or potential error. The clean run's row (a blank level) is no finding. The
// longest message and its line breaks come from the same rows (characters as SQL's LENGTH
// counts them).
void frmViewError::ReadFindings() {
    const int level = dat->FieldIndex(QStringLiteral("Level"));
    const int message = dat->FieldIndex(QStringLiteral("Message"));
    bool nonFatal = false;
    for (int row = 0; row < dat->RecordCount(); ++row) {
        const FieldValue rowLevel = level < 0 ? FieldValue::null() : dat->StoredValue(row, level);
        if (rowLevel.toText() == kNonFatalErrorLevel)
            nonFatal = true;
        else if (NzText(rowLevel).size() >= 2)
            showNote_ = true;
        if (message < 0)
            continue;
        const FieldValue text = dat->StoredValue(row, message);
        if (text.isNull())
            continue;
        const QString shown = text.toText();
        // Counting is a pass over the text: skipped where it cannot raise the longest.
        if (shown.size() > maxMessageLength_)
            maxMessageLength_ = std::max(maxMessageLength_, CharacterCount(shown));
        if (shown.contains(u'\r'))
            maxLineBreaks_ = std::max(maxLineBreaks_, static_cast<int>(shown.count(u'\r')));
    }
    if (nonFatal) {
        cmdBuildECR->setEnabled(false);
        SetNote(lblNonFatal, kNonFatalNote, kNonFatalColor);
        showNote_ = true;
    }
}

void frmViewError::FormatColumns() {
    if (grd->ColumnCount() > 0)
        grd->SetColumnWidth(0, kResultsLevelWidth);
    if (grd->ColumnCount() > 1)
        grd->SetColumnWidth(1, kResultsCodeWidth);
    if (grd->ColumnCount() > 2)
        grd->SetColumnWordWrap(2, true);
}

void frmViewError::ApplyColumnHeading(int col) {
    if (col >= 0 && col < ColumnHeadings.size() && col < grd->ColumnCount())
        ApplyHeadingEntry(grd, col, ColumnHeadings[col]);
}

void frmViewError::Form_Activate() {
    cmdBuildECR->setEnabled(gCertificationOpener && BuildMenuEnabled() && FullUtilization());
}

void frmViewError::cmdBuildECR_Click() {
    close();
    if (gCertificationOpener)
        gCertificationOpener();
}

void frmViewError::cmdPrint_Click() {
    QString failure;
    {
        const BusyWindow busy(this);
        try {
            PrintEditCheckResults();
        } catch (const EngineError& error) {
            failure = error.description();
        }
    }
    if (!failure.isEmpty())
        MsgBox(QStringLiteral("The edit check results could not be printed.\n\n%1").arg(failure),
               vb::OKOnly | vb::Critical, QStringLiteral("Print Error"));
}

// Layout.

void frmViewError::FitToFindings() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        return;
    const QMargins frame = KnownFrameMargins(this);
    const QRect usable = AvailableArea(this);
    ResultsOpeningFit fit;
    fit.frameWidth = PixelsToTwips(frame.left() + frame.right());
    fit.messageLeft = (grd->verticalHeader()->isHidden()
                           ? 0
                           : PixelsToTwips(grd->verticalHeader()->sizeHint().width())) +
                      kResultsLevelWidth + kResultsCodeWidth;
    fit.fixedHeight =
        PixelsToTwips(frame.top() + frame.bottom() + picButtons->height() +
                      grd->horizontalHeader()->sizeHint().height() + 2 * grd->frameWidth()) +
        (showNote_ ? kResultsNoteHeight + kResultsNoteGap : 0);
    fit.rowCount = dat->RecordCount();
    fit.maxMessageLength = maxMessageLength_;
    fit.maxLineBreaks = maxLineBreaks_;
    fit.usableWidth = PixelsToTwips(usable.width());
    fit.usableHeight = PixelsToTwips(usable.height());
    const int setupHeight =
        PixelsToTwips(DesignInnerSize().height() + frame.top() + frame.bottom());
    const ResultsOpeningSize size = ResultsOpeningSizeFor(fit, setupHeight);
    // Inside the frame it has, or, before it is shown, the frame the program's other windows
    // have: a window sized so before it is shown keeps that size once framed, and is laid out
    // and painted once.
    resize(std::max(1, TwipsToPixels(size.outerWidth) - frame.left() - frame.right()),
           std::max(1, TwipsToPixels(size.outerHeight) - frame.top() - frame.bottom()));
}

void frmViewError::Form_Resize() {
    const FormSizes sizes = MeasureFormSizes(this, picButtons);
    // The note takes the lines it needs in the font actually used.
    const ResultsFormLayout layout =
        LayoutResultsForm(sizes, showNote_, PixelsToTwips(lblNonFatal->heightForWidth(width())));
    if (layout.skip)
        return;
    if (layout.snapWidth || layout.snapHeight) {
        SetOuterSize(this, layout.snapWidth, layout.snapHeight);
        return;
    }
    grd->setGeometry(0, 0, width(), TwipsToPixels(layout.gridHeight));
    lblNonFatal->setGeometry(0, TwipsToPixels(layout.noteTop), width(),
                             TwipsToPixels(layout.noteHeight));
    picButtons->setGeometry(0, height() - picButtons->height(), width(), picButtons->height());
    const QList<QPushButton*> buttons{cmdBuildECR, cmdPrint, cmdClose};
    for (qsizetype i = 0; i < buttons.size() && i < layout.buttons.size(); ++i)
        buttons[i]->setGeometry(TwipsToPixels(layout.buttons[i].left), TwipsToPixels(kButtonTop),
                                TwipsToPixels(layout.buttons[i].width),
                                TwipsToPixels(kButtonHeight));
    if (grd->ColumnCount() > 2) {
        const double selectors = grd->verticalHeader()->isHidden()
                                     ? 0
                                     : PixelsToTwips(grd->verticalHeader()->sizeHint().width());
        const int messageWidth = ResultsMessageWidth(
            sizes.innerWidth, selectors + grd->ColumnWidth(0) + grd->ColumnWidth(1));
        grd->SetColumnWidth(2, messageWidth);
        grd->SetRowHeight(ResultsRowHeight(messageWidth, maxMessageLength_, maxLineBreaks_));
    }
}

// Window events.

bool frmViewError::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        ShowingFailures([this] { Form_Activate(); });
    return QDialog::event(event);
}

void frmViewError::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmViewError::closeEvent(QCloseEvent* event) {
    // The rows go now: the report file may be closed before the window is deleted.
    dat->SetDatabase(nullptr);
    QDialog::closeEvent(event);
}

// Opening and refreshing.

namespace {
// The load or setup gives the window its setup width; it then shows at a size large
// enough for its findings, within the screen.
void FitToFindingsOnScreen(frmViewError* window) {
    if (!WaitUntilFramed(window))
        return;
    window->FitToFindings();
    KeepOnScreen(window);
}
} // namespace

void frmViewError::ReloadToFindings() {
    {
        const QScopedValueRollback<bool> fit(fitFollows_, true);
        Form_Load();
    }
    FitToFindingsOnScreen(this);
}

// A window loaded just now is not set up again: a second setup would read the same rows and
// give it the setup width only for the fit to replace it, painting it at both sizes.
void ShowEditCheckResults() {
    ShowingFailures([] {
        if (frmViewError* loaded = LoadedResultsWindow())
            loaded->ReloadToFindings();
        else if (frmViewError* shown = ShowNewResultsWindow())
            FitToFindingsOnScreen(shown);
    });
}

void mnuReportUtilitiesLog_Click() {
    ShowEditCheckResults();
}

CertificationOpener SetCertificationOpener(CertificationOpener opener) {
    return std::exchange(gCertificationOpener, std::move(opener));
}

void InstallEditCheckResultsWindow(MainWindowLink& main) {
    SetEditCheckResultsHandler(ShowEditCheckResults);
    SetCalculateEditCheckRunner(RunEditChecks);
    main.SetCommand(QStringLiteral("mnuReportUtilitiesLog"), mnuReportUtilitiesLog_Click);
}
