#pragma once
// The main window wired as the program wires it (app/program_wiring.h) over worksheet A's
// family, for window tests of the main commands and the Edit Check Results window on a real
// display, and the reset of what that wiring installs.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "shell/app_state.h"
#include "tests/app/main_window_test_reset.h"
#include "worksheets/a/family_a.h"

#include <memory>

// Not shown yet: a test installs its own hooks first.
inline std::unique_ptr<frmMain> MakeMainWindowWithResultsWindow() {
    InstallWorksheetFamilyA();
    auto main = std::make_unique<frmMain>();
    InstallProgramCommands(*main);
    main->SetSiteReportSource([] { return QList<SiteReportEntry>(); });
    return main;
}

// The wiring's hooks and the test's back to none, the windows closed; Debug off.
inline void CloseMainWindowWithResultsWindow(std::unique_ptr<frmMain>& main) {
    ResetProgramWiringAfterTest(main);
    gDebug = false;
}
