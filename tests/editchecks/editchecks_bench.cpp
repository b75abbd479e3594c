// Times the edit-check run on the benchmarks' report (20 consolidated sites with their S-1
// Part II reports, 300 worksheet A lines, 99 A-1 lines, every worksheet table filled, several
// hundred findings); then the S-1 steps alone and the steps of worksheets S-2 to E-1 alone.
// Run by hand: editchecks_bench [repeats].

#include "editchecks/edit_check_run.h"
#include "platform/db/transaction.h"
#include "tests/editchecks/bench_report.h"
#include "tests/support/bench_tables.h"
#include "tests/support/bench_timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// The steps of the given orders alone, each repeat in a transaction that is rolled back:
// the fastest and the median time, in ms.
std::pair<double, double> TimeSteps(const std::set<int>& orders, int repeats) {
    std::vector<double> times;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        Transaction scratch(*gDB);
        EditCheckRun run;
        QElapsedTimer timer;
        timer.start();
        for (const EditCheckStepEntry& step : EditCheckRunOrder())
            if (orders.contains(step.order) && step.routine)
                run.RunRuleGroup([&run, &step] { step.routine(run); });
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // The rules ran: no step failed.
        bench::Require(std::none_of(run.findings.begin(), run.findings.end(),
                                    [](const ErrorFinding& finding) {
                                        return finding.message.startsWith(
                                            QStringLiteral("Edit check step "));
                                    }),
                       QStringLiteral("a step of the run failed"));
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir folder;
    bench::BuildReport(folder.filePath(QStringLiteral("BENCH.CRF")));
    std::vector<double> times;
    int level = 0;
    int findings = -1;
    for (int run = 0; run < repeats; ++run) {
        QElapsedTimer timer;
        timer.start();
        level = RunEditChecks();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // Every run finds the same findings, several hundred, and no rule fails.
        const int found = bench::RowCount(QStringLiteral("Error"));
        bench::Require(found > 0 && (findings < 0 || found == findings) &&
                           bench::FailedStepFindings() == 0,
                       QStringLiteral("edit-check run %1: %2 findings, %3 failures")
                           .arg(run + 1)
                           .arg(found)
                           .arg(bench::FailedStepFindings()));
        findings = found;
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "%d runs, level %d, %d findings: fastest %.1f ms, median %.1f ms, slowest %.1f ms\n",
        repeats, level, findings, times.front(), times[times.size() / 2], times.back());
    {
        Recordset codes = gDB->OpenSnapshot(
            QStringLiteral("SELECT Code, COUNT(*) FROM Error GROUP BY Code ORDER BY Code"));
        for (; !codes.Eof(); codes.MoveNext())
            std::printf("  %-5s %d\n", qPrintable(codes.Field(0).toText()),
                        codes.Field(1).toText().toInt());
    }
    const auto [s1Fastest, s1Median] = TimeSteps({3, 4, 5, 6}, repeats);
    std::printf("S-1 steps 3 to 6: fastest %.1f ms, median %.1f ms\n", s1Fastest, s1Median);
    const auto [fastest, median] = TimeSteps({7, 8, 9, 10, 11, 12, 13, 14, 18, 19}, repeats);
    std::printf("steps of worksheets S-2 to E-1: fastest %.1f ms, median %.1f ms\n", fastest,
                median);
    TakeOpenReportDatabase().reset();
    return 0;
}
