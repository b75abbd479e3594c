// Another running copy of the program, for the tests of two programs on one folder:
//   report_peer PATH   opens the report at PATH and prints "opened" (or "refused: <why>" and
//                      ends); at a line on stdin it closes the report and prints "compacted"
//                      or "not compacted: <why>", then ends.

#include "shell/app_state.h"
#include "store/report_file.h"
#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    InstallWorksheetModules();
    SetReportPath(QString::fromLocal8Bit(argv[1]));
    const OpenOutcome opened = OpenReportAtCurrentPath();
    if (opened.result != OpenResult::Opened) {
        std::printf("refused: %s\n", qPrintable(opened.description));
        return 0;
    }
    std::printf("opened\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    const CloseOutcome closed = CloseAndCompactReport();
    if (closed.result == CloseResult::Compacted)
        std::printf("compacted\n");
    else
        std::printf("not compacted: %s\n", qPrintable(closed.description));
    return 0;
}
