// Times the Edit Check Results window: a refresh over 500 findings of up to 300 characters,
// and Calculate end to end (the calculation, both edit-check runs and the window) on the
// edit-check benchmark's report. Run by hand (any display; offscreen will do):
// results_window_bench [repeats].

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "editchecks/error_table.h"
#include "editchecks/frm_view_error.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "tests/editchecks/bench_report.h"
#include "tests/support/bench_tables.h"
#include "tests/support/bench_timing.h"
#include "worksheets/worksheet_modules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times the action's runs; `done` says after each (untimed) whether it did its work.
void Report(const char* what, int repeats, const std::function<void()>& action,
            const std::function<bool()>& done) {
    std::vector<double> times;
    for (int run = 0; run < repeats; ++run) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        bench::Require(done(), QLatin1String(what));
    }
    std::sort(times.begin(), times.end());
    std::printf("%s, %d runs: fastest %.1f ms, median %.1f ms, slowest %.1f ms\n", what, repeats,
                times.front(), times[times.size() / 2], times.back());
}

// 500 findings, their messages 50 to 300 characters long, every tenth with line breaks.
void FillErrorTable() {
    Transaction rows(*gDB);
    ClearErrorTable();
    for (int i = 0; i < 500; ++i) {
        QString message = QStringLiteral("Worksheet A: Line %1 ").arg(i);
        message += QString(50 + (i * 37) % 251 - message.size(), u'm');
        if (i % 10 == 0)
            message.replace(20, 2, QStringLiteral("\r\n"));
        AddErrorRow(i % 7 == 0 ? kNonFatalErrorLevel : kPotentialErrorLevel,
                    QStringLiteral("%1A").arg(1000 + i), message);
    }
    rows.Commit();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir folder;
    bench::BuildReport(folder.filePath(QStringLiteral("BENCH.CRF")));
    gCRFFolder = folder.path();
    InstallWorksheetModules();
    // The consistency questions of the S-1 and S-2 calculations take their default answer.
    SetMessageBoxHandler(DefaultAnswer);
    frmMain main;
    InstallProgramCommands(main);

    CreateErrorTable();
    FillErrorTable();
    auto* results = new frmViewError;
    results->Form_Load();
    Report(
        "Refresh over 500 findings", repeats, [results] { results->Form_Load(); },
        [results] { return results->grd->Model().rowCount() == 500; });
    results->close();

    // Calculate ends with its findings in the table and the results window showing them.
    Report(
        "Calculate with both edit-check runs", repeats,
        [&main] { main.RunCommand(QStringLiteral("mnuReportCalculate")); },
        [] {
            const auto* shown =
                qobject_cast<frmViewError*>(FindLoadedWindow(QStringLiteral("frmViewError")));
            const int findings = bench::RowCount(QStringLiteral("Error"));
            return findings > 0 && shown && shown->isVisible() &&
                   shown->grd->Model().rowCount() == findings;
        });
    const int findings =
        gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Error")).toText().toInt();
    std::printf("  %d findings after Calculate\n", findings);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"frmViewError")
            delete window;
    TakeOpenReportDatabase().reset();
    return 0;
}
