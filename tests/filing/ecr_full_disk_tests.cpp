// A disk that fills up while a file is written: the failure gives the system's reason. Run in
// a private mount namespace (run_in_namespace.sh mounts), where a small file system can be
// mounted for the test alone; elsewhere these tests skip.

#include "tests/filing/ecr_build_fixture.h"

#include "platform/db/database.h"
#include "platform/text_file.h"
#include "tests/support/skip_group.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

// A tmpfs of the given size ("4k"), mounted while the object lives.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const char* size) {
        if (qEnvironmentVariable("CORVALE_PRIVATE_MOUNTS") != u"1") {
            problem_ = "not in a private mount namespace (unshare unavailable)";
            return;
        }
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            problem_ = std::string("mount: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallFileSystem() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    const std::string& problem() const { return problem_; }
    QString filePath(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    std::string problem_;
};

#define SKIP_WITHOUT(disk)                                                                         \
    if (!(disk).problem().empty())                                                                 \
    SKIP_GROUP("namespaces", "no small file system can be mounted here: " + (disk).problem())

const QString kNoSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

// The disk fills in the middle of a block: part of it is written, the rest refused.
TEST(FullDisk, TextFileWriterGivesTheSystemsReason) {
    SmallFileSystem disk("16k");
    SKIP_WITHOUT(disk);
    const QString path = disk.filePath("big.txt");
    try {
        TextFileWriter file(path);
        for (int line = 0; line < 4000; ++line)
            file.writeLine(QStringLiteral("a line of the print that will not fit on the disk"));
        file.close();
        FAIL() << "the writer did not notice the full disk";
    } catch (const FileError& error) {
        EXPECT_EQ(error.description(), path + QStringLiteral(": ") + kNoSpace);
    }
}

using EcrFullDisk = EcrBuildFixture;

// A new report's ECR file fits on a disk of one page, its PI file, the whole print, does not.
// The sealed ECR file is removed with the cut-off PI file: one without the other is no filing.
TEST_F(EcrFullDisk, BuildStopsWithTheSystemsReasonAndLeavesNoFile) {
    SmallFileSystem disk("4k");
    SKIP_WITHOUT(disk);
    const QString pi = disk.filePath("PI141850.23A1");
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Reason: ") + pi + QStringLiteral(": ") + kNoSpace, vb::OK);
    Build({disk.filePath("FQ141850.23A1")});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(boxes.shown().front().prompt.contains(QStringLiteral("Unknown error")));
    EXPECT_EQ(handedOff_, QStringList());
    EXPECT_EQ(seal_.calls.size(), 1u) << "the ECR file was sealed";
    EXPECT_EQ(QDir(disk.filePath(".")).entryList(QDir::Files), QStringList());
    ExpectSharedStateRestored();
}

} // namespace
