/*
 * Runs the modal dialog that collects the identity of a new cost report and has its file made. The
 * constructor hides the main window; from then on each way out has to bring it back, either
 * reject() when no report was made or CreateNewReportFile once the file stands. The boxes are
 * checked singly by the LostFocus methods and again together by RunChecks when Create is clicked.
 * RunChecks leaves the period in fyStart_ and fyEnd_, which CreateNewReportFile then reads, so the
 * two must run in that order.
 */
#include "store/frm_create_new_crf.h"

#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/main_window_link.h"
#include "store/core_tables.h"
#include "store/new_report.h"
#include "store/new_report_checks.h"
#include "store/report_file.h"

#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A maxLength of 0 sets no limit of its own and leaves the box at Qt's default.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

} // namespace

frmCreateNewCRF::frmCreateNewCRF(QWidget* parent) : IdentityEntryDialog(parent) {
    setObjectName(QStringLiteral("frmCreateNewCRF"));
    setWindowTitle(QStringLiteral("Create A New Cost Report File [\"CRF\"]"));
    setModal(true);
    // Seven characters hold a number typed with its dash, "14-1850"; without the dash it is the
    // six of "141850".
    txtProviderNum = Box(this, "txtProviderNum", 7);
    txtFYStart = Box(this, "txtFYStart", 12);
    txtFYEnd = Box(this, "txtFYEnd", 12);
    txtFacilityName = Box(this, "txtFacilityName", 0);
    txtFormNum = Box(this, "txtFormNum", 0);
    txtFormNum->setText(QStringLiteral("224"));
    txtFormNum->setReadOnly(true);
    // The form number is fixed: the box shows it but takes neither typing nor focus, which is why
    // the tab order below goes from the facility name straight to Create.
    txtFormNum->setEnabled(false);
    cmdCreate = new QPushButton(QStringLiteral("C&reate"), this);
    cmdCreate->setObjectName(QStringLiteral("cmdCreate"));
    // Enter in a box clicks the default button while the focus stays in that box, so Create cannot
    // count on the box having been left and checked.
    cmdCreate->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QFormLayout;
    const auto row = [&](const char* label, const char* name, QLineEdit* box) {
        auto* caption = new QLabel(QString::fromLatin1(label), this);
        caption->setObjectName(QString::fromLatin1(name));
        caption->setBuddy(box);
        form->addRow(caption, box);
    };
    row("Provider #:", "lblProviderNum", txtProviderNum);
    row("F/Y Start:", "lblFYStart", txtFYStart);
    row("F/Y End:", "lblFYEnd", txtFYEnd);
    row("Facility Name:", "lblFacilityName", txtFacilityName);
    row("Form #:", "lblFormNum", txtFormNum);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCreate);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    setTabOrder(txtProviderNum, txtFYStart);
    setTabOrder(txtFYStart, txtFYEnd);
    setTabOrder(txtFYEnd, txtFacilityName);
    setTabOrder(txtFacilityName, cmdCreate);
    setTabOrder(cmdCreate, cmdCancel);

    WatchEntryBoxes();
    connect(cmdCreate, &QPushButton::clicked, this, &frmCreateNewCRF::cmdCreate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCreateNewCRF::cmdCancel_Click);

    // Load: the main window steps back while the dialog is up.
    if (MainWindowLink* main = MainWindow()) {
        // Kept for reject(), so that a cancelled dialog brings the welcome display back only if it
        // was showing before.
        welcomeWasVisible_ = main->WelcomeVisible();
        main->SetWelcomeVisible(false);
        main->Window()->hide();
    }
    if (gDebug) {
        txtProviderNum->setText(QStringLiteral("14-1850"));
        txtFYStart->setText(QStringLiteral("4/1/20"));
        txtFYEnd->setText(QStringLiteral("3/31/21"));
        txtFacilityName->setText(QStringLiteral("FQHC Care"));
    }
}

// Dashes are taken out of the box first, so a refused entry stays there without them, while
// NormalizeProviderNumber still gets the text as typed. False means the number was refused and the
// focus was sent back to the box.
bool frmCreateNewCRF::txtProviderNum_LostFocus() {
    const QString typed = txtProviderNum->text();
    txtProviderNum->setText(StripChar(typed, QStringLiteral("-")));
    const std::optional<QString> normal = NormalizeProviderNumber(typed);
    if (!normal) {
        Beep();
        MsgBox(kInvalidProviderNumberMessage, vb::OKOnly);
        txtProviderNum->setFocus();
        return false;
    }
    txtProviderNum->setText(*normal);
    return true;
}

// An empty box passes here, since the user may still be moving about the form; RunChecks tests the
// start date again on Create.
void frmCreateNewCRF::txtFYStart_LostFocus() {
    if (txtFYStart->text().isEmpty())
        return;
    const std::optional<double> start = ReadStartDate(txtFYStart->text());
    if (!start) {
        RefuseEntry(txtFYStart, QStringLiteral("Fiscal Year Start date is not a valid date."),
                    kInvalidStartDateTitle);
        return;
    }
    // Only an end date that is not valid, an empty one included, gives way to the suggestion; a
    // valid one the user has typed stays, even when the start date changes.
    if (!IsValidReportDate(txtFYEnd->text()))
        txtFYEnd->setText(SystemShortDateText(SuggestedEndDate(*start)));
}

void frmCreateNewCRF::txtFYEnd_LostFocus() {
    if (!txtFYEnd->text().isEmpty() && !ParseDateText(txtFYEnd->text()))
        RefuseEntry(txtFYEnd, QStringLiteral("Fiscal Year End date is not a valid date."),
                    kInvalidEndDateTitle);
}

bool frmCreateNewCRF::RunChecks() {
    // Master holds a name of limited length: a longer one is refused here too, with the
    // entries kept, before a file is chosen or made.
    static const IdentityCheckRules rules{
        {IdentityCheck::ProviderNumber, IdentityCheck::StartDate, IdentityCheck::EndDate,
         IdentityCheck::PeriodSpan, IdentityCheck::LongPeriod, IdentityCheck::FacilityName,
         IdentityCheck::FitsMaster},
        ShortDateText,
        kInvalidProviderNumberMessage,
        QStringLiteral("Facility Name must be at least 1 character.  Please (re-)enter."),
        {},
        {}};
    // The provider number box is left without its dashes when it is refused.
    txtProviderNum->setText(StripChar(txtProviderNum->text(), QStringLiteral("-")));
    // The dates go out through fyStart_ and fyEnd_, so the file is built from the values checked
    // here and the date boxes are not read again.
    return RunIdentityChecks(rules, fyStart_, fyEnd_);
}

// The button is disabled for the whole run, so a second click cannot start another file, and comes
// back only on failure. The checking_ flag covers just the checks and is down again before the
// file dialog opens.
void frmCreateNewCRF::cmdCreate_Click() {
    cmdCreate->setEnabled(false);
    checking_ = true;
    const bool passed = RunChecks();
    checking_ = false;
    if (!passed || !CreateNewReportFile()) {
        cmdCreate->setEnabled(true);
        return;
    }
    // Set before the dialog closes, as reject() reads it to tell a finished report from a
    // cancelled one.
    created_ = true;
    accept();
}

// False when the user cancels the file dialog or the build fails; in both cases the main window
// stays hidden and this dialog stays open for another try.
bool frmCreateNewCRF::CreateNewReportFile() {
    const QString path = ShowFileDialog(ReportFileDialogRequest(
        FileDialogRequest::Kind::Save, QStringLiteral("Name New Cost Report File (CRF)"),
        cdl::OverwritePrompt | cdl::HideReadOnly));
    if (path.isEmpty())
        return false;

    NewReportIdentity identity;
    identity.path = path;
    identity.formNum = txtFormNum->text().left(3);
    identity.fyStart = fyStart_;
    identity.fyEnd = fyEnd_;
    identity.providerNumber = txtProviderNum->text();
    identity.providerName = txtFacilityName->text();
    // Disabled, the dialog takes no input during the build, and reject() reads the same state to
    // leave the main window alone meanwhile.
    setEnabled(false);
    const bool built = BuildNewReportFile(identity);
    setEnabled(true);
    // A file that could not be made leaves the dialog as it was, with its entries, so the
    // user may choose another place or cancel; nothing is open.
    if (!built)
        return false;
    // The caption names the file only once it exists.
    MainWindowLink* main = MainWindow();
    if (main)
        main->Window()->setWindowTitle(gPrintTitle + QStringLiteral(" Corvale 224 (version ") +
                                       gVersion + u'.' + gVersion.section(u'.', 2, 2) +
                                       QStringLiteral(") -- ") + QFileInfo(path).fileName());
    // The welcome display stays hidden whatever it was before, because a report is now open; the
    // window is shown before its report state is refreshed.
    RestoreMainWindow(false);
    if (main) {
        main->ShowReportState();
        main->StartHelpScroller();
    }
    return true;
}

void frmCreateNewCRF::RestoreMainWindow(bool showWelcome) {
    if (MainWindowLink* main = MainWindow()) {
        main->SetWelcomeVisible(showWelcome);
        main->Window()->show();
    }
}

void frmCreateNewCRF::cmdCancel_Click() {
    reject();
}

// Escape and the window's close button arrive here as well as Cancel, so the main window is
// restored in this one place for all three.
void frmCreateNewCRF::reject() {
    if (!created_ && isEnabled())
        RestoreMainWindow(welcomeWasVisible_);
    QDialog::reject();
}

// Returns only after the dialog has closed, since exec() runs its own event loop.
bool ShowNewReportDialog(QWidget* parent) {
    frmCreateNewCRF dialog(parent);
    dialog.exec();
    return dialog.Created();
}
