// The copy of a filed file to a removable medium (temporary folders stand for the media) and
// the captions of the media's option buttons.

#include "filing/removable_copy.h"
#include "tests/filing/copy_test_files.h"
#include "tests/support/qstring_printer.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RemovableDriveCaption, NamesTheMountPointsLastFolderAsAccessKey) {
    struct Case {
        const char* mountPoint;
        const char* caption;
    };
    const Case cases[] = {
        {"/media/ann/KINGSTON", "Copy To The &KINGSTON Drive"},
        {"/media/ann/SD CARD/", "Copy To The &SD CARD Drive"},
        {"/mnt/R&D", "Copy To The &R&&D Drive"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemovableDriveCaption(QString::fromUtf8(c.mountPoint)),
                  QString::fromUtf8(c.caption));
}

class CopyToMedium : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(source_.isValid() && medium_.isValid());
        sourcePath_ = source_.filePath(QStringLiteral("FQ141850.23A1"));
        WriteCopyTestFile(sourcePath_, "1 new ECR\r\n");
    }
    QTemporaryDir source_;
    QTemporaryDir medium_;
    QString sourcePath_;
};

TEST_F(CopyToMedium, ReplacesAnOlderCopyAndLeavesNoTemporaryFile) {
    const QString destination = medium_.filePath(QStringLiteral("FQ141850.23A1"));
    WriteCopyTestFile(destination, "an older and longer copy\r\n");
    EXPECT_EQ(CopyReplacing(sourcePath_, destination), QString());
    EXPECT_EQ(ReadCopyTestFile(destination), QByteArray("1 new ECR\r\n"));
    EXPECT_EQ(QDir(medium_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("FQ141850.23A1")});
}

TEST_F(CopyToMedium, AMediumThatIsGoneGivesThePlatformsErrorAndAMissingSourceToo) {
    const QString gone = medium_.filePath(QStringLiteral("pulled/FQ141850.23A1"));
    EXPECT_FALSE(CopyReplacing(sourcePath_, gone).isEmpty());
    EXPECT_FALSE(QFile::exists(gone));

    const QString destination = medium_.filePath(QStringLiteral("PI141850.23A1"));
    WriteCopyTestFile(destination, "kept\r\n");
    EXPECT_FALSE(
        CopyReplacing(source_.filePath(QStringLiteral("PI141850.23A1")), destination).isEmpty());
    EXPECT_EQ(ReadCopyTestFile(destination), QByteArray("kept\r\n"));
    EXPECT_EQ(QDir(medium_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("PI141850.23A1")});
}

// A failure names the file the user knows, never the hidden file it is first written to.
TEST_F(CopyToMedium, FailuresNameTheDestinationNotTheHiddenCopy) {
    const QString inFolderGone = medium_.filePath(QStringLiteral("pulled/FQ141850.23A1"));
    const QString overAFolder = medium_.filePath(QStringLiteral("PI141850.23A1"));
    ASSERT_TRUE(QDir().mkpath(overAFolder + QStringLiteral("/inside")));
    for (const QString& destination : {inFolderGone, overAFolder}) {
        const QString failure = CopyReplacing(sourcePath_, destination);
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_FALSE(failure.contains(QStringLiteral(".copy"))) << failure.toStdString();
    }
    EXPECT_EQ(QDir(medium_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
