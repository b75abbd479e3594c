// The copy of a filed file to a removable medium (temporary folders stand for the media) and
// the captions of the media's option buttons.

#include "filing/removable_copy.h"
#include "tests/filing/copy_test_files.h"
#include "tests/support/qstring_printer.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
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
        sources_ = {source_.filePath(QStringLiteral("FQ141850.23A1")),
                    source_.filePath(QStringLiteral("PI141850.23A1"))};
        WriteCopyTestFile(sources_.ecr, "1 new ECR\r\n");
        WriteCopyTestFile(sources_.pi, "new PI\r\n");
    }
    QString OnMedium(const char* name) const { return medium_.filePath(QString::fromLatin1(name)); }
    QStringList MediumFiles() const {
        return QDir(medium_.path()).entryList(QDir::Files | QDir::Hidden);
    }
    QTemporaryDir source_;
    QTemporaryDir medium_;
    EcrFilePaths sources_;
};

TEST_F(CopyToMedium, ReplacesAnEarlierPairAndLeavesNoHiddenFile) {
    WriteCopyTestFile(OnMedium("FQ141850.23A1"), "an earlier and longer copy\r\n");
    WriteCopyTestFile(OnMedium("PI141850.23A1"), "an earlier PI\r\n");
    const PairCopyOutcome copied = CopyPairToMedium(sources_, medium_.path());
    EXPECT_EQ(copied.error, QString());
    EXPECT_EQ(copied.warning, QString());
    EXPECT_EQ(ReadCopyTestFile(OnMedium("FQ141850.23A1")), QByteArray("1 new ECR\r\n"));
    EXPECT_EQ(ReadCopyTestFile(OnMedium("PI141850.23A1")), QByteArray("new PI\r\n"));
    EXPECT_EQ(MediumFiles(), (QStringList{"FQ141850.23A1", "PI141850.23A1"}));
}

// A copy that fails leaves the medium as it was and says what it holds, naming the files the
// user knows, never the hidden ones they are first written to.
TEST_F(CopyToMedium, AFailureKeepsWhatTheMediumHeldAndSaysWhat) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString medium;
        const char* holds;
    };
    const QString gone = medium_.filePath(QStringLiteral("pulled"));
    const auto earlierPair = [this] {
        WriteCopyTestFile(OnMedium("FQ141850.23A1"), "earlier ECR\r\n");
        WriteCopyTestFile(OnMedium("PI141850.23A1"), "earlier PI\r\n");
    };
    const Case cases[] = {
        {"medium pulled out", [] {}, gone, "Neither file was copied to the medium."},
        {"PI file gone, an earlier pair on the medium",
         [&] {
             earlierPair();
             QFile::remove(sources_.pi);
         },
         medium_.path(),
         "Neither file was copied to the medium. The earlier files %1 and %2 are kept as they "
         "were."},
        {"ECR file gone, only an earlier ECR file on the medium",
         [&] {
             WriteCopyTestFile(sources_.pi, "new PI\r\n");
             QFile::remove(sources_.ecr);
             QFile::remove(OnMedium("PI141850.23A1"));
         },
         medium_.path(),
         "Neither file was copied to the medium. The earlier file %1 is kept as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const QStringList before = MediumFiles();
        const QByteArray ecrBefore = ReadCopyTestFile(OnMedium("FQ141850.23A1"));
        const PairCopyOutcome copied = CopyPairToMedium(sources_, c.medium);
        const QString ecr = QDir(c.medium).filePath(QStringLiteral("FQ141850.23A1"));
        const QString pi = QDir(c.medium).filePath(QStringLiteral("PI141850.23A1"));
        EXPECT_TRUE(copied.error.startsWith(
            QStringLiteral(
                "The following error occurred while coping %1 and %2 to %3 and %4.\r\r   ")
                .arg(sources_.ecr, sources_.pi, ecr, pi)))
            << copied.error.toStdString();
        EXPECT_TRUE(copied.error.contains(QString::fromLatin1(c.holds).arg(ecr, pi)))
            << copied.error.toStdString();
        EXPECT_FALSE(copied.error.contains(QStringLiteral(".corvale")))
            << copied.error.toStdString();
        EXPECT_EQ(MediumFiles(), before);
        EXPECT_EQ(ReadCopyTestFile(OnMedium("FQ141850.23A1")), ecrBefore);
        EXPECT_FALSE(QFileInfo::exists(gone));
    }
}

// A medium pulled out while the earlier ECR file was set aside: the next copy puts it back
// first, so that a copy that then fails says truly that the earlier pair is kept.
TEST_F(CopyToMedium, APairLeftHalfReplacedIsMendedBeforeTheBoxSaysWhatTheMediumHolds) {
    WriteCopyTestFile(OnMedium(".FQ141850.23A1.corvale-old"), "earlier ECR\r\n");
    WriteCopyTestFile(OnMedium("PI141850.23A1"), "earlier PI\r\n");
    WriteCopyTestFile(OnMedium(".FQ141850.23A1.corvale-new"), "a new ECR\r\n");
    WriteCopyTestFile(OnMedium(".PI141850.23A1.corvale-new"), "a new PI\r\n");
    WriteCopyTestFile(OnMedium(".FQ141850.23A1.corvale-pair"),
                      QByteArray("FQ141850.23A1\0PI141850.23A1\0complete\0", 37));
    QFile::remove(sources_.pi);
    const PairCopyOutcome copied = CopyPairToMedium(sources_, medium_.path());
    EXPECT_TRUE(
        copied.error.endsWith(QStringLiteral("The earlier files %1 and %2 are kept as they were.")
                                  .arg(OnMedium("FQ141850.23A1"), OnMedium("PI141850.23A1"))))
        << copied.error.toStdString();
    EXPECT_EQ(ReadCopyTestFile(OnMedium("FQ141850.23A1")), QByteArray("earlier ECR\r\n"));
    EXPECT_EQ(ReadCopyTestFile(OnMedium("PI141850.23A1")), QByteArray("earlier PI\r\n"));
    EXPECT_EQ(MediumFiles(), (QStringList{"FQ141850.23A1", "PI141850.23A1"}));
}

} // namespace
