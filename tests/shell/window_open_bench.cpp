// Times opening every worksheet view and edit window of the registry, one at a time, on the
// benchmark report (20 consolidated sites, 300 A lines, 99 A-1 lines, every table filled):
// each opening takes in the window's placement and first painting, and the window is closed
// before the next. It prints the median, fastest and slowest of the runs for each window.
// Run by hand (any display; offscreen will do): window_open_bench [repeats [item code]];
// with an item code, only that item's windows are opened.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_registry.h"
#include "tests/editchecks/bench_report.h"
#include "tests/support/bench_windows.h"
#include "worksheets/worksheet_modules.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir folder;
    bench::BuildReport(folder.filePath(QStringLiteral("BENCH.CRF")));
    gCRFFolder = folder.path();
    InstallWorksheetModules();
    SetMessageBoxHandler(DefaultAnswer);
    frmMain main;
    InstallProgramCommands(main);
    bench::StepTimes times;
    for (int run = 1; run <= repeats; ++run) {
        for (const WorksheetItem& item : WorksheetItemTable()) {
            if (!only.isEmpty() && item.code != only)
                continue;
            // The site reports' pattern stands for the first site's report.
            const QString code = item.code == u"S1p2r" ? QStringLiteral("S1p2r01") : item.code;
            for (const char* mode : {"view", "edit"}) {
                const QString window =
                    QLatin1String(mode) == u"view" ? item.viewWindow : item.editWindow;
                if (window.isEmpty())
                    continue;
                bench::TimeOpen(times, QStringLiteral("open %1 %2").arg(QLatin1String(mode), code),
                                QLatin1String(mode), code);
                bench::DeleteWindowsBut(main);
            }
        }
    }
    times.Print();
    TakeOpenReportDatabase().reset();
    return 0;
}
