/*
 * Runs the report file commands as free functions that find the main window through MainForm() and
 * share the open report's path and title through globals such as gCRFPath. Each first saves the
 * grid rows still being edited and stops if that fails. Where New, Open and Close close the
 * worksheet forms, a true from CloseAllWorksheetForms calls the rest off. Open and Close do the
 * file work under a LongActionGuard, then turn its outcome into message boxes and the report or
 * welcome state.
 */
#include "app/report_file_commands.h"

#include "app/frm_main.h"
#include "app/main_window_keyboard.h"
#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/long_action.h"
#include "shell/pending_rows.h"
#include "shell/worksheet_forms.h"
#include "store/frm_create_new_crf.h"
#include "store/report_file.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// One box: what opening mended, then the amounts wider than their fields.
void ShowOpeningNotes(const OpenOutcome& outcome) {
    QString text = outcome.mended;
    if (!outcome.wider.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + outcome.wider;
    if (text.isEmpty())
        return;
    // With both notes present the box is titled for the mending, and the amounts follow after a
    // blank line.
    MsgBox(text, vb::OKOnly | vb::Information,
           outcome.mended.isEmpty() ? QStringLiteral("Amounts Wider Than Their Fields")
                                    : QStringLiteral("Report File Mended"));
}

// Removable media are not remembered as the start folder of the file dialogs.
bool IsOnRemovableMedia(const QString& folder) {
    // The slash added to the mount point keeps a drive at /media/usb from matching a folder such
    // as /media/usb2.
    for (const QString& mountPoint : GetRemovableDrives())
        if (folder == mountPoint || folder.startsWith(mountPoint + u'/'))
            return true;
    return false;
}

// Caption and label come from the globals, so these must name the new file before the call.
void ShowOpenedReport(frmMain& main) {
    main.setWindowTitle(frmMain::ReportCaption(gCRFTitle));
    main.lblCRFName->setText(gCRFPath);
    DisableBuildMenu();
}

// Must run before ReturnToWelcome: the text quotes the window's caption, which that step replaces.
// The three values go in with one arg call, so a "%2" inside a file name is not taken for a place
// to fill.
void RefuseWrongForm(frmMain& main, const OpenOutcome& outcome) {
    Beep();
    MsgBox(
        QStringLiteral("You are presently running %1.  This program is for use only in producing "
                       "HCFA 224 Cost Reports.  You have just attempted to open a CRF file (%2) "
                       "containing data for a HCFA %3 Cost Report.  Your request is being "
                       "aborted.  Select OK to proceed.")
            .arg(main.windowTitle(), gCRFTitle, outcome.formNum),
        vb::OKOnly | vb::Critical, QStringLiteral("Error: Attempting to Open Invalid CRF file"));
}

// OpenElsewhere and Unlockable bring a description that is the whole message; the other results
// wrap it in a sentence naming the file. The Damaged text already holds RefusedFileSentence ahead
// of its backup advice, which is why the addition at the end leaves that result out.
void ReportUnopenedFile(const QString& file, const OpenOutcome& outcome) {
    QString text;
    if (outcome.result == OpenResult::Damaged)
        text = QStringLiteral("The file %1 is damaged and cannot be opened (SQLite's check found: "
                              "%2).\n\n%3 Open a backup copy of the report instead.")
                   .arg(file, outcome.description, RefusedFileSentence(outcome));
    else if (outcome.result == OpenResult::ReadOnly)
        text = QStringLiteral("The Cost Report File %1 cannot be opened for changes.\n\n%2")
                   .arg(file, outcome.description);
    else if (outcome.result == OpenResult::OpenElsewhere ||
             outcome.result == OpenResult::Unlockable)
        text = outcome.description;
    else
        text = QStringLiteral("The file %1 could not be opened as a Cost Report File.\n\n%2")
                   .arg(file, outcome.description);
    // Opening changes a file in one transaction: whatever failed, it is as it was, but for a
    // change cut off in it that was rolled back first.
    if (const QString sentence = RefusedFileSentence(outcome);
        outcome.result != OpenResult::Damaged && !sentence.isEmpty())
        text += QStringLiteral("\n\n") + sentence;
    MsgBox(text, vb::OKOnly | vb::Critical, QStringLiteral("Error: Unable to Open CRF file"));
}

// With no report file open nothing may be filed: the next report must be calculated first.
void ReturnToWelcome(frmMain& main) {
    DisableBuildMenu();
    main.setWindowTitle(frmMain::ClosedCaption());
    main.lblCRFName->setText(QString());
    main.ShowWelcomeState();
}

} // namespace

void mnuReportNew_Click() {
    frmMain* main = MainForm();
    if (!SaveAllPendingGridRows() || CloseAllWorksheetForms())
        return;
    DisableBuildMenu();
    // The Close command saves the rows and closes the forms again; both were done just above, so
    // it can go straight on to the file.
    if (!gCRFPath.isEmpty())
        mnuReportClose_Click();
    ShowNewReportDialog(main);
    if (main) {
        main->Form_Activate();
        GiveMainWindowTheKeyboard(*main);
    }
}

void mnuReportOpen_Click() {
    frmMain& main = *MainForm();
    // The order matters: rows are saved while their forms still exist, and a failed save leaves
    // the forms open.
    if (!SaveAllPendingGridRows() || (IsReportOpen() && CloseAllWorksheetForms()))
        return;
    main.fraWelcome->hide();
    const QString path = ShowFileDialog(ReportFileDialogRequest(
        FileDialogRequest::Kind::Open, QStringLiteral("Open An Existing CRF"),
        cdl::FileMustExist | cdl::HideReadOnly));
    // An empty path means the dialog was cancelled. The welcome frame was hidden before the
    // dialog, so the state that fits has to be set again; worksheet forms closed above stay
    // closed.
    if (path.isEmpty()) {
        if (IsReportOpen())
            main.ShowReportState();
        else
            main.ShowWelcomeState();
        GiveMainWindowTheKeyboard(main);
        return;
    }
    {
        HourglassCursor hourglass;
        DoEvents();
        // Comes before the steps below, which take the folder, the caption and the file to open
        // from the globals rather than from path.
        SetReportPath(path);
        // Saved before the open is tried, so the folder is remembered even when the file is then
        // refused.
        if (!IsOnRemovableMedia(gCRFFolder))
            SaveSetting(QStringLiteral("Corvale 224"), QStringLiteral("Startup"),
                        QStringLiteral("CRFLoc"), gCRFFolder);
        ShowOpenedReport(main);
        // The lambda limits the guard to the open itself: it is gone before the switch, so no
        // message box below is shown with the long action still running.
        const OpenOutcome outcome = [] {
            const LongActionGuard opening;
            return OpenReportAtCurrentPath();
        }();
        switch (outcome.result) {
        case OpenResult::Opened:
            main.ShowReportState();
            main.StartHelpScroller();
            ShowOpeningNotes(outcome);
            break;
        case OpenResult::WrongForm:
            RefuseWrongForm(main, outcome);
            ReturnToWelcome(main);
            break;
        case OpenResult::Damaged:
        case OpenResult::Unreadable:
        case OpenResult::ReadOnly:
        case OpenResult::OpenElsewhere:
        case OpenResult::Unlockable:
        case OpenResult::Failed:
        case OpenResult::ChangeNotUndone:
            ReportUnopenedFile(QFileInfo(path).fileName(), outcome);
            ReturnToWelcome(main);
            break;
        }
    }
    // Runs after the block above, so the hourglass object is already destroyed, and for a refused
    // file as well as an opened one.
    main.Form_Activate();
    GiveMainWindowTheKeyboard(main);
}

void mnuReportClose_Click() {
    frmMain& main = *MainForm();
    if (!SaveAllPendingGridRows())
        return;
    HourglassCursor hourglass;
    // DoEvents below handles waiting events in the middle of the close; a disabled window takes no
    // clicks or keys that could start another command then.
    main.setEnabled(false);
    DoEvents();
    if (!CloseAllWorksheetForms()) {
        DoEvents();
        // The progress text is painted with repaint because the close holds up the event loop, and
        // a normal update would wait for it.
        const CloseOutcome closed = [&main] {
            const LongActionGuard closing;
            return CloseAndCompactReport([&main](const QString& text) {
                main.txtCalcMsg->setText(text);
                main.txtCalcMsg->show();
                main.txtCalcMsg->repaint();
                DoEvents();
            });
        }();
        // Shown before ReturnToWelcome, which empties the label the file name is read from. The
        // report is closed in this case too, so the steps to the welcome state follow either way.
        if (closed.result == CloseResult::NotCompacted)
            MsgBox(QStringLiteral("The report file %1 was closed but not compacted: %2\n\nThe "
                                  "file is as it was before the close.")
                       .arg(main.lblCRFName->text(), closed.description),
                   vb::OKOnly | vb::Exclamation, QStringLiteral("Warning: CRF Not Compacted"));
        DoEvents();
        main.StopHelpScroller();
        main.txtCalcMsg->hide();
        ReturnToWelcome(main);
        main.Form_Activate();
    }
    // Also reached when the worksheet forms did not all close. It has to come before the keyboard
    // step, which does nothing for a disabled window.
    main.setEnabled(true);
    GiveMainWindowTheKeyboard(main);
}

// Every window goes on on the copy (platform/db/open_report.h): the rows being edited are
// saved first, so that what was typed is in both files, and what is typed next lands in the
// copy. A failed copy leaves them on the original.
void mnuReportSaveAs_Click() {
    frmMain& main = *MainForm();
    if (!SaveAllPendingGridRows())
        return;
    // Remembered because Save As can run with or without the welcome frame showing; it is put back
    // as it was after a cancel, a refusal or a copy.
    const bool welcomeVisible = main.fraWelcome->isVisible();
    main.fraWelcome->hide();
    const QString target = ShowFileDialog(ReportFileDialogRequest(
        FileDialogRequest::Kind::Save, QStringLiteral("Save Cost Report File As ..."),
        cdl::PathMustExist | cdl::OverwritePrompt));
    if (!target.isEmpty()) {
        // Both refusals are decided before CopyOpenReportTo is called, so neither the open report
        // nor one in use elsewhere is written over.
        if (IsSameFile(target, gCRFPath)) {
            MsgBox(QStringLiteral("The file selected is the same one that is currently open, "
                                  "SaveAs aborted."),
                   vb::OKOnly | vb::Exclamation, QStringLiteral("Error: Save As Request Failed"));
        } else if (IsReportOpenElsewhere(target)) {
            RefuseSaveAsOverOpenReport(target);
        } else if (QString reason; !CopyOpenReportTo(target, &reason)) {
            Beep();
            MsgBox(SaveAsFailureMessage(reason), vb::OKOnly | vb::Critical,
                   QStringLiteral("Error: Save As Request Failed"));
        } else {
            // Needed only after a successful copy, as the caption and label must now name the
            // copy.
            ShowOpenedReport(main);
        }
    }
    main.fraWelcome->setVisible(welcomeVisible);
    main.Form_Activate();
}

// The names are the keys the main window knows the commands by; the functions take no arguments,
// so they carry no reference to main.
void InstallReportFileCommands(frmMain& main) {
    main.SetCommand(QStringLiteral("mnuReportNew"), mnuReportNew_Click);
    main.SetCommand(QStringLiteral("mnuReportOpen"), mnuReportOpen_Click);
    main.SetCommand(QStringLiteral("mnuReportClose"), mnuReportClose_Click);
    main.SetCommand(QStringLiteral("mnuReportSaveAs"), mnuReportSaveAs_Click);
}
