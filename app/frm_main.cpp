#include "app/frm_main.h"

#include "app/frm_about.h"
#include "app/frm_splash.h"
#include "app/print_title.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/cbsa_table.h"
#include "shell/command_runner.h"
#include "shell/kestrelon_logo.h"
#include "shell/loaded_windows.h"
#include "shell/program_info.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kScrollerInterval = 100; // milliseconds per help-text line
constexpr int kScrollerLines = 14;

const QString kHelpText = QStringLiteral(
    "Use the menus at the top of the form to manipulate Corvale.  Use the Edit menu to edit "
    "worksheet information.  Use View to review worksheets and use Report File to perform all "
    "generalized operations.");
const QString kRunning = QStringLiteral("Running");
const QString kStopped = QStringLiteral("Stopped");

// The help text climbs one line per tick: each tick drops one of the leading line breaks.
constexpr QChar kHelpLineBreak = QLatin1Char('\n');

QString RefusalPrompt(const QString& product) {
    return QStringLiteral("A copy of %1 is already running.  Only one copy may be run at a "
                          "time.  After leaving this message box, this copy of %1 will shut "
                          "down.  Then, you may [1] use the already running copy, [2] shut down "
                          "the already running copy and then restart it, or [3] call Kestrelon "
                          "Systems for additional assistance.")
        .arg(product);
}

QPushButton* AddWelcomeRow(QGridLayout* grid, int row, QLabel*& label, const char* labelName,
                           const QString& text, const char* buttonName, const QString& caption) {
    label = new QLabel(text);
    label->setObjectName(QLatin1String(labelName));
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(buttonName));
    button->setMinimumWidth(110);
    grid->addWidget(label, row, 0);
    grid->addWidget(button, row, 1);
    return button;
}
} // namespace

// The window registered as the main window, seen as what it is.
frmMain* MainForm() {
    return dynamic_cast<frmMain*>(MainWindow());
}

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), showSplash_([] { frmSplash().exec(); }),
      siteReports_(&ListS1Part2Reports) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(KestrelonIcon());
    BuildControls();
    BuildMenuTree();
    resize(800, 540);
    SetMainWindow(this);
    // The program ends through Exit or by closing this window, never because a box closed
    // while this window was hidden (New hides it while its dialog is up).
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

frmMain::~frmMain() {
    if (MainWindow() == this)
        SetMainWindow(nullptr);
}

bool frmMain::WelcomeVisible() const {
    return fraWelcome->isVisible();
}

void frmMain::SetWelcomeVisible(bool visible) {
    fraWelcome->setVisible(visible);
}

void frmMain::ShowReportPath(const QString& path) {
    lblCRFName->setText(path);
}

QWidget* frmMain::ShowSplashWindow(const QString& status) {
    auto* splash = new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->SetStatus(status);
    splash->show();
    return splash;
}

void frmMain::SetSplashStatus(QWidget* splash, const QString& status) {
    if (auto* shown = qobject_cast<frmSplash*>(splash))
        shown->SetStatus(status);
}

void frmMain::BuildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(18, 14, 18, 10);

    lblCRFName = new QLabel(central);
    lblCRFName->setObjectName(QStringLiteral("lblCRFName"));
    lblCRFName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont pathFont = lblCRFName->font();
    pathFont.setBold(true);
    lblCRFName->setFont(pathFont);
    layout->addWidget(lblCRFName);
    layout->addSpacing(12);

    imgKestrelon = new QLabel(central);
    imgKestrelon->setObjectName(QStringLiteral("imgKestrelon"));
    imgKestrelon->setPixmap(KestrelonLogo(160));
    imgKestrelon->setAlignment(Qt::AlignCenter);
    layout->addWidget(imgKestrelon);

    lblHelp = new QLabel(kHelpText, central);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setWordWrap(true);
    lblHelp->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Tall enough for the text pushed down by the scroller's line breaks.
    lblHelp->setMinimumHeight(lblHelp->fontMetrics().lineSpacing() * (kScrollerLines + 3));
    layout->addWidget(lblHelp, 1);

    fraWelcome =
        new QGroupBox(QStringLiteral("Welcome to Kestrelon System's Corvale 224 Program"), central);
    fraWelcome->setObjectName(QStringLiteral("fraWelcome"));
    fraWelcome->setStyleSheet(QStringLiteral("QGroupBox#fraWelcome { font-weight: bold; }"
                                             "QGroupBox#fraWelcome QLabel,"
                                             "QGroupBox#fraWelcome QPushButton {"
                                             " font-weight: normal; }"));
    auto* grid = new QGridLayout(fraWelcome);
    grid->setContentsMargins(24, 24, 24, 20);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(18);
    cmdNew = AddWelcomeRow(grid, 0, lblWelcomeNew, "lblWelcomeNew",
                           QStringLiteral("To create a new Cost Report File, select ..."), "cmdNew",
                           QStringLiteral("&New"));
    cmdOpen = AddWelcomeRow(grid, 1, lblWelcomeOpen, "lblWelcomeOpen",
                            QStringLiteral("To open an existing Cost Report File, select ..."),
                            "cmdOpen", QStringLiteral("&Open"));
    cmdExit = AddWelcomeRow(grid, 2, lblWelcomeExit, "lblWelcomeExit",
                            QStringLiteral("To close and leave the Corvale program, select ..."),
                            "cmdExit", QStringLiteral("E&xit"));
    layout->addStretch(1);
    layout->addWidget(fraWelcome, 0, Qt::AlignHCenter);
    layout->addStretch(2);

    txtCalcMsg = new QLineEdit(central);
    txtCalcMsg->setObjectName(QStringLiteral("txtCalcMsg"));
    txtCalcMsg->setReadOnly(true);
    txtCalcMsg->setFocusPolicy(Qt::NoFocus);
    // The line keeps its place while hidden: a long action shows and hides it several times,
    // and the layout would otherwise move the controls above it each time and repaint them.
    QSizePolicy keepPlace = txtCalcMsg->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    txtCalcMsg->setSizePolicy(keepPlace);
    txtCalcMsg->hide();
    layout->addWidget(txtCalcMsg);
    setCentralWidget(central);

    // The welcome buttons run what their menu items run.
    connect(cmdNew, &QPushButton::clicked, this,
            [this] { RunCommand(QStringLiteral("mnuReportNew")); });
    connect(cmdOpen, &QPushButton::clicked, this,
            [this] { RunCommand(QStringLiteral("mnuReportOpen")); });
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::ExitProgram);

    tmrMain = new QTimer(this);
    tmrMain->setObjectName(QStringLiteral("tmrMain"));
    tmrMain->setInterval(0);
    connect(tmrMain, &QTimer::timeout, this, &frmMain::tmrMain_Timer);
}

bool frmMain::Form_Load() {
    lblHelp->hide();
    lblCRFName->hide();
    imgKestrelon->hide();
    gVersion = VersionText(ProgramVersion());
    move(0, 0);
    Form_GotFocus();
    if (!gDebug)
        showSplash_();
    ShowWelcomeState();
    setWindowTitle(StartupCaption());
    lblCRFName->setText(gCRFPath);

    if (!instanceLock_)
        instanceLock_ = std::make_unique<SingleInstanceLock>(
            instanceLockPath_.isEmpty() ? SingleInstanceLock::DefaultLockPath()
                                        : instanceLockPath_);
    if (instanceLock_->AnotherCopyIsRunning()) {
        const QString product = ProgramVersion().productName;
        MsgBox(RefusalPrompt(product), vb::OKOnly | vb::Critical,
               QStringLiteral("Attempt to Run Multiple Copies of ") + product);
        ExitProgram();
        return false;
    }

    Form_GotFocus();
    const bool highQuality =
        GetSetting(QStringLiteral("Corvale"), QStringLiteral("Printing"),
                   QStringLiteral("PrintQuality"), QStringLiteral("True")) == QLatin1String("True");
    Menu(QStringLiteral("mnuReportUtilitiesHQ"))
        ->setText(highQuality ? QStringLiteral("Turn High Quality Printing Off")
                              : QStringLiteral("Turn High Quality Printing On"));
    // Loads the list unless it is loaded; a missing file is reported and start-up goes on.
    LoadCBSATable();
    return true;
}

void frmMain::Form_GotFocus() {
    gDebug = GetSetting(QStringLiteral("Corvale 224"), QStringLiteral("Startup"),
                        QStringLiteral("Debug"), QStringLiteral("False")) == QLatin1String("True");
    gPrintTitle = ReadPrintTitle(ProgramFolder());
}

void frmMain::ShowWelcomeState() {
    lblHelp->hide();
    lblCRFName->hide();
    imgKestrelon->hide();
    fraWelcome->show();
    // As at the start, the first welcome button takes the keys.
    if (!focusWidget())
        cmdNew->setFocus();
}

void frmMain::ShowReportState() {
    fraWelcome->hide();
    // Qt leaves the window's focus on a hidden welcome button when no other widget takes it,
    // and the keys typed into the window would still reach it: Space would run New.
    if (QWidget* focus = focusWidget(); focus && fraWelcome->isAncestorOf(focus))
        focus->clearFocus();
    lblCRFName->setText(gCRFPath);
    lblCRFName->show();
    imgKestrelon->show();
}

QString frmMain::StartupCaption() {
    return QStringLiteral("Kestrelon Systems LLC / Corvale 224 (version %1)").arg(gVersion);
}

QString frmMain::ReportCaption(const QString& fileName) {
    return ClosedCaption() + QStringLiteral(" -- ") + fileName;
}

QString frmMain::ClosedCaption() {
    return QStringLiteral("Kestrelon System Inc.'s Corvale 224 (version %1)").arg(gVersion);
}

void frmMain::StartHelpScroller() {
    tmrMainTag_.clear();
    tmrMain->start(kScrollerInterval);
}

void frmMain::StopHelpScroller() {
    lblHelp->hide();
    tmrMainTag_ = kStopped;
}

void frmMain::tmrMain_Timer() {
    QString caption = lblHelp->text();
    if (tmrMainTag_ == kStopped) {
        while (caption.startsWith(kHelpLineBreak))
            caption.remove(0, 1);
        lblHelp->setText(caption);
        tmrMainTag_.clear();
        tmrMain->stop();
    } else if (tmrMainTag_ == kRunning) {
        if (!caption.startsWith(kHelpLineBreak)) {
            tmrMainTag_.clear();
            tmrMain->stop();
        } else {
            lblHelp->setText(caption.mid(1));
            lblHelp->show();
        }
    } else {
        tmrMainTag_ = kRunning;
        lblHelp->setText(QString(kScrollerLines, kHelpLineBreak) + caption);
    }
}

void frmMain::SetCommand(const QString& controlName, Command command) {
    commands_.insert(controlName, std::move(command));
}

void frmMain::RunCommand(const QString& controlName) {
    const auto found = commands_.constFind(controlName);
    if (found != commands_.constEnd() && *found)
        RunAsCommand(*found);
}

void frmMain::SetWorksheetOpener(WorksheetOpener opener) {
    openWorksheet_ = std::move(opener);
}

void frmMain::ExitProgram() {
    RunAsCommand([this] {
        if (exitGuard_ && !exitGuard_())
            return;
        QCoreApplication::exit(0);
    });
}

void frmMain::SetExitGuard(std::function<bool()> guard) {
    exitGuard_ = std::move(guard);
}

void frmMain::SetInstanceLockPath(const QString& path) {
    instanceLockPath_ = path;
    instanceLock_.reset();
}

void frmMain::SetSplashShower(std::function<void()> showSplash) {
    showSplash_ = std::move(showSplash);
}

void frmMain::SetSiteReportSource(std::function<QList<SiteReportEntry>()> source) {
    siteReports_ = std::move(source);
}

void frmMain::ShowAboutWindow() {
    const CommandScope command;
    if (!command.Started())
        return;
    QWidget* about = FindLoadedWindow(QStringLiteral("frmHelpAbout"));
    if (!about)
        about = new frmHelpAbout(ProgramVersion(), this);
    about->show();
    about->raise();
    about->activateWindow();
}

// No control of the main window takes the keyboard focus, so the window takes the focus
// itself whenever it becomes active: the activation step runs, then the focus step.
bool frmMain::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        Form_Activate();
        Form_GotFocus();
    }
    return handled;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program at once, as Exit does, once the row being
    // edited is saved. The window manager's close comes inside a command of its own (the
    // input gate), which the runner refuses while other work runs.
    event->ignore();
    if (exitGuard_ && !exitGuard_())
        return;
    event->accept();
    QCoreApplication::exit(0);
}
