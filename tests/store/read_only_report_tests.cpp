// A report file, or its folder, that the user may not write: opening it is refused with a
// message that says so and what to do, and nothing is written. Permission bits do not bind
// root, so this binary runs in a user namespace without privileges
// (run_in_namespace.sh unprivileged); where the bits still do not bind, the tests skip.

#include "store/report_file.h"

#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "tests/platform/raw_sqlite.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/file_hash.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/permission_bits.h"
#include "tests/support/skip_group.h"
#include "worksheets/worksheet_modules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void SetMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

class ReadOnlyReport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(outer_.isValid());
        if (!PermissionBitsBind(outer_.path()))
            SKIP_GROUP("namespaces", "permission bits do not bind this user (root outside a user "
                                     "namespace): a read-only file cannot be made here");
        InstallWorksheetModules();
        ASSERT_TRUE(QDir(outer_.path()).mkdir(QStringLiteral("reports")));
        report_ = QDir(folder()).filePath(QStringLiteral("TEST.CRF"));
        ASSERT_TRUE(BuildNewReportFile(TestReportIdentity(report_)));
        ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
    }
    void TearDown() override {
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
        if (!report_.isEmpty()) {
            ::chmod(QFile::encodeName(folder()).constData(), 0755);
            ::chmod(QFile::encodeName(report_).constData(), 0644);
        }
    }
    QString folder() const { return QDir(outer_.path()).filePath(QStringLiteral("reports")); }

    QTemporaryDir outer_;
    QString report_;
    FixedClock clock_{QDate(2024, 3, 15), QTime(10, 30)};
};

// With a change cut off in the report (its own journal beside it): a read-only file cannot be
// rolled back, which is said with what helps, both files kept; in a read-only folder the
// rollback needs no new file, so the report is whole again and the journal, which cannot go,
// is left spent (nothing plays it back), and the refusal is the folder's.
TEST_F(ReadOnlyReport, RefusedWithWhatToDoAndLeftAsItWas) {
    struct Case {
        const char* what;
        mode_t fileMode, folderMode;
        bool cutOff;
        const char* says;
        const char* remedy;
    };
    const Case cases[] = {
        {"read-only file", 0444, 0755, false, "The file", "copy it to a folder of your own"},
        {"read-only folder", 0644, 0555, false, "The folder", "copy the report file to a folder"},
        {"read-only file, a change cut off", 0444, 0755, true, "The file",
         "copy the report file together with its journal, both under their names, to a folder "
         "of your own"},
        {"read-only folder, a change cut off", 0644, 0555, true, "The folder",
         "copy the report file to a folder"},
    };
    const QString committed = QDir(outer_.path()).filePath(QStringLiteral("COMMITTED.CRF"));
    ASSERT_TRUE(QFile::copy(report_, committed));
    const QString journal = Database::JournalPath(report_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMode(folder(), 0755);
        QFile::remove(report_);
        QFile::remove(journal);
        ASSERT_TRUE(QFile::copy(committed, report_));
        if (c.cutOff)
            LeaveCutOffChange(report_, QStringLiteral("UPDATE A SET Col_1 = 777;"));
        SetMode(report_, c.fileMode);
        SetMode(folder(), c.folderMode);
        const QByteArray before = FileHash(report_);
        const QByteArray journalBefore = FileHash(journal);
        SetReportPath(report_);
        const OpenOutcome opened = OpenReportAtCurrentPath();
        EXPECT_EQ(opened.result, OpenResult::ReadOnly);
        const QString text = opened.description;
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.says))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("cannot be written"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.remedy))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("open the copy"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("readonly database"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("I/O error"))) << text.toStdString();
        EXPECT_EQ(gDB, nullptr);
        EXPECT_TRUE(gCRFPath.isEmpty());
        QStringList left{QStringLiteral("TEST.CRF")};
        if (!c.cutOff) {
            EXPECT_EQ(FileHash(report_), before);
            EXPECT_EQ(RefusedFileSentence(opened),
                      QStringLiteral("Nothing in the file was changed."));
        } else if (c.fileMode == 0444) {
            left << QStringLiteral("TEST.CRF-journal");
            EXPECT_EQ(FileHash(report_), before);
            EXPECT_EQ(FileHash(journal), journalBefore);
            EXPECT_EQ(RefusedFileSentence(opened), QString());
        } else {
            left << QStringLiteral("TEST.CRF-journal");
            EXPECT_EQ(FileHash(report_), FileHash(committed));
            EXPECT_NE(FileHash(journal), journalBefore);
            EXPECT_EQ(Database::RollBackInterruptedWrite(report_).change, CutOffChange::None);
            EXPECT_TRUE(RefusedFileSentence(opened).contains(
                QStringLiteral("a change cut off before it was complete was undone")))
                << RefusedFileSentence(opened).toStdString();
        }
        EXPECT_EQ(FolderEntries(folder()), left);
        // Writable again, it opens, the change cut off undone.
        SetMode(report_, 0644);
        SetMode(folder(), 0755);
        SetReportPath(report_);
        const OpenOutcome writable = OpenReportAtCurrentPath();
        EXPECT_EQ(writable.result, OpenResult::Opened) << writable.description.toStdString();
        EXPECT_EQ(
            gDB->QueryValue(QStringLiteral("SELECT count(*) FROM A WHERE Col_1 = 777")).toDouble(),
            0);
        TakeOpenReportDatabase().reset();
        ReleaseReportLock();
        gCRFPath.clear();
        EXPECT_EQ(FolderEntries(folder()), QStringList{QStringLiteral("TEST.CRF")});
    }
}

// A read-only report (another user's, or made read-only) in a folder the user may write is a
// target neither Save As nor New replaces: each says so, naming it, and it keeps every byte.
TEST_F(ReadOnlyReport, SaveAsAndNewRefuseAReadOnlyTarget) {
    const QString target = QDir(folder()).filePath(QStringLiteral("T.CRF"));
    ASSERT_TRUE(QFile::copy(report_, target));
    SetMode(target, 0444);
    const QByteArray before = FileHash(target);
    QStringList boxes;
    SetMessageBoxHandler([&boxes](const MessageBoxRequest& request) {
        boxes << request.prompt;
        return DefaultAnswer(request);
    });
    const QString refusal = QStringLiteral("The file %1 is read-only, or your user may not change "
                                           "it: it is not replaced.")
                                .arg(target);

    SetReportPath(report_);
    ASSERT_EQ(OpenReportAtCurrentPath().result, OpenResult::Opened);
    QString reason;
    EXPECT_FALSE(CopyOpenReportTo(target, &reason));
    EXPECT_TRUE(reason.startsWith(refusal)) << reason.toStdString();
    EXPECT_EQ(gCRFPath, report_);
    EXPECT_NE(gDB, nullptr);
    EXPECT_EQ(FileHash(target), before);
    TakeOpenReportDatabase().reset();
    ReleaseReportLock();

    EXPECT_FALSE(BuildNewReportFile(TestReportIdentity(target)));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().startsWith(refusal)) << boxes.front().toStdString();
    EXPECT_EQ(FileHash(target), before);
    EXPECT_EQ(FolderEntries(folder()), (QStringList{"T.CRF", "TEST.CRF"}));
    SetMessageBoxHandler({});
    SetMode(target, 0644);
}

} // namespace
