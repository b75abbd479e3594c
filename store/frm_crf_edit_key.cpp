/*
 * Lets the user replace the provider number, period and facility name of the open report. Leaving
 * a box runs a light check on it, while Save and Save As run the full set, which also fills
 * fyStart_ and fyEnd_. Only after that may EnteredIdentity gather the boxes and dates into one
 * value. Save writes that value into the open file and Save As into a copy of it. Both then end in
 * FinishSave, which relies on the global identity variables already holding the new values.
 */
#include "store/frm_crf_edit_key.h"

#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/main_window_link.h"
#include "shell/pending_rows.h"
#include "shell/worksheet_forms.h"
#include "store/core_tables.h"
#include "store/identity_change.h"
#include "store/new_report_checks.h"
#include "store/report_file.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool centred) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(maxLength);
    if (centred)
        field->setAlignment(Qt::AlignCenter);
    return field;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // QDialog makes its push buttons auto-default unless told otherwise, so Enter typed in a box
    // could press Save As.
    button->setAutoDefault(false);
    return button;
}

// The ending is "digits" when the user leaves the box and "characters" in the checks of Save.
QString CcnMessage(const QString& ending) {
    return QStringLiteral("You have entered an invalid CCN!\rCCN must be 6 %1.").arg(ending);
}

// The main window names the report after an identity change and bars filing until the
// report has been calculated again.
void ShowReportInMainWindow() {
    MainWindowLink* main = MainWindow();
    // Without a main window the whole step is skipped, the DisableBuildMenu call included.
    if (!main)
        return;
    main->Window()->setWindowTitle(gPrintTitle + QStringLiteral(" Corvale 224 (version ") +
                                   gVersion + QStringLiteral(") -- ") + gCRFTitle);
    main->ShowReportPath(gCRFPath);
    DisableBuildMenu();
}

FileDialogRequest SaveAsRequest() {
    return ReportFileDialogRequest(FileDialogRequest::Kind::Save,
                                   QStringLiteral("Save Cost Report File As ..."),
                                   cdl::OverwritePrompt | cdl::PathMustExist);
}

// The identity variables, put back when a Save As that wrote the new identity into its
// copy fails afterwards: the source, open again, keeps its own.
struct IdentityVariables {
    // The initialisers copy the globals at the moment the object is made, so it has to be created
    // before the new identity is written. Nothing is put back unless Restore is called.
    QString formNum = gFormNum;
    double fyStart = gFYStart;
    double fyEnd = gFYEnd;
    QString providerNumber = gProviderNumber;
    QString providerName = gProviderName;
    void Restore() const {
        gFormNum = formNum;
        gFYStart = fyStart;
        gFYEnd = fyEnd;
        gProviderNumber = providerNumber;
        gProviderName = providerName;
    }
};

// Windows are told apart by object name, not by type. The two S1p1 names belong to the forms that
// FinishSave refreshes, so both places must change together.
bool IsKeptOpenOnSave(const QWidget* window) {
    const QString name = window->objectName();
    return WindowRoleOfName(name) == WindowRole::Main ||
           name.compare(u"frmEditS1p1", Qt::CaseInsensitive) == 0 ||
           name.compare(u"frmViewS1p1", Qt::CaseInsensitive) == 0;
}

} // namespace

frmCRFEditKey::frmCRFEditKey(QWidget* parent) : IdentityEntryDialog(parent) {
    // Seven characters hold six digits and the hyphen, as in 12-3456.
    txtProviderNum = Field(this, "txtProviderNum", 7, true);
    txtFYStart = Field(this, "txtFYStart", 12, true);
    txtFYEnd = Field(this, "txtFYEnd", 12, true);
    txtFacilityName = Field(this, "txtFacilityName", kProviderNameSize, false);
    cmdSaveAs = Button(this, "cmdSaveAs", QStringLiteral("Save &As"));
    cmdSave = Button(this, "cmdSave", QStringLiteral("&Save"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("&Cancel"));
    setObjectName(QStringLiteral("frmCRFEditKey"));
    setWindowTitle(QStringLiteral("Change Provider Information For A Cost Report File [\"CRF\"]"));
    setModal(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Provider #"), txtProviderNum);
    form->addRow(QStringLiteral("F/Y Start"), txtFYStart);
    form->addRow(QStringLiteral("F/Y End"), txtFYEnd);
    form->addRow(QStringLiteral("Facility Name:"), txtFacilityName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSaveAs, cmdSave, cmdCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(460);
    setTabOrder(txtProviderNum, txtFYStart);
    setTabOrder(txtFYStart, txtFYEnd);
    setTabOrder(txtFYEnd, txtFacilityName);
    setTabOrder(txtFacilityName, cmdSaveAs);
    setTabOrder(cmdSaveAs, cmdSave);
    setTabOrder(cmdSave, cmdCancel);

    // The dialog starts from the identity now in force. A box left untouched still goes through
    // the same checks on Save as one typed anew.
    txtProviderNum->setText(gProviderNumber);
    txtFYStart->setText(SystemShortDateText(gFYStart));
    txtFYEnd->setText(SystemShortDateText(gFYEnd));
    txtFacilityName->setText(gProviderName);

    WatchEntryBoxes();
    connect(cmdSave, &QPushButton::clicked, this, &frmCRFEditKey::cmdSave_Click);
    connect(cmdSaveAs, &QPushButton::clicked, this, &frmCRFEditKey::cmdSaveAs_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCRFEditKey::cmdCancel_Click);
}

void frmCRFEditKey::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange arrives on losing the focus as well as on gaining it, hence the
    // isActiveWindow test. A maximised or minimised window is left alone. With an available area
    // that starts at 30, a frame whose top is at 10 is moved down to 30 and keeps its x.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() ||
        windowState() != Qt::WindowNoState || !screen())
        return;
    const int top = screen()->availableGeometry().top();
    if (frameGeometry().top() < top)
        move(x(), top);
}

void frmCRFEditKey::txtProviderNum_LostFocus() {
    // The hyphen is removed before counting, so 12-3456 and 123456 both count as six, while 12-345
    // counts as five and sends the focus back. An empty box passes without a message.
    const QString digits = StripChar(txtProviderNum->text(), QStringLiteral("-"));
    if (!digits.isEmpty() && digits.size() != 6) {
        MsgBox(CcnMessage(QStringLiteral("digits")), vb::OKOnly);
        txtProviderNum->setFocus();
    } else if (digits.size() == 6) {
        txtProviderNum->setText(*NormalizeProviderNumber(digits));
    }
}

void frmCRFEditKey::txtFYStart_LostFocus() {
    if (txtFYStart->text().isEmpty())
        return;
    // A valid start date fills in the end date only when the end box holds no valid report date.
    // An end date already entered is kept even if it lies before the new start; comparing the two
    // is left to the checks of Save.
    const std::optional<double> start = ReadStartDate(txtFYStart->text());
    if (!start)
        RefuseEntry(txtFYStart, QStringLiteral("Fiscal Year Start date is not a valid date."),
                    kInvalidStartDateTitle, /*beep=*/true);
    else if (!IsValidReportDate(txtFYEnd->text()))
        txtFYEnd->setText(SystemShortDateText(SuggestedEndDate(*start)));
}

void frmCRFEditKey::txtFYEnd_LostFocus() {
    // Only the text itself is judged here. An empty box passes, and so does an end date that
    // precedes the start.
    if (!txtFYEnd->text().isEmpty() && !ParseDateText(txtFYEnd->text()))
        RefuseEntry(txtFYEnd, QStringLiteral("Fiscal Year End date is not a valid date."),
                    kInvalidEndDateTitle,
                    /*beep=*/false);
}

// Every check of Save, in its order; the period's span is checked last. Save As runs them
// all before it copies anything.
bool frmCRFEditKey::RunSaveChecks() {
    // The rules are built on the first call and shared by later windows, so they may hold nothing
    // that belongs to one window. The comparisons of the two dates stand after the checks of each
    // date alone.
    static const IdentityCheckRules rules{
        {IdentityCheck::ProviderNumber, IdentityCheck::StartDate, IdentityCheck::EndDate,
         IdentityCheck::EndAfterStart, IdentityCheck::LongPeriod, IdentityCheck::FacilityName,
         IdentityCheck::StartIsReportDate, IdentityCheck::PeriodSpan},
        SystemShortDateText,
        CcnMessage(QStringLiteral("characters")),
        QStringLiteral("Facility Name must be at least 1 characters.  Please (re-)enter."),
        QStringLiteral("Invalid sequence of dates -- FY End preceeds FY Start."),
        QStringLiteral("Invalid Start Date, please correct")};
    checking_ = true;
    const bool passed = RunIdentityChecks(rules, fyStart_, fyEnd_);
    checking_ = false;
    // The report holds whole days.
    fyStart_ = std::floor(fyStart_);
    // A value with a time of day, say 45292.75, becomes 45292. The cut is also made after a failed
    // run, where it does not matter because both callers stop on false.
    fyEnd_ = std::floor(fyEnd_);
    return passed;
}

// Valid only after RunSaveChecks has passed: the dates come from fyStart_ and fyEnd_, which are
// zero until then, while the two date texts come straight from the boxes.
ReportIdentity frmCRFEditKey::EnteredIdentity() const {
    ReportIdentity identity;
    identity.providerNumber = txtProviderNum->text();
    identity.providerName = txtFacilityName->text();
    identity.fyStart = fyStart_;
    identity.fyEnd = fyEnd_;
    identity.fyStartText = txtFYStart->text();
    identity.fyEndText = txtFYEnd->text();
    return identity;
}

// A database error ends here as a message and false, so cmdSave_Click can enable the buttons again
// and the user can retry with the entries intact.
bool frmCRFEditKey::WriteIdentity() {
    try {
        WriteReportIdentity(EnteredIdentity());
    } catch (const DbError& error) {
        MsgBox(error.description(), vb::OKOnly | vb::Critical,
               QStringLiteral("Error: Provider Information Not Saved"));
        return false;
    }
    return true;
}

// After a save only the main window and the S-1 Part I windows stay, the latter showing
// the new identity.
void frmCRFEditKey::FinishSave() {
    // The title is built from the global variables, so this must follow the write that sets them.
    ShowReportInMainWindow();
    for (const QString& mode : {QStringLiteral("edit"), QStringLiteral("view")}) {
        if (auto* form =
                dynamic_cast<WorksheetForm*>(FindWorksheetForm(mode, QStringLiteral("S1p1"))))
            form->SetGrd();
    }
    // This window is left out of the closing because its exec() loop is still running; accept()
    // below ends it.
    CloseLoadedWindows(
        [this](const QWidget* window) { return window != this && !IsKeptOpenOnSave(window); });
    saved_ = true;
    accept();
}

bool frmCRFEditKey::CopyReportForSaveAs() {
    const QString target = ShowFileDialog(SaveAsRequest());
    // An empty path means that no file was chosen; the identity window stays open without a
    // message.
    if (target.isEmpty())
        return false;
    if (IsSameFile(target, gCRFPath)) {
        MsgBox(QStringLiteral(
                   "The file selected is the same one that is currently open, SaveAs aborted."),
               vb::OKOnly | vb::Critical, QStringLiteral("Selection Error"));
        return false;
    }
    if (IsReportOpenElsewhere(target)) {
        RefuseSaveAsOverOpenReport(target);
        return false;
    }
    // The windows kept open go on on the copy with what was typed in them.
    if (!SaveAllPendingGridRows())
        return false;
    // The new identity goes into the hidden copy before it takes the target's name: a failure
    // or a kill leaves the target as it was, never a copy with the source's identity.
    const IdentityVariables source;
    // The identity is captured by value before the copying starts. WriteReportIdentity works on
    // whatever gDB has open, so this must run while the copy is the open database.
    const auto writeIdentity = [identity = EnteredIdentity()] {
        try {
            WriteReportIdentity(identity);
        } catch (const DbError& error) {
            // The prefix lets the user tell a failed identity write from a failed file copy.
            throw DbError(QStringLiteral(
                              "The new provider information could not be written into the copy: ") +
                          error.description());
        }
        return true;
    };
    if (QString reason; !CopyOpenReportTo(target, &reason, writeIdentity)) {
        // Needed when the copy had already received the identity, because the write also changed
        // the global variables. After an earlier failure this merely puts back equal values.
        source.Restore();
        Beep();
        MsgBox(SaveAsFailureMessage(reason), vb::OKOnly | vb::Critical,
               QStringLiteral("Error: Save As Request Failed"));
        return false;
    }
    return true;
}

// Cancel is not touched. After a successful save the two buttons stay disabled, as the window is
// closing.
void frmCRFEditKey::SetButtonsEnabled(bool enabled) {
    cmdSave->setEnabled(enabled);
    cmdSaveAs->setEnabled(enabled);
}

void frmCRFEditKey::cmdSave_Click() {
    SetButtonsEnabled(false);
    // The order matters: WriteIdentity runs only when the checks return true, and FinishSave only
    // when the write succeeded.
    if (RunSaveChecks() && WriteIdentity())
        FinishSave();
    else
        SetButtonsEnabled(true);
}

void frmCRFEditKey::cmdSaveAs_Click() {
    SetButtonsEnabled(false);
    if (!RunSaveChecks() || !CopyReportForSaveAs()) {
        SetButtonsEnabled(true);
        return;
    }
    FinishSave();
}

void frmCRFEditKey::cmdCancel_Click() {
    // Esc and the title bar's close box reach the same override, so the Tag is set on those ways
    // out too.
    reject();
}

// However the window is left unsaved, the S Part I edit window learns that the identity
// stayed as it was.
void frmCRFEditKey::reject() {
    if (QWidget* editSp1 = FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("Sp1")))
        editSp1->setProperty("Tag", QStringLiteral("Cancel"));
    QDialog::reject();
}

bool ShowIdentityChangeWindow(QWidget* parent) {
    frmCRFEditKey window(parent);
    window.exec();
    return window.Saved();
}
