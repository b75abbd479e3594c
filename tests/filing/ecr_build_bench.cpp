// Times whole ECR builds of the benchmarks' report (20 consolidated sites with their S-1
// Part II reports, 300 worksheet A lines, 99 A-1 lines, every worksheet table filled): the
// records, the PI print, both seals with the real library and worksheet S, with no printer
// installed. Run by hand: ecr_build_bench [repeats].

#include "filing/ecr_build.h"
#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "tests/editchecks/bench_report.h"
#include "tests/support/bench_timing.h"
#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir folder;
    InstallWorksheetModules();
    bench::BuildReport(folder.filePath(QStringLiteral("BENCH.CRF")));
    gCRFFolder = folder.path();
    const QString ecrPath = folder.filePath(QStringLiteral("FQ141850.23A1"));
    int boxes = 0;
    SetMessageBoxHandler([&boxes](const MessageBoxRequest& request) {
        ++boxes;
        std::fprintf(stderr, "box: %s\n", qPrintable(request.prompt));
        return DefaultAnswer(request);
    });
    SetFileDialogHandler([&ecrPath](const FileDialogRequest&) { return ecrPath; });
    int handedOff = 0;
    SetEcrFilesHandoff([&handedOff](const QString&, const QString&) { ++handedOff; });

    std::vector<double> times;
    for (int run = 0; run < repeats; ++run) {
        QElapsedTimer timer;
        timer.start();
        BuildECR();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // Each build ends with both files written and handed to the copy window, no box.
        bench::Require(handedOff == run + 1 && boxes == 0 && QFileInfo(ecrPath).size() > 0 &&
                           QFileInfo(folder.filePath(QStringLiteral("PI141850.23A1"))).size() > 0,
                       QStringLiteral("ECR build %1 did not finish").arg(run + 1));
    }
    std::sort(times.begin(), times.end());
    std::printf("%d builds (%d handed off, %d boxes), ECR %lld bytes, PI %lld bytes: fastest "
                "%.1f ms, median %.1f ms, slowest %.1f ms\n",
                repeats, handedOff, boxes, QFileInfo(ecrPath).size(),
                QFileInfo(folder.filePath(QStringLiteral("PI141850.23A1"))).size(), times.front(),
                times[times.size() / 2], times.back());
    return handedOff == repeats && boxes == 0 ? 0 : 1;
}
