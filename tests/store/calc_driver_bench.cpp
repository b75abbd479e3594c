// Times the life of a report file as the user meets it: create a new one, calculate it,
// close it (repair and compaction), open it again (with the upgrade) and calculate it once
// more. Run by hand: calc_driver_bench [repeats].

#include "platform/clock.h"
#include "shell/app_state.h"
#include "store/calc_driver.h"
#include "store/new_report.h"
#include "store/report_file.h"
#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Runs one step and returns its wall time in milliseconds. The step's verdict goes into ok, which
// stays false once a step has failed.
double Milliseconds(const std::function<bool()>& step, bool& ok) {
    QElapsedTimer timer;
    timer.start();
    // The step stands before ok, so it still runs and is timed after an earlier failure; the other
    // order would skip it.
    ok = step() && ok;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // No argument gives 5 runs. Text that is not a number reads as 0 and is raised to 1, as is a
    // negative count.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    InstallWorksheetModules();
    QTemporaryDir folder;
    bool ok = true;
    std::printf("%-6s %10s %10s %10s %10s %10s\n", "run", "create", "calculate", "close", "open",
                "calculate");
    for (int run = 1; run <= repeats; ++run) {
        // Each run has its own name, BENCH1.CRF, then BENCH2.CRF, so no run creates its report
        // over an earlier one.
        const QString path = folder.filePath(QStringLiteral("BENCH%1.CRF").arg(run));
        const NewReportIdentity identity{path,
                                         QStringLiteral("224"),
                                         DateValueOf(2023, 1, 1),
                                         DateValueOf(2023, 12, 31),
                                         QStringLiteral("14-1850"),
                                         QStringLiteral("Prairie Health Center")};
        const double create = Milliseconds([&] { return BuildNewReportFile(identity); }, ok);
        const double calculate = Milliseconds(CalcAllWorksheets, ok);
        const double close = Milliseconds(
            [] { return CloseAndCompactReport().result == CloseResult::Compacted; }, ok);
        // The opening takes no path argument and works on the path set here, outside the timed
        // step.
        SetReportPath(path);
        const double open =
            Milliseconds([] { return OpenReportAtCurrentPath().result == OpenResult::Opened; }, ok);
        const double recalculate = Milliseconds(CalcAllWorksheets, ok);
        // Untimed: closes the reopened report before the next run creates another.
        CloseAndCompactReport();
        std::printf("%-6d %8.1fms %8.1fms %8.1fms %8.1fms %8.1fms\n", run, create, calculate, close,
                    open, recalculate);
    }
    if (!ok)
        std::printf("a step failed\n");
    return ok ? 0 : 1;
}
