// Times Report File > Calculate Entire CRF as the menu runs it, with the main window and the
// Edit Check Results window shown: the calculation, both edit-check runs, the results window
// each run shows or refreshes, and the painting left after the command. Each part is printed
// as the median time of its runs beside the statements one run takes, for reports of growing
// size (the edit-check benchmark's report). Every timed run is checked afterwards (the
// calculation completed, findings stored and shown, the level and the build menu set); a run
// that did nothing ends the benchmark with a failure.
// Run by hand on any platform (offscreen, or xcb under Xvfb):
// menu_calculate_bench [runs [sites A-lines A-1-rows]]: 5 runs by default; a size given is
// measured alone (for a profiler).

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/error_table.h"
#include "editchecks/frm_view_error.h"
#include "platform/db/statement_count.h"
#include "platform/grid/data_control.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/edit_check_hooks.h"
#include "shell/loaded_windows.h"
#include "shell/progress_line.h"
#include "tests/editchecks/bench_report.h"
#include "tests/support/bench_timing.h"
#include "tests/support/bench_windows.h"
#include "worksheets/worksheet_modules.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// The parts of one command, in the order printed.
const char* const kParts[] = {"command",       "calculation",      "checks 1 (rules)",
                              "results shown", "checks 2 (rules)", "results refreshed",
                              "painting after"};

struct Cost {
    double ms = 0;
    uint64_t statements = 0;
};

[[noreturn]] void Fail(const QString& what) {
    std::fprintf(stderr, "menu_calculate_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Measures the part `step` under its name: time and statements.
Cost Measure(const std::function<void()>& step) {
    const uint64_t before = StatementsRun();
    const double ms = bench::Milliseconds(step);
    return {ms, StatementsRun() - before};
}

int StoredFindings() {
    return gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Error WHERE LENGTH(Level) >= 2"))
        .toText()
        .toInt();
}

frmViewError* ResultsWindow() {
    return qobject_cast<frmViewError*>(FindLoadedWindow(QStringLiteral("frmViewError")));
}

// The results window is shown with a row for every stored finding.
void CheckResultsShown(const char* part) {
    frmViewError* window = ResultsWindow();
    if (!window || !window->isVisible())
        Fail(QStringLiteral("%1: no results window shown").arg(QLatin1String(part)));
    const int stored =
        gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Error")).toText().toInt();
    if (stored == 0 || window->dat->RecordCount() != stored)
        Fail(QStringLiteral("%1: the window shows %2 rows of %3 stored")
                 .arg(QLatin1String(part))
                 .arg(window->dat->RecordCount())
                 .arg(stored));
}

// The hooks of the command wrapped, so that each part is timed where it runs.
class CommandParts {
public:
    explicit CommandParts(frmMain& main) : main_(main) {
        const ProgressLineHooks shown = SetProgressLineHooks({});
        SetProgressLineHooks({[this, shown](const QString& text) {
                                  lastProgress_ = text;
                                  shown.show(text);
                              },
                              shown.hide});
        const EditCheckResultsHandler results = SetEditCheckResultsHandler({});
        SetEditCheckResultsHandler([this, results] {
            const bool refresh = runs_ == 2;
            windowCost_[refresh] = Measure(results);
            CheckResultsShown(refresh ? "results refreshed" : "results shown");
        });
        const EditCheckRunner runner = CalculateEditCheckRunner();
        SetCalculateEditCheckRunner([this, runner] {
            if (runs_ == 0)
                calculated_ = lastProgress_ == u" Calculations completed.";
            ++runs_;
            int level = 0;
            runCost_[runs_ == 2] = Measure([&] { level = runner(); });
            if (level != kEditCheckPotential && level != kEditCheckNonFatal)
                Fail(QStringLiteral("edit-check run %1 set level %2").arg(runs_).arg(level));
            if (StoredFindings() == 0)
                Fail(QStringLiteral("edit-check run %1 stored no findings").arg(runs_));
            level_ = level;
            return level;
        });
    }

    // One run of the command, its parts added to times.
    void Run(std::map<QString, std::vector<Cost>>& costs) {
        runs_ = 0;
        calculated_ = false;
        const Cost command =
            Measure([this] { main_.RunCommand(QStringLiteral("mnuReportCalculate")); });
        const Cost painting = Measure([] { QCoreApplication::processEvents(); });
        if (!calculated_ || runs_ != 2)
            Fail(QStringLiteral("the calculation did not complete, or the checks ran %1 times")
                     .arg(runs_));
        const bool mayFile = level_ != kEditCheckNonFatal;
        const QAction* build = main_.Menu(QStringLiteral("mnuReportSubmit"));
        if (!build || build->isEnabled() != mayFile)
            Fail(QStringLiteral("the build menu does not follow level %1").arg(level_));
        CheckResultsShown("command");
        const Cost rules1{runCost_[0].ms - windowCost_[0].ms,
                          runCost_[0].statements - windowCost_[0].statements};
        const Cost rules2{runCost_[1].ms - windowCost_[1].ms,
                          runCost_[1].statements - windowCost_[1].statements};
        const Cost calculation{command.ms - runCost_[0].ms - runCost_[1].ms,
                               command.statements - runCost_[0].statements -
                                   runCost_[1].statements};
        const Cost whole{command.ms + painting.ms, command.statements + painting.statements};
        const Cost parts[] = {whole,  calculation,    rules1,  windowCost_[0],
                              rules2, windowCost_[1], painting};
        for (size_t i = 0; i < std::size(parts); ++i)
            costs[QLatin1String(kParts[i])].push_back(parts[i]);
    }

private:
    frmMain& main_;
    QString lastProgress_;
    bool calculated_ = false;
    int runs_ = 0;
    int level_ = 0;
    Cost runCost_[2];
    Cost windowCost_[2];
};

void PrintCosts(std::map<QString, std::vector<Cost>>& costs) {
    for (const char* part : kParts) {
        std::vector<Cost>& runs = costs[QLatin1String(part)];
        std::sort(runs.begin(), runs.end(),
                  [](const Cost& a, const Cost& b) { return a.ms < b.ms; });
        std::printf("  %-20s %8.1f ms %8llu stmts\n", part, runs[runs.size() / 2].ms,
                    static_cast<unsigned long long>(runs.back().statements));
    }
    std::fflush(stdout);
}

void MeasureSize(frmMain& main, CommandParts& command, const bench::ReportSize& size, int runs,
                 const QString& folder) {
    bench::BuildReport(
        folder +
            QStringLiteral("/SIZE%1-%2-%3.CRF").arg(size.sites).arg(size.linesA).arg(size.rowsA1),
        size);
    // The main window as the user sees it after Open: the report's path, the logo and the
    // help text that scrolled in.
    main.ShowReportState();
    main.lblHelp->show();
    main.Form_Activate();
    // The results window is open before the command, as after an earlier Calculate.
    std::map<QString, std::vector<Cost>> warmUp;
    command.Run(warmUp);
    std::map<QString, std::vector<Cost>> costs;
    for (int run = 0; run < runs; ++run)
        command.Run(costs);
    std::printf("%d sites, %d A lines, %d A-1 rows (%d findings)\n", size.sites,
                bench::RowCount(QStringLiteral("A")), bench::RowCount(QStringLiteral("A1")) - 1,
                StoredFindings());
    PrintCosts(costs);
    bench::DeleteWindowsBut(main);
    TakeOpenReportDatabase().reset();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    InstallQtHandlers();
    InstallWorksheetModules();
    // The consistency questions of the S-1 and S-2 calculations take their default answer.
    SetMessageBoxHandler(DefaultAnswer);
    QTemporaryDir folder;
    gCRFFolder = folder.path();
    frmMain main;
    InstallProgramCommands(main);
    // Shown as start-up shows it: the welcome look, at the size that look takes.
    main.ShowWelcomeState();
    main.show();
    CommandParts command(main);
    std::printf("Calculate Entire CRF from the menu on %s, median of %d runs\n",
                qPrintable(QGuiApplication::platformName()), runs);
    std::vector<bench::ReportSize> sizes;
    if (argc > 4) {
        sizes.push_back({atoi(argv[2]), atoi(argv[3]), atoi(argv[4])});
    } else {
        // A as its new table has it, and with every sub-line its form allows.
        for (int linesA : {0, bench::kAsManyAsTheFormAllows})
            for (int sites : {0, 20, 30, 48, kMaxSites})
                sizes.push_back({sites, linesA, bench::kAsManyAsTheFormAllows});
    }
    for (const bench::ReportSize& size : sizes)
        MeasureSize(main, command, size, runs, folder.path());
    return 0;
}
