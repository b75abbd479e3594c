// Two running copies of the program on one folder, each with settings and runtime folders of
// its own (as two users, or one user's two sessions): the other copy is report_peer.

#include "store/report_file.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "tests/platform/raw_sqlite.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "worksheets/worksheet_modules.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Another copy of the program with the report at path. With renameDelayMs its renames wait
// that long (strace's delay injection), so that closes of two copies overlap for certain.
class Peer {
public:
    explicit Peer(const QString& path, int renameDelayMs = 0) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath("config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        process_.setProcessEnvironment(environment);
        const QString peer = QStringLiteral(CORVALE_REPORT_PEER);
        if (renameDelayMs == 0) {
            process_.start(peer, {path});
        } else {
            const QString renames = QStringLiteral("rename,renameat,renameat2");
            process_.start(
                QStringLiteral("strace"),
                {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                 QStringLiteral("/dev/null"), QStringLiteral("-e"),
                 QStringLiteral("trace=") + renames, QStringLiteral("-e"),
                 QStringLiteral("inject=%1:delay_enter=%2").arg(renames).arg(renameDelayMs * 1000),
                 peer, path});
        }
    }
    ~Peer() {
        process_.kill();
        process_.waitForFinished();
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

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

// Two copies close two reports of one folder at the same time, each compaction's rename held
// back so that they overlap: each report keeps its own content.
TEST_F(ReportLock, TwoReportsOfOneFolderClosedAtOnceKeepTheirOwnContent) {
    const QString one = MakeClosedReport("one.CRF", "Alpha Clinic");
    const QString two = MakeClosedReport("two.CRF", "Beta Clinic");
    Peer alpha(one, 1000);
    Peer beta(two, 3000);
    ASSERT_EQ(alpha.ReadLine(), QStringLiteral("opened"));
    ASSERT_EQ(beta.ReadLine(), QStringLiteral("opened"));
    alpha.StartClose();
    QThread::msleep(300);
    beta.StartClose();
    EXPECT_EQ(alpha.ReadLine(), QStringLiteral("compacted"));
    EXPECT_EQ(beta.ReadLine(), QStringLiteral("compacted"));
    EXPECT_EQ(ProviderIn(one), QStringLiteral("Alpha Clinic"));
    EXPECT_EQ(ProviderIn(two), QStringLiteral("Beta Clinic"));
    EXPECT_EQ(FolderEntries(folder_.path()),
              (QStringList{QStringLiteral("one.CRF"), QStringLiteral("two.CRF")}));
}

} // namespace
