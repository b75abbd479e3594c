/*
 * Connects the menu commands, the Build ECR opener and the end-of-build handoff to the signing and
 * copy windows.
 */
#include "filing/filing_commands.h"

#include "editchecks/frm_view_error.h"
#include "filing/certification.h"
#include "filing/ecr_build.h"
#include "filing/frm_copy2floppy.h"
#include "filing/frm_es_cert.h"
#include "platform/engine_error.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/main_window_link.h"
#include "shell/worksheet_forms.h"

void mnuReportManually_Click() {
    if (!IsReportOpen())
        return;
    try {
        // Must succeed before the build, so that no ECR is built by hand signing while an
        // electronic signature remains.
        EraseElectronicSignature();
    } catch (const EngineError& error) {
        MsgBox(error.description(), vb::OKOnly | vb::Critical);
        return;
    }
    BuildECR();
}

void mnuReportElectronically_Click() {
    // The report test comes first, so no window is closed without an open report; true from
    // CloseAllWorksheetForms means the user declined.
    if (!IsReportOpen() || CloseAllWorksheetForms())
        return;
    ShowCertificationWindow();
}

void InstallFilingCommands(MainWindowLink& main) {
    main.SetCommand(QStringLiteral("mnuReportManually"), mnuReportManually_Click);
    main.SetCommand(QStringLiteral("mnuReportElectronically"), mnuReportElectronically_Click);
    SetCertificationOpener(ShowCertificationWindow);
    SetEcrFilesHandoff(ShowCopyWindow);
}
