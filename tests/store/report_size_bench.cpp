// Times the whole-report actions on reports of growing size, one size varied at a time (the
// others at 20 consolidated sites, every line worksheet A's form allows and 99 A-1 rows), so
// that growth is seen rather than guessed: Calculate Entire CRF and the edit-check run, each as the
// median of its runs beside the statements one run takes. Run by hand:
// report_size_bench [repeats [sites A-lines A-1-rows]]: 5 repeats by default; a size given
// is measured alone (for a profiler).

#include "editchecks/edit_check_run.h"
#include "platform/db/statement_count.h"
#include "platform/msgbox.h"
#include "store/calc_driver.h"
#include "tests/editchecks/bench_report.h"
#include "tests/support/bench_tables.h"
#include "tests/support/bench_timing.h"
#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Measure {
    double medianMs = 0;
    uint64_t statements = 0; // of one run
};

// `done`, untimed after each run, says whether the action did its work.
Measure Time(int repeats, const std::function<void()>& action, const std::function<bool()>& done,
             const QString& name) {
    std::vector<double> times;
    Measure measure;
    for (int run = 0; run < repeats; ++run) {
        const uint64_t before = StatementsRun();
        QElapsedTimer timer;
        timer.start();
        action();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        measure.statements = StatementsRun() - before;
        bench::Require(done(), name);
    }
    std::sort(times.begin(), times.end());
    measure.medianMs = times[times.size() / 2];
    return measure;
}

int CountLines(const QString& table, int below) {
    return gDB
        ->QueryValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LineNum < ?")
                         .arg(Database::QuoteIdentifier(table)),
                     {Currency::fromWhole(below)})
        .toText()
        .toInt();
}

void MeasureSize(const bench::ReportSize& size, int repeats, const QString& folder) {
    bench::BuildReport(
        folder +
            QStringLiteral("/SIZE%1-%2-%3.CRF").arg(size.sites).arg(size.linesA).arg(size.rowsA1),
        size);
    const QString at = QStringLiteral(" at %1 sites, %2 A lines, %3 A-1 rows")
                           .arg(size.sites)
                           .arg(CountLines(QStringLiteral("A"), 1000))
                           .arg(CountLines(QStringLiteral("A1"), 100));
    bool calculated = false;
    const Measure calculate = Time(
        repeats, [&calculated] { calculated = CalcAllWorksheets(); },
        [&calculated] { return calculated; }, QStringLiteral("Calculate Entire CRF") + at);
    // The run finds something on these reports, and no step of it fails.
    const Measure checks = Time(
        repeats, [] { RunEditChecks(); },
        [] {
            return bench::RowCount(QStringLiteral("Error")) > 0 && bench::FailedStepFindings() == 0;
        },
        QStringLiteral("edit-check run") + at);
    std::printf("%5d %7d %8d %10.1f ms %9llu %10.1f ms %9llu\n", size.sites,
                CountLines(QStringLiteral("A"), 1000), CountLines(QStringLiteral("A1"), 100),
                calculate.medianMs, static_cast<unsigned long long>(calculate.statements),
                checks.medianMs, static_cast<unsigned long long>(checks.statements));
    std::fflush(stdout);
    TakeOpenReportDatabase().reset();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    InstallWorksheetModules();
    // The consistency questions of the S-1 and S-2 calculations take their default answer.
    SetMessageBoxHandler(DefaultAnswer);
    QTemporaryDir folder;
    std::printf("%5s %7s %8s %13s %9s %13s %9s\n", "sites", "A lines", "A-1 rows", "calculate",
                "stmts", "edit checks", "stmts");
    std::vector<bench::ReportSize> sizes;
    if (argc > 4) {
        sizes.push_back({atoi(argv[2]), atoi(argv[3]), atoi(argv[4])});
    } else {
        const int allLines = bench::kAsManyAsTheFormAllows;
        for (int sites : {0, 20, 48, kMaxSites})
            sizes.push_back({sites, allLines, allLines});
        // A as its new table has it, and with some of the sub-lines its form allows.
        for (int linesA : {0, 60})
            sizes.push_back({bench::kSites, linesA, allLines});
        for (int rowsA1 : {10, 50})
            sizes.push_back({bench::kSites, allLines, rowsA1});
    }
    for (const bench::ReportSize& size : sizes)
        MeasureSize(size, repeats, folder.path());
    return 0;
}
