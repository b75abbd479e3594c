// The report file's life in separate processes, for the runs that kill Close or New at each
// of their system calls (close_kill_points.sh):
//   close_kill_driver prepare PATH      makes a closed report with a committed marker row
//   close_kill_driver close PATH        opens the report and closes it (the run that is killed)
//   close_kill_driver check-close PATH  the report opens under its name with its rows, closes,
//                                       and opens again with them; nothing else is left in its
//                                       folder once it is closed
//   close_kill_driver new PATH          makes a new report (the run that is killed)
//   close_kill_driver check-new PATH    a report under its name opens; the next New there
//                                       leaves the report alone in its folder
//   close_kill_driver prepare-new-over PATH  a closed report at PATH and its copy PATH.earlier
//   close_kill_driver new-over PATH     New over it, one of its calls failing (strace's error
//                                       injection): made and said so, or said that no file was
//                                       made with the earlier report as it was
//   close_kill_driver check-new-over PATH  as check-new, once the copy is removed
//   close_kill_driver prepare-open-left-pair-lock PATH  a closed report at PATH, beside it
//                                       what a copy killed at the first rename of saving a pair
//                                       of files there left (its pair lock, its hidden files)
//   close_kill_driver open-left-pair-lock PATH  opens the report (the run that is killed)
//   close_kill_driver check-open-left-pair-lock PATH  as check-close: the opening removed
//                                       what the copy left
// The killed action starts after a call of access() on a marker name. Exit status 0 when
// all went well, 1 with the reason on stderr otherwise.

#include "platform/clock.h"
#include "platform/db/database.h"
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

const QString kMarker = QStringLiteral("Committed before the kill");

bool Prepare(const QString& path) {
    if (!BuildNewReportFile(TestReportIdentity(path)))
        return Fail(QStringLiteral("the report could not be made"));
    gDB->Execute(QStringLiteral("UPDATE HeaderLines SET LineText = ? WHERE LineNum = 1"),
                 {kMarker});
    return CloseAndCompactReport().result == CloseResult::Compacted ||
           Fail(QStringLiteral("the new report was not compacted"));
}

bool Open(const QString& path) {
    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    if (opened.result != OpenResult::Opened)
        return Fail(QStringLiteral("the report does not open: ") + opened.description);
    const QString marker =
        gDB->QueryValue(QStringLiteral("SELECT LineText FROM HeaderLines WHERE LineNum = 1"))
            .toText();
    if (marker != kMarker || gProviderName != u"Prairie Health Center")
        return Fail(QStringLiteral("the report lost its committed rows"));
    return true;
}

// The report alone in its folder, once closed: no hidden file of the program is left.
bool LeftAloneInItsFolder(const QString& path, const QString& after) {
    TakeOpenReportDatabase().reset();
    ReleaseReportLock();
    const QStringList left = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    if (left != QStringList{QFileInfo(path).fileName()})
        return Fail(after + QStringLiteral(" left beside the report: ") +
                    left.join(QStringLiteral(", ")));
    return true;
}

// A report a killed New left under its name is whole; the next New in the folder removes
// the killed run's hidden files.
bool CheckNew(const QString& path) {
    if (QFileInfo::exists(path)) {
        SetReportPath(path);
        const OpenOutcome opened = OpenReportAtCurrentPath();
        if (opened.result != OpenResult::Opened)
            return Fail(QStringLiteral("the report left does not open: ") + opened.description);
        TakeOpenReportDatabase().reset();
    }
    if (!BuildNewReportFile(TestReportIdentity(path)))
        return Fail(QStringLiteral("the next new report could not be made"));
    return LeftAloneInItsFolder(path, QStringLiteral("the next New"));
}

bool PrepareNewOver(const QString& path) {
    return Prepare(path) && (QFile::copy(path, path + QStringLiteral(".earlier")) ||
                             Fail(QStringLiteral("the report could not be kept")));
}

// New over an earlier report: what its box says agrees with what is under the name.
bool NewOver(const QString& path) {
    QStringList boxes;
    SetMessageBoxHandler([&boxes](const MessageBoxRequest& request) {
        boxes << request.prompt;
        std::fprintf(stderr, "box: %s\n", qPrintable(request.prompt));
        return DefaultAnswer(request);
    });
    ActionStarts();
    const bool made = BuildNewReportFile(TestReportIdentity(path));
    TakeOpenReportDatabase().reset();
    return JudgedTwice([&] {
        QFile now(path), earlier(path + QStringLiteral(".earlier"));
        const bool asItWas = now.open(QIODevice::ReadOnly) && earlier.open(QIODevice::ReadOnly) &&
                             now.readAll() == earlier.readAll();
        const bool saidNone =
            boxes.size() == 1 && boxes.front().contains(QStringLiteral("no file was made"));
        if (made || !saidNone)
            return !asItWas || Fail(QStringLiteral("the earlier report is under the name, but "
                                                   "New did not say no file was made"));
        return asItWas ||
               Fail(QStringLiteral("New said no file was made, but the report was replaced"));
    });
}

// A copy (report_peer) killed at its first rename while it saved a pair of files in the
// report's folder (as an ECR build does) leaves its pair lock there.
bool PrepareOpenLeftPairLock(const QString& path) {
    if (!Prepare(path))
        return false;
    const QString folder = QFileInfo(path).path();
    QProcess saving;
    saving.start(QStringLiteral("strace"),
                 {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                  QStringLiteral("-e"), QStringLiteral("trace=rename"), QStringLiteral("-e"),
                  QStringLiteral("inject=rename:signal=SIGKILL:when=1"),
                  QStringLiteral(CORVALE_REPORT_PEER), folder});
    if (!saving.waitForFinished(60000))
        return Fail(QStringLiteral("the copy saving a pair did not end"));
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral(".corvale-pair.lock"))) ||
           Fail(QStringLiteral("the killed copy left no pair lock: ") +
                QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QStringLiteral(", ")));
}

bool Close() {
    const CloseOutcome closed = CloseAndCompactReport();
    return closed.result == CloseResult::Compacted ||
           Fail(QStringLiteral("the report was not compacted: ") + closed.description);
}

} // namespace

int main(int argc, char** argv) {
    return RunKillDriver(argc, argv,
                         {{QStringLiteral("prepare"), Prepare},
                          {QStringLiteral("close"),
                           [](const QString& path) {
                               const bool opened = Open(path);
                               ActionStarts();
                               return opened && Close();
                           }},
                          {QStringLiteral("check-close"),
                           [](const QString& path) {
                               return Open(path) && Close() && Open(path) &&
                                      LeftAloneInItsFolder(path, QStringLiteral("the next Close"));
                           }},
                          {QStringLiteral("new"),
                           [](const QString& path) {
                               ActionStarts();
                               return BuildNewReportFile(TestReportIdentity(path));
                           }},
                          {QStringLiteral("check-new"), CheckNew},
                          {QStringLiteral("prepare-new-over"), PrepareNewOver},
                          {QStringLiteral("new-over"), NewOver},
                          {QStringLiteral("check-new-over"),
                           [](const QString& path) {
                               QFile::remove(path + QStringLiteral(".earlier"));
                               return CheckNew(path);
                           }},
                          {QStringLiteral("prepare-open-left-pair-lock"), PrepareOpenLeftPairLock},
                          {QStringLiteral("open-left-pair-lock"),
                           [](const QString& path) {
                               ActionStarts();
                               return Open(path);
                           }},
                          {QStringLiteral("check-open-left-pair-lock"), [](const QString& path) {
                               return Open(path) && Close() &&
                                      LeftAloneInItsFolder(path, QStringLiteral("the next Open"));
                           }}});
}
