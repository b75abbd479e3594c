#pragma once
// The start of a main-window test on a real display with a report open: the main window with
// its hooks, the report file's commands, the worksheet windows and the main commands, the
// program's real message boxes, shown and active as after opening the report.
// ResetMainWindowHooksAfterTest (main_window_test_reset.h) undoes it.

#include "app/frm_main.h"
#include "app/main_commands.h"
#include "app/main_window_hooks.h"
#include "app/report_file_commands.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "tests/support/window_test_helper.h"
#include "worksheets/worksheet_windows.h"

#include <memory>

// previousBoxes receives the message-box handler the test had.
inline std::unique_ptr<frmMain> ShowMainWindowOnReport(MessageBoxHandler& previousBoxes) {
    auto main = std::make_unique<frmMain>();
    InstallMainWindowHooks(*main);
    InstallReportFileCommands(*main);
    InstallWorksheetWindows(*main);
    InstallMainCommands(*main);
    previousBoxes = SetMessageBoxHandler(ShowQtMessageBox);
    if (wintest::ShowAndActivate(main.get())) {
        main->ShowReportState();
        main->Form_Activate();
    }
    return main;
}
