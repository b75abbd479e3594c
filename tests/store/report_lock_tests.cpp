// Two running copies of the program on one folder, each with settings and runtime folders of
// its own (as two users, or one user's two sessions): the other copy is report_peer.

#include "store/report_file.h"

#include "platform/db/database.h"
#include "platform/db/lock_holder.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "tests/platform/raw_sqlite.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/file_hash.h"
#include "tests/support/golden_file.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "worksheets/worksheet_modules.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr bool kLocksRefused = true;

// Where a copy is held (pause_at preloaded): at its first calls of the listed functions, each
// time until the test lets it go.
class HoldPoints {
public:
    explicit HoldPoints(const char* calls, int holds = 2)
        : calls_(QString::fromLatin1(calls)), holds_(holds) {}
    void AddTo(QProcessEnvironment& environment) const {
        environment.insert(QStringLiteral("CORVALE_PAUSE_AT"), calls_);
        environment.insert(QStringLiteral("CORVALE_PAUSES"), QString::number(holds_));
        environment.insert(QStringLiteral("CORVALE_PAUSE_DIR"), folder_.path());
    }
    bool Reached(int hold) const { return QFile::exists(Marker("paused", hold)); }
    void LetGo(int hold) const { QFile(Marker("go", hold)).open(QIODevice::WriteOnly); }

private:
    QString Marker(const char* kind, int hold) const {
        return folder_.filePath(QStringLiteral("%1-%2").arg(QLatin1String(kind)).arg(hold));
    }
    QString calls_;
    int holds_;
    QTemporaryDir folder_;
};

// Another copy of the program with the report at path. With locksRefused its file system
// refuses every lock (flock), as a network share without a lock service does. With holds it
// stops at their calls until let go. With linksRefused ("all", or the inode of the one file
// refused) its folder gives files no second name.
class Peer {
public:
    explicit Peer(const QString& path, bool locksRefused = false, const HoldPoints* holds = nullptr,
                  const QString& linksRefused = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath("config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        QStringList preloaded;
        if (locksRefused)
            preloaded << QStringLiteral(CORVALE_FLOCK_REFUSED);
        if (holds) {
            preloaded << QStringLiteral(CORVALE_PAUSE_AT);
            holds->AddTo(environment);
        }
        // After pause_at, which holds a link before it is refused.
        if (!linksRefused.isEmpty()) {
            preloaded << QStringLiteral(CORVALE_LINKS_REFUSED);
            environment.insert(QStringLiteral("CORVALE_LINKS_REFUSED"), linksRefused);
        }
        if (!preloaded.isEmpty()) {
            environment.insert(QStringLiteral("LD_PRELOAD"), preloaded.join(u':'));
            // The sanitizers' runtime need not come first: the preloaded libraries are plain.
            if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
                environment.insert(QStringLiteral("ASAN_OPTIONS"),
                                   environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                       QStringLiteral(":verify_asan_link_order=0"));
        }
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(CORVALE_REPORT_PEER), {path});
    }
    Peer(const QString& path, const HoldPoints* holds) : Peer(path, false, holds) {}
    ~Peer() {
        process_.kill();
        process_.waitForFinished();
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Whether the copy is held at the hold, waiting until it is there or the copy has answered
    // (a minute at most: longer is a hang).
    bool HeldAt(const HoldPoints& holds, int hold) {
        for (int wait = 0; wait < 6000; ++wait) {
            if (holds.Reached(hold))
                return true;
            if (process_.canReadLine() || process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(10);
        }
        return false;
    }
    QString ReadLine() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000))
                return QStringLiteral("(no answer: %1)")
                    .arg(QString::fromLocal8Bit(process_.readAllStandardError()));
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    void StartClose() {
        process_.write("close\n");
        process_.waitForBytesWritten();
    }
    qint64 pid() const { return process_.processId(); }
    // Ends the copy as a crash would, the report still open.
    void Kill() {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QTemporaryDir home_;
    QProcess process_;
};

class ReportLock : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
    }
    void TearDown() override {
        TakeOpenReportDatabase().reset();
        ReleaseReportLock();
        gCRFPath.clear();
    }
    QString Path(const char* name) { return folder_.filePath(QString::fromLatin1(name)); }
    // A closed report of the provider at path.
    QString MakeClosedReport(const char* name, const char* provider = "Prairie Health Center") {
        NewReportIdentity identity = TestReportIdentity(Path(name));
        identity.providerName = QString::fromLatin1(provider);
        EXPECT_TRUE(BuildNewReportFile(identity));
        EXPECT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
        return identity.path;
    }
    // Of the copies' answers (in their order) one is "opened", the others refusals because it
    // is open; closed there, nothing is left beside the report.
    void ExpectOneOpenedAndNothingLeftOnceClosed(const QStringList& answers,
                                                 std::vector<std::unique_ptr<Peer>>& copies) {
        ASSERT_EQ(answers.count(QStringLiteral("opened")), 1) << answers.join(u'|').toStdString();
        for (const QString& answer : answers)
            EXPECT_TRUE(answer == u"opened" ||
                        answer.startsWith(QStringLiteral("refused: The report file TEST.CRF is "
                                                         "open in another copy of Corvale 224")))
                << answer.toStdString();
        Peer& opened = *copies.at(answers.indexOf(QStringLiteral("opened")));
        opened.StartClose();
        EXPECT_EQ(opened.ReadLine(), QStringLiteral("compacted"));
        copies.clear();
        EXPECT_EQ(FolderEntries(folder_.path()), QStringList{QStringLiteral("TEST.CRF")});
    }
    QString ProviderIn(const QString& path) {
        return StockQuery(path, QStringLiteral("SELECT ProviderName FROM Master")).join(u',');
    }

    QTemporaryDir folder_;
    TemporarySettings settings_;
};

TEST_F(ReportLock, AReportOpenInAnotherCopyIsRefusedThereAndLeftAlone) {
    const QString report = MakeClosedReport("TEST.CRF");
    Peer first(report);
    ASSERT_EQ(first.ReadLine(), QStringLiteral("opened"));
    const QByteArray before = FileHash(report);

    // A second copy is told in plain words.
    {
        Peer second(report);
        const QString answer = second.ReadLine();
        EXPECT_TRUE(answer.startsWith(QStringLiteral("refused: The report file TEST.CRF is open "
                                                     "in another copy of Corvale 224")))
            << answer.toStdString();
    }
    // So is this one, in Open, and in Save As and New onto the report.
    SetReportPath(report);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    EXPECT_EQ(opened.result, OpenResult::OpenElsewhere);
    EXPECT_TRUE(opened.description.contains(QStringLiteral("is open in another copy")));
    EXPECT_EQ(gDB, nullptr);
    EXPECT_TRUE(IsReportOpenElsewhere(report));

    const QString other = MakeClosedReport("OTHER.CRF");
    SetReportPath(other);
    ASSERT_EQ(OpenReportAtCurrentPath().result, OpenResult::Opened);
    EXPECT_FALSE(CopyOpenReportTo(report));
    EXPECT_EQ(gCRFPath, other);
    ASSERT_NE(gDB, nullptr);
    EXPECT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("TEST.CRF is open in another copy of Corvale 224"));
        EXPECT_FALSE(BuildNewReportFile(TestReportIdentity(report)));
    }
    EXPECT_EQ(gDB, nullptr);
    EXPECT_EQ(FileHash(report), before);

    // Closed there, it opens here; a copy killed with it open leaves its lock to the next.
    first.StartClose();
    EXPECT_EQ(first.ReadLine(), QStringLiteral("compacted"));
    Peer third(report);
    ASSERT_EQ(third.ReadLine(), QStringLiteral("opened"));
    third.Kill();
    SetReportPath(report);
    EXPECT_EQ(OpenReportAtCurrentPath().result, OpenResult::Opened);
    EXPECT_EQ(ProviderIn(report), QStringLiteral("Prairie Health Center"));
}

// Two copies close two reports of one folder at the same time, each held at its compaction's
// rename until both are there, and let go the other way round: each report keeps its own
// content.
TEST_F(ReportLock, TwoReportsOfOneFolderClosedAtOnceKeepTheirOwnContent) {
    const QString one = MakeClosedReport("one.CRF", "Alpha Clinic");
    const QString two = MakeClosedReport("two.CRF", "Beta Clinic");
    const HoldPoints alphaRename("rename", 1);
    const HoldPoints betaRename("rename", 1);
    Peer alpha(one, &alphaRename);
    Peer beta(two, &betaRename);
    ASSERT_EQ(alpha.ReadLine(), QStringLiteral("opened"));
    ASSERT_EQ(beta.ReadLine(), QStringLiteral("opened"));
    alpha.StartClose();
    ASSERT_TRUE(alpha.HeldAt(alphaRename, 1)) << alpha.ReadLine().toStdString();
    beta.StartClose();
    ASSERT_TRUE(beta.HeldAt(betaRename, 1)) << beta.ReadLine().toStdString();
    betaRename.LetGo(1);
    EXPECT_EQ(beta.ReadLine(), QStringLiteral("compacted"));
    alphaRename.LetGo(1);
    EXPECT_EQ(alpha.ReadLine(), QStringLiteral("compacted"));
    EXPECT_EQ(ProviderIn(one), QStringLiteral("Alpha Clinic"));
    EXPECT_EQ(ProviderIn(two), QStringLiteral("Beta Clinic"));
    EXPECT_EQ(FolderEntries(folder_.path()),
              (QStringList{QStringLiteral("one.CRF"), QStringLiteral("two.CRF")}));
}

// Where the file system refuses locks, the lock file made beside the report is the lock: a
// second copy is refused, naming the first; the lock file goes with the report's Close, and
// one left by a copy killed on this computer is taken over, while one that names no one
// stands. Nothing of the program is left beside the report.
TEST_F(ReportLock, WhereLocksAreRefusedTheLockFileKeepsASecondCopyOutAndNamesTheFirst) {
    const QString report = MakeClosedReport("TEST.CRF");
    const QString lockFile = Path(".TEST.CRF.corvale.lock");
    {
        Peer first(report, kLocksRefused);
        ASSERT_EQ(first.ReadLine(), QStringLiteral("opened"));
        EXPECT_TRUE(
            ReadFileBytes(lockFile).contains("\nprocess=" + QByteArray::number(first.pid())));
        Peer second(report, kLocksRefused);
        const QString answer = second.ReadLine();
        EXPECT_TRUE(answer.startsWith(QStringLiteral("refused: The report file TEST.CRF is open in "
                                                     "another copy of Corvale 224, by ")))
            << answer.toStdString();
        EXPECT_TRUE(answer.contains(QStringLiteral(" on computer %1 (process %2) since ")
                                        .arg(QSysInfo::machineHostName())
                                        .arg(first.pid())))
            << answer.toStdString();
        EXPECT_TRUE(answer.endsWith(QStringLiteral(". Close it there first, then try again.")))
            << answer.toStdString();
        first.StartClose();
        EXPECT_EQ(first.ReadLine(), QStringLiteral("compacted"));
    }
    EXPECT_EQ(FolderEntries(folder_.path()), QStringList{QStringLiteral("TEST.CRF")});

    // A lock file that names no one may be one its maker is still writing, or the lock of a
    // copy on a computer whose locks work (its lock file stays empty): it stands, however old.
    {
        QFile empty(lockFile);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    const QString unnamed =
        QStringLiteral("refused: The report file TEST.CRF is open in another copy of Corvale 224 "
                       "(yours or another user's, on this or another computer), or such a copy "
                       "stopped before it could name itself in the hidden file "
                       ".TEST.CRF.corvale.lock beside the report. Close it there first, then try "
                       "again; if no copy of Corvale 224 has it open, remove that file.");
    EXPECT_EQ(Peer(report, kLocksRefused).ReadLine(), unnamed);
    {
        QFile empty(lockFile);
        ASSERT_TRUE(empty.open(QIODevice::ReadWrite));
        ASSERT_TRUE(empty.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                      QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Peer(report, kLocksRefused).ReadLine(), unnamed);
    EXPECT_EQ(ReadFileBytes(lockFile), QByteArray());
    ASSERT_TRUE(QFile::remove(lockFile));

    Peer killed(report, kLocksRefused);
    ASSERT_EQ(killed.ReadLine(), QStringLiteral("opened"));
    killed.Kill();
    ASSERT_TRUE(QFile::exists(lockFile));
    Peer next(report, kLocksRefused);
    ASSERT_EQ(next.ReadLine(), QStringLiteral("opened"));
    next.StartClose();
    EXPECT_EQ(next.ReadLine(), QStringLiteral("compacted"));
    EXPECT_EQ(FolderEntries(folder_.path()), QStringList{QStringLiteral("TEST.CRF")});
}

// A lock file of a copy on another computer is left alone (whether that copy still runs
// cannot be told here), also where locks work, and the refusal says what to do if that copy
// does not run; a lock file that cannot be made at all refuses the report too, before it is
// read.
TEST_F(ReportLock, ALockOfAnotherComputerOrNoneThatCanBeMadeRefusesTheReport) {
    const QString report = MakeClosedReport("TEST.CRF");
    const QByteArray before = FileHash(report);
    const QString lockFile = Path(".TEST.CRF.corvale.lock");
    const QByteArray farAway = "Corvale 224 lock\nhost=far-away-host\nprocess=4242\nstarted=7\n"
                               "user=ann\ntime=2026-12-15T22:31:05\n";
    {
        QFile file(lockFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(farAway);
    }
    const QString refused =
        QStringLiteral("refused: The report file TEST.CRF is open in another copy of Corvale 224, "
                       "by ann on computer far-away-host (process 4242) since 12/15/2026 22:31. "
                       "Close it there first, then try again. If Corvale 224 no longer runs on "
                       "far-away-host, remove the hidden file .TEST.CRF.corvale.lock beside the "
                       "report.");
    EXPECT_EQ(Peer(report, kLocksRefused).ReadLine(), refused);
    // A copy whose locks work respects it too (a lock service that failed for a while).
    EXPECT_EQ(Peer(report).ReadLine(), refused);
    EXPECT_EQ(ReadFileBytes(lockFile), farAway);

    // Where the lock file's name is taken by a folder, no lock can be made either way.
    ASSERT_TRUE(QFile::remove(lockFile));
    ASSERT_TRUE(QDir().mkdir(lockFile));
    SetReportPath(report);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    EXPECT_EQ(opened.result, OpenResult::Unlockable);
    EXPECT_EQ(opened.description,
              QStringLiteral("The report file TEST.CRF cannot be locked against other copies of "
                             "Corvale 224 (the lock file .TEST.CRF.corvale.lock cannot be made: "
                             "Is a directory), and without a lock two copies could change it at "
                             "once. Copy it to a folder of your own and use the copy there."));
    EXPECT_EQ(gDB, nullptr);
    EXPECT_EQ(FileHash(report), before);
}

// Copies of both lock modes race for one report: the first is held at a step of taking the
// lock (the write of its name, or the takeover of a left lock file), a second copy opens
// meanwhile, and a third at the first copy's next hold (or once it has answered). One copy
// has the report, the others are refused; once it is closed, nothing of them is left.
struct LockRace {
    const char* name;
    bool leftLock; // a lock file naming a copy of this computer that runs no more
    bool heldLocksRefused;
    const char* heldAt;
    bool secondLocksRefused;
    bool thirdLocksRefused;
};

void PrintTo(const LockRace& race, std::ostream* out) {
    *out << race.name;
}

class ReportLockRace : public ReportLock, public ::testing::WithParamInterface<LockRace> {};

// A lock file of a copy that ran on this computer and runs no more.
QByteArray LockOfAGoneCopy() {
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    EXPECT_TRUE(gone.waitForStarted());
    const qint64 process = gone.processId();
    EXPECT_TRUE(gone.waitForFinished());
    return "Corvale 224 lock\nhost=" + QSysInfo::machineHostName().toUtf8() +
           "\nprocess=" + QByteArray::number(process) +
           "\nstarted=1\nuser=ann\ntime=2026-12-15T22:31:05\n";
}

// Leaves such a lock file at path; its bytes.
QByteArray LeaveLockOfAGoneCopy(const QString& path) {
    const QByteArray left = LockOfAGoneCopy();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(left) == left.size());
    return left;
}

TEST_P(ReportLockRace, OneCopyHasTheReport) {
    const LockRace& race = GetParam();
    const QString report = MakeClosedReport("TEST.CRF");
    if (race.leftLock)
        LeaveLockOfAGoneCopy(Path(".TEST.CRF.corvale.lock"));
    const HoldPoints holds(race.heldAt);
    std::vector<std::unique_ptr<Peer>> copies;
    copies.push_back(std::make_unique<Peer>(report, race.heldLocksRefused, &holds));
    Peer& held = *copies.front();
    ASSERT_TRUE(held.HeldAt(holds, 1)) << held.ReadLine().toStdString();
    QStringList answers;
    copies.push_back(std::make_unique<Peer>(report, race.secondLocksRefused));
    answers << copies.back()->ReadLine();
    holds.LetGo(1);
    held.HeldAt(holds, 2);
    copies.push_back(std::make_unique<Peer>(report, race.thirdLocksRefused));
    answers << copies.back()->ReadLine();
    holds.LetGo(2);
    answers.prepend(held.ReadLine());

    ExpectOneOpenedAndNothingLeftOnceClosed(answers, copies);
}

constexpr const char* kTakeOverSteps = "link,rename,ftruncate";

INSTANTIATE_TEST_SUITE_P(
    BothLockModes, ReportLockRace,
    ::testing::Values(LockRace{"RefusedCopyWritingItsNameAndAFlockingOne", false, kLocksRefused,
                               "pwrite", false, kLocksRefused},
                      LockRace{"FlockingCopyTakingOverAndARefusedOne", true, false, kTakeOverSteps,
                               kLocksRefused, false},
                      LockRace{"RefusedCopyTakingOverAndAFlockingOne", true, kLocksRefused,
                               kTakeOverSteps, false, kLocksRefused},
                      LockRace{"ThreeRefusedCopiesTakingOver", true, kLocksRefused, kTakeOverSteps,
                               kLocksRefused, kLocksRefused},
                      LockRace{"TwoRefusedCopiesTakingOverAndAFlockingOne", true, kLocksRefused,
                               kTakeOverSteps, kLocksRefused, false}),
    [](const ::testing::TestParamInfo<LockRace>& row) { return std::string(row.param.name); });

// Where locks are refused and the folder gives no second name, a pair lock left by a copy of
// this computer that runs no more is not taken over either: saving a pair there is refused,
// naming the file, its maker and what to do, and opening the report beside it leaves it; once
// the user removes it, the pair is saved.
TEST_F(ReportLock, APairLockThatCannotBeTakenOverIsNamedWithWhatToDo) {
    const QString report = MakeClosedReport("TEST.CRF");
    const QString pairLock = Path(".corvale-pair.lock");
    const QByteArray left = LeaveLockOfAGoneCopy(pairLock);
    const QString noLinks = QStringLiteral("all");
    EXPECT_EQ(Peer(folder_.path(), kLocksRefused, nullptr, noLinks).ReadLine(),
              QStringLiteral("not saved: The hidden file %1 was left by a copy of Corvale 224 "
                             "that no longer runs (%2), which this folder does not let the "
                             "program take over safely: remove that file, then try again.")
                  .arg(pairLock, DescribeLockHolder(*ParseLockFileText(left))));
    {
        Peer opening(report, kLocksRefused, nullptr, noLinks);
        ASSERT_EQ(opening.ReadLine(), QStringLiteral("opened"));
        opening.StartClose();
        EXPECT_EQ(opening.ReadLine(), QStringLiteral("compacted"));
    }
    EXPECT_EQ(ReadFileBytes(pairLock), left);
    ASSERT_TRUE(QFile::remove(pairLock));
    EXPECT_EQ(Peer(folder_.path(), kLocksRefused, nullptr, noLinks).ReadLine(),
              QStringLiteral("saved"));
}

// A lock file of a copy of this computer that runs no more, in a folder that gives it no second
// name: another user's lock file under protected hard links, or any file on a file system
// without links. Three copies race for the report, the first held at each link and rename it
// makes: a second copy comes at its second hold and a third at its third (where the left file
// was moved aside and back, at the move and at the move back). Never do two copies have the
// report. Where locks work, the flock on the left file is the lock; where they are refused no
// copy takes it over, each refusal names it, its maker and how to remove it, and once it is
// removed the report opens.
struct StaleLockRace {
    const char* name;
    bool locksRefused;
    bool anotherUsers; // only the left file refuses a second name
};

void PrintTo(const StaleLockRace& race, std::ostream* out) {
    *out << race.name;
}

class StaleLockWithoutSecondName : public ReportLock,
                                   public ::testing::WithParamInterface<StaleLockRace> {};

TEST_P(StaleLockWithoutSecondName, NeverTwoCopiesHaveTheReport) {
    const StaleLockRace& race = GetParam();
    const QString report = MakeClosedReport("TEST.CRF");
    const QString lockFile = Path(".TEST.CRF.corvale.lock");
    const QByteArray left = LeaveLockOfAGoneCopy(lockFile);
    struct stat leftFile {};
    ASSERT_EQ(::stat(QFile::encodeName(lockFile).constData(), &leftFile), 0);
    const QString linksRefused = race.anotherUsers
                                     ? QString::number(static_cast<qulonglong>(leftFile.st_ino))
                                     : QStringLiteral("all");
    constexpr int kHolds = 4;
    const HoldPoints holds("link,rename", kHolds);
    std::vector<std::unique_ptr<Peer>> copies;
    copies.push_back(std::make_unique<Peer>(report, race.locksRefused, &holds, linksRefused));
    Peer& held = *copies.front();
    ASSERT_TRUE(held.HeldAt(holds, 1)) << held.ReadLine().toStdString();
    QStringList answers;
    for (int hold = 1; hold <= kHolds; ++hold) {
        if (hold == 2 || hold == 3) {
            copies.push_back(
                std::make_unique<Peer>(report, race.locksRefused, nullptr, linksRefused));
            answers << copies.back()->ReadLine();
        }
        holds.LetGo(hold);
        held.HeldAt(holds, hold + 1);
    }
    answers.prepend(held.ReadLine());

    ASSERT_LE(answers.count(QStringLiteral("opened")), 1) << answers.join(u'|').toStdString();
    const QString leftBehind =
        QStringLiteral("refused: The report file TEST.CRF is locked by the hidden file "
                       ".TEST.CRF.corvale.lock beside it, left by a copy of Corvale 224 that no "
                       "longer runs (%1), which this folder does not let the program take over "
                       "safely: if no copy of Corvale 224 has the report open, remove that file "
                       "(or ask whoever looks after the folder to), then open the report again.")
            .arg(DescribeLockHolder(*ParseLockFileText(left)));
    if (race.locksRefused) {
        EXPECT_EQ(answers, QStringList(3, leftBehind));
        EXPECT_EQ(ReadFileBytes(lockFile), left);
        copies.clear();
        ASSERT_TRUE(QFile::remove(lockFile));
        copies.push_back(std::make_unique<Peer>(report, race.locksRefused, nullptr, linksRefused));
        answers = QStringList{copies.back()->ReadLine()};
    }
    ExpectOneOpenedAndNothingLeftOnceClosed(answers, copies);
}

INSTANTIATE_TEST_SUITE_P(
    BothLockModes, StaleLockWithoutSecondName,
    ::testing::Values(StaleLockRace{"AnotherUsersFlocked", false, true},
                      StaleLockRace{"AnotherUsersWhereLocksAreRefused", kLocksRefused, true},
                      StaleLockRace{"NoLinksFlocked", false, false},
                      StaleLockRace{"NeitherLinksNorLocks", kLocksRefused, false}),
    [](const ::testing::TestParamInfo<StaleLockRace>& row) { return std::string(row.param.name); });

// A copy killed while it saved a pair of files in the report's folder as an ECR build does, at
// the link that names the folder's pair lock or at its first rename, leaves that lock (or the
// name it was made under) behind: the next opening of the report removes it, in both lock
// modes, with the rest of what the copy left.
struct KilledSaving {
    const char* name;
    bool locksRefused;
    const char* heldAt;
    int hold; // the hold of heldAt's calls it is killed at (its own lock file's link is first)
    const char* left; // what it leaves: a name beginning so
};

void PrintTo(const KilledSaving& row, std::ostream* out) {
    *out << row.name;
}

class KilledWhileSavingAPair : public ReportLock,
                               public ::testing::WithParamInterface<KilledSaving> {};

TEST_P(KilledWhileSavingAPair, TheNextOpeningLeavesNothingOfIt) {
    const KilledSaving& row = GetParam();
    const QString report = MakeClosedReport("TEST.CRF");
    const HoldPoints holds(row.heldAt, row.hold);
    Peer saving(folder_.path(), row.locksRefused, &holds);
    for (int hold = 1; hold < row.hold; ++hold) {
        ASSERT_TRUE(saving.HeldAt(holds, hold)) << saving.ReadLine().toStdString();
        holds.LetGo(hold);
    }
    ASSERT_TRUE(saving.HeldAt(holds, row.hold)) << saving.ReadLine().toStdString();
    saving.Kill();
    const QStringList left = FolderEntries(folder_.path());
    ASSERT_TRUE(std::any_of(left.begin(), left.end(), [&row](const QString& name) {
        return name.startsWith(QString::fromLatin1(row.left));
    })) << left.join(u' ').toStdString();

    Peer next(report, row.locksRefused);
    ASSERT_EQ(next.ReadLine(), QStringLiteral("opened"));
    next.StartClose();
    EXPECT_EQ(next.ReadLine(), QStringLiteral("compacted"));
    EXPECT_EQ(FolderEntries(folder_.path()), QStringList{QStringLiteral("TEST.CRF")});
}

INSTANTIATE_TEST_SUITE_P(
    BothLockModes, KilledWhileSavingAPair,
    ::testing::Values(
        KilledSaving{"FlockedAtTheLocksLink", false, "link", 3, ".corvale-pair.lock.new."},
        KilledSaving{"FlockedAtTheFirstRename", false, "rename", 1, ".corvale-pair.lock"},
        KilledSaving{"LockFileAloneAtTheLocksLink", kLocksRefused, "link", 3,
                     ".corvale-pair.lock.new."},
        KilledSaving{"LockFileAloneAtTheFirstRename", kLocksRefused, "rename", 1,
                     ".corvale-pair.lock"}),
    [](const ::testing::TestParamInfo<KilledSaving>& row) { return std::string(row.param.name); });

} // namespace
