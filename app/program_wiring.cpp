/*
 * Runs each installer once, in a fixed order, when the program starts its windows; all but the
 * last are handed the same main window to hang their commands on.
 */
#include "app/program_wiring.h"

#include "app/frm_batch_msgs.h"
#include "app/frm_main.h"
#include "app/main_commands.h"
#include "app/main_window_hooks.h"
#include "app/report_file_commands.h"
#include "editchecks/frm_view_error.h"
#include "filing/filing_commands.h"
#include "worksheets/worksheet_windows.h"

void InstallProgramCommands(frmMain& main) {
    InstallMainWindowHooks(main);
    InstallReportFileCommands(main);
    InstallWorksheetWindows(main);
    InstallMainCommands(main);
    InstallEditCheckResultsWindow(main);
    InstallFilingCommands(main);
    InstallMessagesWindow();
}
