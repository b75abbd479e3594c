// Times the edit-check run on a large report: 20 consolidated sites with their S-1 Part II
// reports, every worksheet table filled, and several hundred findings; then the S-1 steps
// alone. Run by hand:
// editchecks_bench [repeats].

#include "editchecks/edit_check_run.h"
#include "platform/db/transaction.h"
#include "tests/editchecks/bench_report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The S-1 steps (3 to 6) alone, each run in a transaction that is rolled back.
double TimeS1Steps() {
    QElapsedTimer timer;
    EditCheckRun run;
    Transaction scratch(*gDB);
    timer.start();
    for (const EditCheckStepEntry& step : EditCheckRunOrder())
        if (step.order >= 3 && step.order <= 6 && step.routine)
            step.routine(run);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir folder;
    bench::BuildReport(folder.filePath(QStringLiteral("BENCH.CRF")));
    std::vector<double> times;
    int level = 0;
    for (int run = 0; run < repeats; ++run) {
        QElapsedTimer timer;
        timer.start();
        level = RunEditChecks();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::vector<double> s1Times;
    for (int run = 0; run < repeats; ++run)
        s1Times.push_back(TimeS1Steps());
    std::sort(s1Times.begin(), s1Times.end());
    const int findings =
        gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Error")).toText().toInt();
    std::printf(
        "%d runs, level %d, %d findings: fastest %.1f ms, median %.1f ms, slowest %.1f ms\n",
        repeats, level, findings, times.front(), times[times.size() / 2], times.back());
    std::printf("S-1 steps 3 to 6: fastest %.1f ms, median %.1f ms\n", s1Times.front(),
                s1Times[s1Times.size() / 2]);
    {
        Recordset codes = gDB->OpenSnapshot(
            QStringLiteral("SELECT Code, COUNT(*) FROM Error GROUP BY Code ORDER BY Code"));
        for (; !codes.Eof(); codes.MoveNext())
            std::printf("  %-5s %d\n", qPrintable(codes.Field(0).toText()),
                        codes.Field(1).toText().toInt());
    }
    TakeOpenReportDatabase().reset();
    return 0;
}
