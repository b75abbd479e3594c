// An ECR build over an earlier pair the user may not change (read-only, or another user's):
// refused, naming the file, as Save As and New refuse such a report, and the pair keeps every
// byte and its mode. Permission bits do not bind root, so this binary runs in a user
// namespace without privileges (run_in_namespace.sh unprivileged); elsewhere it skips.

#include "tests/filing/copy_test_files.h"
#include "tests/filing/ecr_build_fixture.h"

#include "platform/db/database.h"
#include "tests/platform/raw_sqlite.h"
#include "tests/support/file_hash.h"
#include "tests/support/permission_bits.h"
#include "tests/support/skip_group.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

mode_t ModeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

using ReadOnlyPair = EcrBuildFixture;

TEST_F(ReadOnlyPair, ABuildOverAReadOnlyEarlierFileIsRefusedNamingIt) {
    if (!PermissionBitsBind(folder_.path()))
        SKIP_GROUP("namespaces", "permission bits do not bind this user (root outside a user "
                                 "namespace): a read-only file cannot be made here");
    WriteCopyTestFile(DefaultEcr(), "an earlier sealed ECR file\r\n");
    WriteCopyTestFile(DefaultPi(), "an earlier sealed PI file\r\n");
    const QStringList entries = FolderEntries(folder_.path());
    for (const QString& readOnly : {DefaultEcr(), DefaultPi()}) {
        SCOPED_TRACE(readOnly.toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
        const QByteArray ecrBefore = FileHash(DefaultEcr()), piBefore = FileHash(DefaultPi());
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Reason: The file %1 is read-only, or your user may not "
                                    "change it: it is not replaced.")
                         .arg(readOnly));
        Build({DefaultEcr()});
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown().front().title, QStringLiteral("ECR Build Error"));
        EXPECT_TRUE(boxes.shown().front().prompt.endsWith(
            QStringLiteral("The earlier files %1 and %2 are kept as they were.")
                .arg(DefaultEcr(), DefaultPi())));
        EXPECT_EQ(FileHash(DefaultEcr()), ecrBefore);
        EXPECT_EQ(FileHash(DefaultPi()), piBefore);
        EXPECT_EQ(ModeOf(readOnly), 0444u);
        EXPECT_EQ(FolderEntries(folder_.path()), entries);
        EXPECT_TRUE(seal_.calls.empty());
        EXPECT_EQ(handedOff_, QStringList());
        ExpectSharedStateRestored();
        ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0644), 0);
    }
    // Writable again, the pair is replaced.
    Build({DefaultEcr()});
    EXPECT_EQ(handedOff_, QStringList({DefaultEcr(), DefaultPi()}));
}

// A folder the user may not write is named as the folder, not as a file in it; nothing is
// written there.
TEST_F(ReadOnlyPair, ABuildIntoAFolderTheUserMayNotWriteNamesTheFolder) {
    if (!PermissionBitsBind(folder_.path()))
        SKIP_GROUP("namespaces", "permission bits do not bind this user (root outside a user "
                                 "namespace): a read-only folder cannot be made here");
    const QString closed = FolderFile("closed");
    ASSERT_TRUE(QDir().mkdir(closed));
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Step: Choosing the ECR file\nReason: The folder %1 may not be "
                                "written: %2. Nothing was saved there; choose another folder.\n\n"
                                "No ECR or PI file of this build was left.")
                     .arg(closed, QString::fromLocal8Bit(std::strerror(EACCES))));
    Build({closed + QStringLiteral("/FQ141850.23A1")});
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(QDir(closed).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_TRUE(seal_.calls.empty());
    ExpectSharedStateRestored();
    ::chmod(QFile::encodeName(closed).constData(), 0755);
}

} // namespace
