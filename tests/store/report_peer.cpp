// Another running copy of the program, for the tests of two programs on one folder:
//   report_peer PATH   opens the report at PATH and prints "opened" (or "refused: <why>" and
//                      ends); at a line on stdin it closes the report and prints "compacted"
//                      or "not compacted: <why>", then ends.
//   report_peer FOLDER saves a pair of files in FOLDER as an ECR build saves the ECR and PI
//                      files (each written under a hidden name, then both replaced together)
//                      and prints "saved" (or "not saved: <why>").

#include "platform/db/db_error.h"
#include "platform/db/replace_together.h"
#include "platform/db/temporary_beside.h"
#include "shell/app_state.h"
#include "store/report_file.h"
#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

int SavePair(const QDir& folder) {
    std::vector<std::unique_ptr<TemporaryBeside>> written;
    QList<NamedFile> files;
    for (const char* name : {"FQ141850.23A1", "PI141850.23A1"}) {
        const QString target = folder.filePath(QString::fromLatin1(name));
        written.push_back(std::make_unique<TemporaryBeside>(target));
        QFile file(written.back()->path());
        if (!file.open(QIODevice::WriteOnly) || file.write(name) < 0 || !file.flush()) {
            std::printf("not saved: %s\n", qPrintable(file.errorString()));
            return 0;
        }
        files << NamedFile{written.back()->path(), target};
    }
    try {
        const QString unsynced = ReplaceTogether(files);
        std::printf("saved%s\n", unsynced.isEmpty() ? "" : qPrintable(u' ' + unsynced));
    } catch (const DbError& error) {
        std::printf("not saved: %s\n", qPrintable(error.description()));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo(path).isDir())
        return SavePair(QDir(path));
    InstallWorksheetModules();
    SetReportPath(path);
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
