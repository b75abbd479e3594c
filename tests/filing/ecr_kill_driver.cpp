// The ECR build in separate processes, for the runs that kill it at each of its system calls
// (tests/store/close_kill_points.sh DRIVER build):
//   ecr_kill_driver prepare PATH      makes a closed report at PATH
//   ecr_kill_driver build PATH        opens the report and builds its ECR and PI files beside
//                                     it with the real library (the run that is killed)
//   ecr_kill_driver check-build PATH  an ECR or PI file under its name passes the fingerprint
//                                     check (ecrseal --check); once the report is opened again
//                                     both are there or neither; the next build there
//                                     succeeds and leaves no hidden file of the killed run behind
//   ecr_kill_driver prepare-rebuild PATH  the report with the files of an earlier build beside
//                                     it, and copies of them (NAME.earlier) to compare with
//   ecr_kill_driver rebuild PATH      builds the files again (the run that is killed)
//   ecr_kill_driver check-rebuild PATH  the names never hold one earlier and one new file;
//                                     once the report is opened again they hold the earlier
//                                     pair as it was or a new pair; then as check-build
//   ecr_kill_driver rebuild-failing PATH  the build again, a call of it failing (strace's
//                                     error injection): the files it leaves and every box it
//                                     shows agree (the earlier pair kept and said so, or the
//                                     new pair handed on and no box saying otherwise)
//   ecr_kill_driver reseal PATH, reseal-failing PATH  as rebuild and rebuild-failing, with the
//                                     kill points only inside the sealing calls (ECR and PI)
//   ecr_kill_driver prepare-medium-copy PATH  a new pair beside the report, an earlier pair on
//                                     the medium (the folder "medium" beside the report)
//   ecr_kill_driver medium-copy PATH  copies the new pair to the medium (the run that is killed)
//   ecr_kill_driver medium-copy-failing PATH  the same, a call of it failing: the copy's box
//                                     agrees with what the medium holds
//   ecr_kill_driver check-medium-copy PATH  the medium never holds one earlier and one new
//                                     file; once copied to again it holds a whole pair, and
//                                     the next copy puts the new pair there, nothing else
//   ecr_kill_driver medium-pulled PATH  the same copy to a medium of its own (a small file
//                                     system mounted over the folder "medium", in a mount
//                                     namespace of this process), which SIGUSR1 pulls out
//                                     (strace sends it after one of the copy's calls): the
//                                     copy never writes into the folder the medium leaves on
//                                     the computer's own disk, the medium holds a whole pair,
//                                     and the box says which (prepared as medium-copy; exit
//                                     status 77 from its prepare where no namespace can be made)
// The killed action starts after a call of access() on a marker name. Exit status 0 when
// all went well, 1 with the reason on stderr otherwise.

#include "filing/ecr_build.h"
#include "filing/ecr_seal.h"
#include "filing/removable_copy.h"
#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "store/report_file.h"
#include "tests/shell/test_report_identity.h"
#include "tests/store/kill_driver.h"
#include "worksheets/worksheet_modules.h"

#include "platform/db/replace_together.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>

namespace {

const char* const kFiledNames[] = {"FQ141850.23A1", "PI141850.23A1"};

bool Open(const QString& path) {
    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    return opened.result == OpenResult::Opened ||
           Fail(QStringLiteral("the report does not open: ") + opened.description);
}

QString Filed(const QString& folder, int which) {
    return QDir(folder).filePath(QString::fromLatin1(kFiledNames[which]));
}

struct BuildRun {
    bool handedOn = false;
    QList<MessageBoxRequest> boxes;
};

// Builds the files beside the report, noting its boxes and whether it handed the files on.
BuildRun RunBuild(const QString& folder) {
    BuildRun run;
    SetMessageBoxHandler([&run](const MessageBoxRequest& request) {
        run.boxes << request;
        std::fprintf(stderr, "box: %s\n", qPrintable(request.prompt));
        return DefaultAnswer(request);
    });
    SetFileDialogHandler([&folder](const FileDialogRequest&) { return Filed(folder, 0); });
    SetEcrFilesHandoff([&run](const QString&, const QString&) { run.handedOn = true; });
    BuildECR();
    return run;
}

// True when the build handed the files on without a box.
bool Build(const QString& folder) {
    const BuildRun run = RunBuild(folder);
    return (run.handedOn && run.boxes.isEmpty()) ||
           Fail(QStringLiteral("the build did not end well"));
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a filed name holds against the earlier build's copy beside it.
enum class Held { Nothing, Earlier, New };
Held HeldUnder(const QString& filed) {
    if (!QFileInfo::exists(filed))
        return Held::Nothing;
    return Bytes(filed) == Bytes(filed + QStringLiteral(".earlier")) ? Held::Earlier : Held::New;
}

// The earlier pair as it was, or a new pair (the new files are checked by the caller).
bool OnePair(const QString& folder, bool* isNew) {
    const Held ecr = HeldUnder(Filed(folder, 0)), pi = HeldUnder(Filed(folder, 1));
    *isNew = ecr == Held::New;
    return (ecr == pi && ecr != Held::Nothing) ||
           Fail(QStringLiteral("the names hold no whole pair (ECR %1, PI %2; 0 none, 1 earlier, "
                               "2 new)")
                    .arg(static_cast<int>(ecr))
                    .arg(static_cast<int>(pi)));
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

// The next build there succeeds and leaves no hidden file.
bool NextBuildLeavesNoHiddenFile(const QString& path) {
    const QString folder = QFileInfo(path).path();
    if (!Build(folder))
        return false;
    TakeOpenReportDatabase().reset();
    ReleaseReportLock();
    const QStringList hidden =
        QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    return hidden.isEmpty() || Fail(QStringLiteral("the next build left beside the report: ") +
                                    hidden.join(QStringLiteral(", ")));
}

bool CheckBuild(const QString& path) {
    const QString folder = QFileInfo(path).path();
    for (int which : {0, 1})
        if (QFileInfo::exists(Filed(folder, which)) && !PassesTheCheck(Filed(folder, which), which))
            return false;
    if (!Open(path))
        return false;
    if (QFileInfo::exists(Filed(folder, 0)) != QFileInfo::exists(Filed(folder, 1)))
        return Fail(QStringLiteral("one file of the pair is there without the other"));
    return NextBuildLeavesNoHiddenFile(path);
}

bool PrepareRebuild(const QString& path) {
    const QString folder = QFileInfo(path).path();
    if (!BuildNewReportFile(TestReportIdentity(path)) || !Build(folder))
        return false;
    for (int which : {0, 1})
        if (!QFile::copy(Filed(folder, which), Filed(folder, which) + QStringLiteral(".earlier")))
            return Fail(QStringLiteral("the earlier pair could not be kept"));
    // An entry of worksheet A since, so that the next build's files differ from these.
    gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = 5000 WHERE LineNum = 10000"));
    return CloseAndCompactReport().result == CloseResult::Compacted;
}

bool CheckRebuild(const QString& path) {
    const QString folder = QFileInfo(path).path();
    const Held ecr = HeldUnder(Filed(folder, 0)), pi = HeldUnder(Filed(folder, 1));
    if ((ecr == Held::Earlier && pi == Held::New) || (ecr == Held::New && pi == Held::Earlier))
        return Fail(QStringLiteral("the names hold one earlier and one new file"));
    // Opening the report finishes or undoes a replacement the kill cut short.
    bool isNew = false;
    if (!Open(path) || !OnePair(folder, &isNew))
        return false;
    for (int which : {0, 1})
        if (isNew && !PassesTheCheck(Filed(folder, which), which))
            return false;
    return NextBuildLeavesNoHiddenFile(path);
}

// The error strace injects (CORVALE_INJECT=error=EIO), in the system's words; "" for none.
QString InjectedReason() {
    const QString inject = qEnvironmentVariable("CORVALE_INJECT");
    for (const int error : {EIO, ENOSPC})
        if (inject == QStringLiteral("error=") + QString::fromLatin1(strerrorname_np(error)))
            return QString::fromLocal8Bit(std::strerror(error));
    return QString();
}

// A box about a seal that failed gives the reason of the call made to fail, and a full disk
// the advice for one.
bool SealReasonTrue(const QString& box) {
    const QString reason = InjectedReason();
    if (!box.contains(QStringLiteral("fingerprint lines could not be added")) || reason.isEmpty())
        return true;
    if (!box.contains(reason + u'.'))
        return Fail(
            QStringLiteral("a failed seal's box does not give the reason %1: %2").arg(reason, box));
    return reason != QString::fromLocal8Bit(std::strerror(ENOSPC)) ||
           box.contains(QStringLiteral("Free space on the disk")) ||
           Fail(QStringLiteral("a full disk's box has no advice to free space: ") + box);
}

// No box names a hidden file; one that says the pair took its names but the folder could not
// be synced afterwards leaves the pair's list in the folder (the next use of the folder
// finishes the replacement from it), so that no power cut can take the list before the names.
bool ListKeptWhileUnsynced(const QString& folder, const QStringList& boxes) {
    bool unsynced = false;
    for (const QString& box : boxes) {
        if (box.contains(QStringLiteral(".corvale")))
            return Fail(QStringLiteral("a box names a hidden file: ") + box);
        unsynced = unsynced || box.contains(QStringLiteral("are saved under their names, but "
                                                           "the folder"));
    }
    const QString list = QDir(folder).filePath(u'.' + QString::fromLatin1(kFiledNames[0]) +
                                               QStringLiteral(".corvale-pair"));
    return !unsynced || QFileInfo::exists(list) ||
           Fail(QStringLiteral("the folder was not synced after the renames, but the pair's "
                               "list is gone"));
}

// The build with one of its calls failing: every box it shows agrees with what it leaves.
bool JudgeFailingRebuild(const QString& folder, const BuildRun& run) {
    QStringList errors;
    for (const MessageBoxRequest& box : run.boxes) {
        if (!SealReasonTrue(box.prompt))
            return false;
        errors << box.prompt;
    }
    if (!ListKeptWhileUnsynced(folder, errors))
        return false;
    // A replacement left unfinished is told so, and mended the next time the folder is used.
    if (errors.size() == 1 && errors.front().contains(QStringLiteral("to put the earlier ECR")))
        RestoreInterruptedReplacements(folder);
    bool isNew = false;
    if (!OnePair(folder, &isNew))
        return false;
    if (isNew) {
        // A box may say the new files are kept, or that their folder could not be synced.
        for (const QString& error : errors)
            if (!error.contains(QStringLiteral("The ECR and PI files are sealed and kept.")) &&
                !error.contains(QStringLiteral("are saved under their names, but the folder")))
                return Fail(QStringLiteral("the new pair is filed, but the box said: ") + error);
        return run.handedOn || !errors.isEmpty() ||
               Fail(QStringLiteral("the new pair is filed but was not handed on"));
    }
    if (run.handedOn)
        return Fail(QStringLiteral("the earlier pair is under the names, but the build handed "
                                   "its files on"));
    const QString kept = QStringLiteral("The earlier files %1 and %2 are kept as they were.")
                             .arg(Filed(folder, 0), Filed(folder, 1));
    if (errors.isEmpty())
        return Fail(QStringLiteral("the build stopped without a word"));
    for (const QString& error : errors)
        if (!error.contains(kept))
            return Fail(QStringLiteral("the earlier pair is kept, but the box said: ") + error);
    return true;
}

// The real library, with the kill points inside its calls alone.
void MarkSealingCalls() {
    void* library = dlopen(CORVALE_ECRSEAL_LIBRARY, RTLD_NOW);
    const auto real =
        library ? reinterpret_cast<EcrSealFunction>(dlsym(library, "EcrSeal")) : nullptr;
    if (!real)
        return;
    SetEcrSealForTest([real](const char* path, char* out, const std::int32_t* binary,
                             const std::int32_t* printImage, const std::int32_t* log) {
        ActionStarts();
        const std::int32_t result = real(path, out, binary, printImage, log);
        ActionPauses();
        return result;
    });
}

// The build again, its kill points marked by markPoints, with one of them failing.
bool RebuildFailing(const QString& path, void (*markPoints)()) {
    const QString folder = QFileInfo(path).path();
    if (!Open(path))
        return false;
    markPoints();
    const BuildRun run = RunBuild(folder);
    return JudgedTwice([&] { return JudgeFailingRebuild(folder, run); });
}

QString Medium(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("medium"));
}

// What a name on the medium holds: the earlier pair is the report folder's NAME.earlier, the
// new one the report folder's NAME; anything else is a file the copy damaged.
enum class OnMedium { Nothing, Earlier, New, Damaged };
OnMedium HeldOnMedium(const QString& folder, int which, const QString& medium) {
    const QString name = QString::fromLatin1(kFiledNames[which]);
    const QString path = QDir(medium).filePath(name);
    if (!QFileInfo::exists(path))
        return OnMedium::Nothing;
    const QByteArray bytes = Bytes(path);
    if (bytes == Bytes(Filed(folder, which)))
        return OnMedium::New;
    return bytes == Bytes(Filed(folder, which) + QStringLiteral(".earlier")) ? OnMedium::Earlier
                                                                             : OnMedium::Damaged;
}

// The medium holds one whole pair: the earlier or the new one (in isNew).
bool WholePairOnMedium(const QString& folder, bool* isNew, const QString& medium) {
    const OnMedium ecr = HeldOnMedium(folder, 0, medium), pi = HeldOnMedium(folder, 1, medium);
    *isNew = ecr == OnMedium::New;
    return (ecr == pi && (ecr == OnMedium::Earlier || ecr == OnMedium::New)) ||
           Fail(QStringLiteral("the medium holds no whole pair (ECR %1, PI %2; 0 none, 1 earlier, "
                               "2 new, 3 damaged)")
                    .arg(static_cast<int>(ecr))
                    .arg(static_cast<int>(pi)));
}

EcrFilePaths NewPair(const QString& folder) {
    return {Filed(folder, 0), Filed(folder, 1)};
}

bool PrepareMediumCopy(const QString& path) {
    const QString folder = QFileInfo(path).path();
    if (!PrepareRebuild(path) || !QDir(folder).mkdir(QStringLiteral("medium")))
        return false;
    for (int which : {0, 1})
        if (!QFile::copy(Filed(folder, which),
                         QDir(Medium(folder)).filePath(QString::fromLatin1(kFiledNames[which]))))
            return Fail(QStringLiteral("the earlier pair could not be put on the medium"));
    return Open(path) && Build(folder) && CloseAndCompactReport().result == CloseResult::Compacted;
}

bool CopyToMedium(const QString& path) {
    const QString folder = QFileInfo(path).path();
    const RemovableMedium medium = MediumAt(Medium(folder)); // as the copy window offered it
    ActionStarts();
    CopyPairToMedium(NewPair(folder), medium);
    return true;
}

// Never a mixed pair; the next copy mends an unfinished one and puts the new pair there.
bool CheckMediumCopy(const QString& path) {
    const QString folder = QFileInfo(path).path();
    const OnMedium ecr = HeldOnMedium(folder, 0, Medium(folder)),
                   pi = HeldOnMedium(folder, 1, Medium(folder));
    if ((ecr == OnMedium::Earlier && pi == OnMedium::New) ||
        (ecr == OnMedium::New && pi == OnMedium::Earlier))
        return Fail(QStringLiteral("the medium holds one earlier and one new file"));
    RestoreInterruptedReplacements(Medium(folder));
    bool isNew = false;
    if (!WholePairOnMedium(folder, &isNew, Medium(folder)))
        return false;
    const PairCopyOutcome again = CopyPairToMedium(NewPair(folder), MediumAt(Medium(folder)));
    if (!again.error.isEmpty() || !WholePairOnMedium(folder, &isNew, Medium(folder)) || !isNew)
        return Fail(QStringLiteral("the next copy did not put the new pair there: ") + again.error);
    const QStringList left = QDir(Medium(folder)).entryList(QDir::Files | QDir::Hidden);
    return left == QStringList({QString::fromLatin1(kFiledNames[0]),
                                QString::fromLatin1(kFiledNames[1])}) ||
           Fail(QStringLiteral("the next copy left on the medium: ") +
                left.join(QStringLiteral(", ")));
}

// The copy with one of its calls failing: its box agrees with what the medium holds.
bool JudgeFailingMediumCopy(const QString& folder, const PairCopyOutcome& copied) {
    std::fprintf(stderr, "box: %s\n", qPrintable(copied.error + copied.warning));
    if (!ListKeptWhileUnsynced(Medium(folder), {copied.error, copied.warning}))
        return false;
    if (copied.error.contains(QStringLiteral("to put them back")))
        RestoreInterruptedReplacements(Medium(folder));
    bool isNew = false;
    if (!WholePairOnMedium(folder, &isNew, Medium(folder)))
        return false;
    if (isNew)
        return copied.error.isEmpty() ||
               Fail(QStringLiteral("the new pair is on the medium, but the box said: ") +
                    copied.error);
    const QString reason = InjectedReason();
    const QString kept =
        QStringLiteral("The earlier files %1 and %2 are kept as they were.")
            .arg(QDir(Medium(folder)).filePath(QString::fromLatin1(kFiledNames[0])),
                 QDir(Medium(folder)).filePath(QString::fromLatin1(kFiledNames[1])));
    if (copied.error.isEmpty())
        return Fail(QStringLiteral("the earlier pair is on the medium, but nothing was said"));
    return (copied.error.contains(kept) && copied.error.contains(reason)) ||
           Fail(QStringLiteral("the earlier pair is on the medium, but the box said: ") +
                copied.error);
}

bool CopyToMediumFailing(const QString& path) {
    const QString folder = QFileInfo(path).path();
    const RemovableMedium medium = MediumAt(Medium(folder)); // as the copy window offered it
    ActionStarts();
    const PairCopyOutcome copied = CopyPairToMedium(NewPair(folder), medium);
    ActionPauses();
    return JudgedTwice([&] { return JudgeFailingMediumCopy(folder, copied); });
}

// The folder a SIGUSR1 pulls the medium out of (unmounts it), as the kernel does when a
// stick is pulled: the mount point's folder on the computer's own disk shows again.
const char* gPulledFrom = nullptr;
volatile std::sig_atomic_t gPulled = 0;
void PullMedium(int) {
    ::umount2(gPulledFrom, MNT_DETACH);
    gPulled = 1;
}

bool WriteProcFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.constData(), text.size()) == text.size();
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Mounts of this process's own, which go with it (as root of a user namespace of its own
// where it is not root already); false when none can be made here.
bool PrivateMounts() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool PrepareMediumPulled(const QString& path) {
    if (!PrivateMounts()) {
        const QString why = QStringLiteral("no mount namespace can be made here");
        // Where every group must run (CI), this is a failure, not a skip.
        if (qEnvironmentVariable("CORVALE_REQUIRE_ALL") == u"1")
            return Fail(why);
        std::fprintf(stderr, "skipped: %s\n", qPrintable(why));
        std::exit(77);
    }
    return PrepareMediumCopy(path);
}

// The medium a small file system mounted over the folder "medium", which holds the earlier
// pair on the computer's disk below it too; the same file system shows in "seen", from
// which the medium is judged once pulled.
bool MountMedium(const QString& folder, const QString& seen) {
    const QByteArray medium = QFile::encodeName(Medium(folder));
    if (!PrivateMounts() || !QDir().mkdir(seen) ||
        ::mount("tmpfs", medium.constData(), "tmpfs", 0, "size=4m") != 0 ||
        ::mount(medium.constData(), QFile::encodeName(seen).constData(), nullptr, MS_BIND,
                nullptr) != 0)
        return Fail(QStringLiteral("the medium could not be mounted: ") +
                    QString::fromLocal8Bit(std::strerror(errno)));
    for (int which : {0, 1})
        if (!QFile::copy(Filed(folder, which) + QStringLiteral(".earlier"),
                         QDir(Medium(folder)).filePath(QString::fromLatin1(kFiledNames[which]))))
            return Fail(QStringLiteral("the earlier pair could not be put on the medium"));
    gPulledFrom = ::strdup(medium.constData());
    std::signal(SIGUSR1, PullMedium);
    return true;
}

// Only the filed names, and nothing else, in folder.
bool HoldsOnlyThePair(const QString& folder, const char* what) {
    const QStringList all = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot);
    return all == QStringList(
                      {QString::fromLatin1(kFiledNames[0]), QString::fromLatin1(kFiledNames[1])}) ||
           Fail(QStringLiteral("%1 holds: %2")
                    .arg(QString::fromLatin1(what), all.join(QStringLiteral(", "))));
}

// The copy to a medium pulled out after one of its calls: never a file in the folder the
// medium leaves behind, a whole pair on the medium, and a box that says which.
bool JudgePulledMediumCopy(const QString& folder, const QString& seen,
                           const PairCopyOutcome& copied) {
    std::fprintf(stderr, "box: %s\n", qPrintable(copied.error + copied.warning));
    bool isNew = false;
    if (gPulled && (!HoldsOnlyThePair(Medium(folder), "the folder left by the medium") ||
                    HeldOnMedium(folder, 0, Medium(folder)) != OnMedium::Earlier ||
                    HeldOnMedium(folder, 1, Medium(folder)) != OnMedium::Earlier))
        return Fail(QStringLiteral("the copy wrote into the folder the medium left"));
    if (!WholePairOnMedium(folder, &isNew, seen) || !HoldsOnlyThePair(seen, "the medium"))
        return false;
    if (isNew != copied.error.isEmpty())
        return Fail(
            QStringLiteral("the medium holds the %1 pair, but the box said: %2")
                .arg(isNew ? QStringLiteral("new") : QStringLiteral("earlier"), copied.error));
    return isNew || copied.error.contains(QStringLiteral("the medium is no longer there")) ||
           copied.error.contains(QStringLiteral("are kept as they were")) ||
           Fail(QStringLiteral("the earlier pair is on the medium, but the box said: ") +
                copied.error);
}

bool CopyToPulledMedium(const QString& path) {
    const QString folder = QFileInfo(path).path();
    const QString seen = QDir(folder).filePath(QStringLiteral("seen"));
    if (!MountMedium(folder, seen))
        return false;
    const RemovableMedium chosen = MediumAt(Medium(folder));
    ActionStarts();
    const PairCopyOutcome copied = CopyPairToMedium(NewPair(folder), chosen);
    ActionPauses();
    return JudgePulledMediumCopy(folder, seen, copied);
}

} // namespace

int main(int argc, char** argv) {
    const auto build = [](const QString& path) {
        const bool opened = Open(path);
        ActionStarts();
        return opened && Build(QFileInfo(path).path());
    };
    const auto reseal = [](const QString& path) {
        MarkSealingCalls();
        return Open(path) && Build(QFileInfo(path).path());
    };
    KillDriverModes modes{{QStringLiteral("prepare"),
                           [](const QString& path) {
                               return BuildNewReportFile(TestReportIdentity(path)) &&
                                      CloseAndCompactReport().result == CloseResult::Compacted;
                           }},
                          {QStringLiteral("build"), build},
                          {QStringLiteral("check-build"), CheckBuild}};
    // Each action over an earlier pair: prepared and checked alike.
    const auto overEarlierPair = [&modes](const QString& action,
                                          const std::function<bool(const QString&)>& run) {
        modes[QStringLiteral("prepare-") + action] = PrepareRebuild;
        modes[action] = run;
        modes[QStringLiteral("check-") + action] = CheckRebuild;
    };
    overEarlierPair(QStringLiteral("rebuild"), build);
    overEarlierPair(QStringLiteral("rebuild-failing"),
                    [](const QString& path) { return RebuildFailing(path, ActionStarts); });
    overEarlierPair(QStringLiteral("reseal"), reseal);
    overEarlierPair(QStringLiteral("reseal-failing"),
                    [](const QString& path) { return RebuildFailing(path, MarkSealingCalls); });
    for (const QString& action :
         {QStringLiteral("medium-copy"), QStringLiteral("medium-copy-failing")}) {
        modes[QStringLiteral("prepare-") + action] = PrepareMediumCopy;
        modes[QStringLiteral("check-") + action] = CheckMediumCopy;
    }
    modes[QStringLiteral("medium-copy")] = CopyToMedium;
    modes[QStringLiteral("prepare-medium-pulled")] = PrepareMediumPulled;
    modes[QStringLiteral("medium-pulled")] = CopyToPulledMedium;
    // The mounts went with the process: the folder holds what the prepare left.
    modes[QStringLiteral("check-medium-pulled")] = [](const QString&) { return true; };
    modes[QStringLiteral("medium-copy-failing")] = CopyToMediumFailing;
    return RunKillDriver(argc, argv, modes);
}
