#pragma once
// The main window wired as the program wires it for worksheet A's windows, the main
// commands and the Edit Check Results window, for window tests on a real display, and the
// reset of what those windows install.

#include "app/frm_main.h"
#include "app/main_commands.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/frm_view_error.h"
#include "shell/app_state.h"
#include "shell/worksheet_forms.h"
#include "worksheets/a/family_a.h"
#include "worksheets/a/family_a_windows.h"

#include <memory>

// Not shown yet: a test installs its own hooks first.
inline std::unique_ptr<frmMain> MakeMainWindowWithResultsWindow() {
    InstallWorksheetFamilyA();
    auto main = std::make_unique<frmMain>();
    main->SetSiteReportSource([] { return QList<SiteReportEntry>(); });
    InstallWorksheetFramework(*main);
    InstallWorksheetWindowsA();
    InstallMainCommands(*main);
    InstallEditCheckResultsWindow(*main);
    return main;
}

// The edit-check runners, the results handler and the Build ECR opener back to none; Debug off.
inline void ResetEditCheckWindowHooks() {
    SetCertificationOpener({});
    SetEditCheckResultsHandler({});
    SetEditCheckRunner({});
    SetCalculateEditCheckRunner({});
    gDebug = false;
}
