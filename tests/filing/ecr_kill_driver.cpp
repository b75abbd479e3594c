// The ECR build in separate processes, for the runs that kill it at each of its system calls
// (tests/store/close_kill_points.sh DRIVER build):
//   ecr_kill_driver prepare PATH      makes a closed report at PATH
//   ecr_kill_driver build PATH        opens the report and builds its ECR and PI files beside
//                                     it with the real library (the run that is killed)
//   ecr_kill_driver check-build PATH  an ECR or PI file under its name passes the fingerprint
//                                     check (ecrseal --check); the next build there succeeds
//                                     and leaves no hidden file of the killed run behind
// The killed action starts after a call of access() on a marker name. Exit status 0 when
// all went well, 1 with the reason on stderr otherwise.

#include "filing/ecr_build.h"
#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "store/report_file.h"
#include "tests/shell/test_report_identity.h"
#include "tests/store/kill_driver.h"
#include "worksheets/worksheet_modules.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

const char* const kFiledNames[] = {"FQ141850.23A1", "PI141850.23A1"};

bool Open(const QString& path) {
    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    return opened.result == OpenResult::Opened ||
           Fail(QStringLiteral("the report does not open: ") + opened.description);
}

// Builds the files beside the report; true when the build handed them on without a box.
bool Build(const QString& folder) {
    int boxes = 0;
    SetMessageBoxHandler([&boxes](const MessageBoxRequest& request) {
        ++boxes;
        std::fprintf(stderr, "box: %s\n", qPrintable(request.prompt));
        return DefaultAnswer(request);
    });
    SetFileDialogHandler([&folder](const FileDialogRequest&) {
        return QDir(folder).filePath(QString::fromLatin1(kFiledNames[0]));
    });
    bool handedOn = false;
    SetEcrFilesHandoff([&handedOn](const QString&, const QString&) { handedOn = true; });
    BuildECR();
    return (handedOn && boxes == 0) || Fail(QStringLiteral("the build did not end well"));
}

bool PassesTheCheck(const QString& path, bool printImage) {
    QStringList arguments{QStringLiteral("--check"), path};
    if (printImage)
        arguments << QStringLiteral("--print-image");
    QProcess tool;
    tool.start(QStringLiteral(CORVALE_ECRSEAL_TOOL), arguments);
    if (tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit &&
        tool.exitCode() == 0)
        return true;
    return Fail(QStringLiteral("%1 is under its name but fails its check: %2")
                    .arg(QFileInfo(path).fileName(),
                         QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed()));
}

bool CheckBuild(const QString& path) {
    const QString folder = QFileInfo(path).path();
    for (const char* name : kFiledNames) {
        const QString filed = QDir(folder).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(filed) && !PassesTheCheck(filed, name[0] == 'P'))
            return false;
    }
    if (!Open(path) || !Build(folder))
        return false;
    TakeOpenReportDatabase().reset();
    ReleaseReportLock();
    const QStringList hidden =
        QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    return hidden.isEmpty() || Fail(QStringLiteral("the next build left beside the report: ") +
                                    hidden.join(QStringLiteral(", ")));
}

} // namespace

int main(int argc, char** argv) {
    return RunKillDriver(argc, argv,
                         {{QStringLiteral("prepare"),
                           [](const QString& path) {
                               return BuildNewReportFile(TestReportIdentity(path)) &&
                                      CloseAndCompactReport().result == CloseResult::Compacted;
                           }},
                          {QStringLiteral("build"),
                           [](const QString& path) {
                               const bool opened = Open(path);
                               ActionStarts();
                               return opened && Build(QFileInfo(path).path());
                           }},
                          {QStringLiteral("check-build"), CheckBuild}});
}
