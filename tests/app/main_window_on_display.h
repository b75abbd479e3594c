#pragma once
// The start of a main-window test on a real display with a report open: the main window wired
// as the program wires it (app/program_wiring.h), the program's real message boxes, shown and
// active as after opening the report.
// ResetMainWindowHooksAfterTest (main_window_test_reset.h) undoes it; the fixture below does
// both around a report of the test's own.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/test_report_identity.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/skip_group.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"
#include "worksheets/worksheet_modules.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// previousBoxes receives the message-box handler the test had.
inline std::unique_ptr<frmMain> ShowMainWindowOnReport(MessageBoxHandler& previousBoxes) {
    auto main = std::make_unique<frmMain>();
    InstallProgramCommands(*main);
    previousBoxes = SetMessageBoxHandler(ShowQtMessageBox);
    if (wintest::ShowAndActivate(main.get())) {
        main->ShowReportState();
        main->Form_Activate();
    }
    return main;
}

// A new report's S-2 asks at Calculate whether to empty lines 9 and 10 (line 8 is "N"):
// emptied here, Calculate asks nothing.
inline void LeaveS2Consistent() {
    gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum IN (?, ?)"),
                 {Currency::fromWhole(9), Currency::fromWhole(10)});
}

// S-1 Part I's edit window opened and active, line 1's CCN clicked: the next key typed there
// opens the identity change. False (with a test failure) when a step did not land.
inline bool ClickTheCcnInS1PartI() {
    constexpr int kCcnColumn = 2;
    WorksheetWindow* edit = wintest::OpenActiveWorksheetWindow("edit", "S1p1");
    return edit && wintest::XClickCell(edit->grd, RowOfLine(edit, QStringLiteral("1")), kCcnColumn);
}

// The fixture of such a test: a folder, the settings and the program's clock of the test's
// own, and the worksheets known. A test's SetUp calls this one's first, then makes its report
// in folder_ and its main window in main_ (ShowMainWindowOnReport, say). TearDown undoes the
// main window's hooks (when there is one), closes the report and forgets its path.
class MainWindowOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
    }
    // A new report at path, its S-2 left consistent, open in the main window shown and active.
    void ShowMainWindowOnNewReport(const QString& path) {
        ASSERT_TRUE(BuildNewReportFile(TestReportIdentity(path)));
        LeaveS2Consistent();
        main_ = ShowMainWindowOnReport(previousBoxes_);
        ASSERT_TRUE(main_->isActiveWindow());
    }
    void TearDown() override {
        if (main_)
            ResetMainWindowHooksAfterTest(main_, previousBoxes_);
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
    }

    QTemporaryDir folder_;
    TemporarySettings settings_;
    FixedClock clock_{QDate(2024, 3, 15), QTime(10, 30)};
    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
};

// The same, for tests that type through the X server (x_input.h): the main window on a new
// report, original_ (skipped where xdotool is missing).
class MainWindowOnNewReport : public MainWindowOnDisplay {
protected:
    void SetUp() override {
        if (!wintest::XInputAvailable())
            SKIP_GROUP("xdotool", "xdotool is not installed");
        ASSERT_NO_FATAL_FAILURE(MainWindowOnDisplay::SetUp());
        ASSERT_NO_FATAL_FAILURE(ShowMainWindowOnNewReport(original_));
    }

    const QString original_ = folder_.filePath(QStringLiteral("ONE.CRF"));
};
