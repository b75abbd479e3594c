// Times the edit-check run on a large report: 20 consolidated sites with their S-1 Part II
// reports, every worksheet table filled, and about a hundred findings. Run by hand:
// editchecks_bench [repeats].

#include "editchecks/edit_check_run.h"
#include "tests/editchecks/bench_report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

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
    const int findings =
        gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Error")).toText().toInt();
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
    TakeOpenReportDatabase().reset();
    return 0;
}
