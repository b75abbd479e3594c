// The soak: a seeded random walk through the program's commands, windows and typing on a
// real display (tests/app/soak_driver.h). The test command plays a short run;
// scripts/soak.sh plays a longer one (CORVALE_SOAK_STEPS, CORVALE_SOAK_SEED). A failing
// run prints its seed and every step played, and the same seed plays them again.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "store/report_file.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/app/soak_driver.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/skip_group.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_input.h"
#include "worksheets/worksheet_modules.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int FromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

TEST(Soak, SeededRandomWalkKeepsEveryEntryInItsFile) {
    // Its bursts press keys through the X server.
    if (!wintest::XInputAvailable())
        SKIP_GROUP("xdotool", "xdotool is not installed");
    const int steps = FromEnvironment("CORVALE_SOAK_STEPS", 150);
    const auto seed = static_cast<std::uint32_t>(FromEnvironment("CORVALE_SOAK_SEED", 224));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TemporarySettings settings;
    FixedClock clock{QDate(2024, 3, 15), QTime(10, 30)};
    InstallWorksheetModules();
    const QString first = folder.filePath(QStringLiteral("ONE.CRF"));
    ASSERT_TRUE(BuildNewReportFile(TestReportIdentity(first)));
    auto main = std::make_unique<frmMain>();
    InstallProgramCommands(*main);
    const MessageBoxHandler previousBoxes = SetMessageBoxHandler(ShowQtMessageBox);
    ASSERT_TRUE(wintest::ShowAndActivate(main.get()));
    main->ShowReportState();
    main->Form_Activate();

    const soak::RunResult result = soak::PlaySoak(*main, folder.path(), first, steps, seed);
    EXPECT_TRUE(result.passed) << result.failure.toStdString() << "\nseed " << seed << ", " << steps
                               << " steps; replay: scripts/soak.sh " << steps << ' ' << seed << "\n"
                               << result.steps.join(u'\n').toStdString();

    ResetMainWindowHooksAfterTest(main, previousBoxes);
    TakeOpenReportDatabase().reset();
    ReleaseReportLock();
    gCRFPath.clear();
}

} // namespace
