#include "app/main_commands.h"

#include "app/frm_main.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/kept_results_window.h"
#include "platform/db/db_error.h"
#include "platform/file_dialogs.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/text_file.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "shell/pending_rows.h"
#include "shell/worksheet_forms.h"
#include "store/calc_driver.h"
#include "store/frm_header_lines.h"
#include "store/frm_print_select.h"
#include "store/frm_rebuild.h"
#include "store/missing_worksheet.h"
#include "store/whole_report_print.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QUrl>
#include <QWidget>

namespace {

EditCheckRunner& EditChecks() {
    static EditCheckRunner runner;
    return runner;
}

DocumentOpener& Opener() {
    static DocumentOpener opener = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return opener;
}

void SetMenuEnabled(frmMain& main, const QString& name, bool enabled) {
    if (QAction* action = main.Menu(name))
        action->setEnabled(enabled);
}

// A window of the program's own that is shown, not modally, once: a second request brings
// the one that is open forward.
template <typename Window> void ShowSingleWindow(const QString& name) {
    QWidget* window = FindLoadedWindow(name);
    if (!window)
        window = new Window(MainForm());
    window->show();
    window->raise();
    window->activateWindow();
}

QString FileInFolder(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

void OpenProgramDocument(const QString& fileName) {
    const QString path = FindProgramDocument(fileName);
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("The file \"%1\" was not found in %2 nor in its CRFs folder.")
                   .arg(fileName, QDir::toNativeSeparators(ProgramFolder())),
               vb::OKOnly | vb::Exclamation, QStringLiteral("File Not Found"));
        return;
    }
    if (!Opener()(path))
        MsgBox(QStringLiteral("No program could be started to open \"%1\".")
                   .arg(QDir::toNativeSeparators(path)),
               vb::OKOnly | vb::Exclamation, QStringLiteral("Unable to Open File"));
}

} // namespace

EditCheckRunner SetEditCheckRunner(EditCheckRunner runner) {
    // "Just run the edit checks" has something to run only once the checks are installed.
    if (frmMain* main = MainForm())
        main->SetCommand(QStringLiteral("mnuReportEditCheck"),
                         runner ? frmMain::Command(mnuReportEditCheck_Click) : frmMain::Command());
    return std::exchange(EditChecks(), std::move(runner));
}

DocumentOpener SetDocumentOpener(DocumentOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

QString FindProgramDocument(const QString& fileName) {
    const QString inProgramFolder = FileInFolder(ProgramFolder(), fileName);
    if (!inProgramFolder.isEmpty())
        return inProgramFolder;
    return FileInFolder(QDir(ProgramFolder()).filePath(QStringLiteral("CRFs")), fileName);
}

void mnuReportCalculate_Click() {
    frmMain* main = MainForm();
    if (!main || !IsReportOpen() || !SaveAllPendingGridRows())
        return;
    SetMenuEnabled(*main, QStringLiteral("mnuReportCalculate"), false);
    // The menu stays off until the checks below have passed, whatever fails on the way.
    SetMenuEnabled(*main, QStringLiteral("mnuReportSubmit"), false);
    bool mayFile = false;
    try {
        // The results window closes now; the first edit-check run below shows it again.
        const KeptResultsWindow closedResults;
        // A calculation that failed leaves the report half done: it may not be filed.
        // The checks run twice: the first run shows the results window afresh, the second
        // refreshes it, and the second's level decides whether the report may be filed.
        if (CalcAllWorksheets() && CalculateEditCheckRunner()) {
            CalculateEditCheckRunner()();
            mayFile = CalculateEditCheckRunner()() != kEditCheckNonFatal;
        }
    } catch (const std::exception& error) {
        MsgBox(QString::fromUtf8(error.what()), vb::OKOnly | vb::Critical);
    }
    SetMenuEnabled(*main, QStringLiteral("mnuReportSubmit"), mayFile);
    SetMenuEnabled(*main, QStringLiteral("mnuReportCalculate"), true);
}

void mnuReportEditCheck_Click() {
    if (EditChecks() && IsReportOpen() && SaveAllPendingGridRows())
        EditChecks()();
}

void mnuReportPrinterSetup_Click() {
    frmMain* main = MainForm();
    const bool welcomeVisible = main && main->fraWelcome->isVisible();
    if (main)
        main->fraWelcome->hide();
    ShowPrinterDialog();
    if (main)
        main->fraWelcome->setVisible(welcomeVisible);
}

void mnuReportPrintSelect_Click() {
    ShowSingleWindow<frmSelectivePrints>(QStringLiteral("frmSelectivePrints"));
}

void mnuReportPrint_Click() {
    if (!SaveAllPendingGridRows())
        return;
    try {
        // A worksheet missing from the print would go unnoticed among the pages.
        RequireCompleteWorksheets();
        PrintAllWorksheets(0);
    } catch (const EngineError& error) {
        MsgBox(FailureDescription(error), vb::OKOnly | vb::Critical);
    }
}

void mnuReportUtilitiesReBuild_Click() {
    if (!SaveAllPendingGridRows() || CloseAllWorksheetForms())
        return;
    frmMain* main = MainForm();
    ShowRebuildWindow(main);
    if (main)
        main->Form_Activate();
}

void mnuReportUtilitiesHQ_Click() {
    const QString app = QStringLiteral("Corvale"), section = QStringLiteral("Printing"),
                  key = QStringLiteral("PrintQuality");
    const bool wasOn = GetSetting(app, section, key, QStringLiteral("True")) == u"True";
    SaveSetting(app, section, key, wasOn ? QStringLiteral("False") : QStringLiteral("True"));
    // The caption names what the next click does.
    if (frmMain* main = MainForm())
        if (QAction* item = main->Menu(QStringLiteral("mnuReportUtilitiesHQ")))
            item->setText(wasOn ? QStringLiteral("Turn High Quality Printing On")
                                : QStringLiteral("Turn High Quality Printing Off"));
}

void mnuReportUtilitiesHeader_Click() {
    ShowSingleWindow<frmHeaderLines>(QStringLiteral("frmHeaderLines"));
}

void mnu1_Click() {
    OpenProgramDocument(QStringLiteral("BAD DEBT.XLSX"));
}

void mnuHelpContents_Click() {
    OpenProgramDocument(QStringLiteral("R7P244i.PDF"));
}

void InstallMainCommands(frmMain& main) {
    const std::pair<const char*, frmMain::Command> commands[] = {
        {"mnuReportCalculate", mnuReportCalculate_Click},
        {"mnuReportPrinterSetup", mnuReportPrinterSetup_Click},
        {"mnuReportPrintSelect", mnuReportPrintSelect_Click},
        {"mnuReportPrint", mnuReportPrint_Click},
        {"mnuReportUtilitiesReBuild", mnuReportUtilitiesReBuild_Click},
        {"mnuReportUtilitiesHQ", mnuReportUtilitiesHQ_Click},
        {"mnuReportUtilitiesHeader", mnuReportUtilitiesHeader_Click},
        {"mnu1", mnu1_Click},
        {"mnuHelpContents", mnuHelpContents_Click},
    };
    for (const auto& [name, command] : commands)
        main.SetCommand(QString::fromLatin1(name), command);
    EditChecks() = RunEditChecks;
    main.SetCommand(QStringLiteral("mnuReportEditCheck"), mnuReportEditCheck_Click);
    SetWorksheetFormsCloser(CloseAllWorksheetForms);
    // Exit and closing the main window end the program only once the row being edited
    // is saved.
    main.SetExitGuard(SaveAllPendingGridRows);
}
