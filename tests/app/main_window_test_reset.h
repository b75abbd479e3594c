#pragma once
// The end of a main-window test on a real display: the hooks the main window, its commands
// (the program's wiring, app/program_wiring.h, the filing's among them) and the test installed
// go back to none, the worksheet windows and the main window close. The report file stays
// open for the test to close.

#include "app/frm_main.h"
#include "app/main_commands.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/frm_view_error.h"
#include "filing/build_windows.h"
#include "filing/ecr_build.h"
#include "platform/msgbox.h"
#include "shell/edit_check_hooks.h"
#include "shell/long_action.h"
#include "shell/message_log.h"
#include "shell/progress_line.h"
#include "store/calc_driver.h"
#include "tests/shell/worksheet_windows_cleanup.h"

#include <memory>
#include <utility>

// For a test that kept the message boxes it had.
inline void ResetProgramWiringAfterTest(std::unique_ptr<frmMain>& main) {
    SetCalculationStepHook({});
    CloseWorksheetWindowsAfterTest(main);
    SetProgressLineHooks({});
    SetLongActionHandler({});
    SetEditCheckResultsHandler({});
    SetEditCheckRunner({});
    SetCalculateEditCheckRunner({});
    SetWorksheetFormsCloser({});
    SetCertificationOpener({});
    SetEcrFilesHandoff({});
    SetEcrBuildWindowsHandler({});
    SetMessagesWindowHooks({});
}

// For a test that replaced them: they go back to the handler it had.
inline void ResetMainWindowHooksAfterTest(std::unique_ptr<frmMain>& main,
                                          MessageBoxHandler previousBoxes) {
    SetMessageBoxHandler(std::move(previousBoxes));
    ResetProgramWiringAfterTest(main);
}
