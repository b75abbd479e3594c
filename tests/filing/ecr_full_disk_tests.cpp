// A disk that fills up while a file is written: the failure gives the system's reason. Run in
// a private mount namespace (run_in_namespace.sh mounts), where a small file system can be
// mounted for the test alone; elsewhere these tests skip.

#include "tests/filing/ecr_build_fixture.h"

#include "filing/removable_copy.h"
#include "platform/db/database.h"
#include "platform/text_file.h"
#include "store/calc_driver.h"
#include "store/report_file.h"
#include "tests/filing/copy_test_files.h"
#include "tests/platform/raw_sqlite.h"
#include "tests/support/skip_group.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <sys/mount.h>
#include <sys/resource.h>

namespace {

// A tmpfs of the given size ("4k"), mounted while the object lives.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const char* size) : size_(size) {
        if (qEnvironmentVariable("CORVALE_PRIVATE_MOUNTS") != u"1") {
            problem_ = "not in a private mount namespace (unshare unavailable)";
            return;
        }
        Mount();
    }
    ~SmallFileSystem() { Unmount(); }
    // Unmounts it, as a medium pulled out: its folder on the disk below shows again, empty.
    void Unmount() {
        for (; mounted_ > 0; --mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    // A new, empty file system of the same size mounted over it.
    void Mount() {
        const QByteArray options = QByteArray("size=") + size_;
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            problem_ = std::string("mount: ") + std::strerror(errno);
            return;
        }
        ++mounted_;
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    const std::string& problem() const { return problem_; }
    QString filePath(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // Takes every free block of the disk with a file of its own.
    void Fill() const {
        QFile filler(filePath("filler"));
        if (!filler.open(QIODevice::Append))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // The last partial block too.
        while (filler.write("x", 1) == 1 && filler.flush()) {
        }
    }

private:
    QTemporaryDir dir_;
    const char* size_;
    int mounted_ = 0;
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

// The report moved to a small disk that is then filled: Calculate's first write fails.
TEST_F(EcrFullDisk, CalculateOnAFullDiskIsUndoneAndSaysToFreeSpace) {
    SmallFileSystem disk("2m");
    SKIP_WITHOUT(disk);
    const QString report = disk.filePath("TEST.CRF");
    TakeOpenReportDatabase().reset();
    ASSERT_TRUE(QFile::copy(gCRFPath, report));
    StockExecute(report, QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum IN (90000, "
                                        "100000)"));
    SetReportPath(report);
    ASSERT_EQ(OpenReportAtCurrentPath().result, OpenResult::Opened);
    const QByteArray before = [&] {
        QFile file(report);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    disk.Fill();
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("The calculation stopped: database or disk is full\n\nThe "
                                "calculation was undone; your entries are kept.\n\nFree space on "
                                "the disk of the report file, then calculate again."));
    EXPECT_FALSE(CalcAllWorksheets());
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before);
}

// The real fingerprint library cannot append the fingerprint lines: the file may not grow
// (a file size limit, as a full disk would refuse the block the lines need).
TEST_F(EcrFullDisk, AFingerprintThatCannotBeAppendedGivesTheSystemsReason) {
    void* library = dlopen(CORVALE_ECRSEAL_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto real = reinterpret_cast<EcrSealFunction>(dlsym(library, "EcrSeal"));
    ASSERT_NE(real, nullptr);
    SetEcrSealForTest([&](const char* path, char* out, const std::int32_t* binary,
                          const std::int32_t* printImage, const std::int32_t* log) {
        rlimit kept{};
        getrlimit(RLIMIT_FSIZE, &kept);
        const rlimit limit{static_cast<rlim_t>(QFileInfo(QFile::decodeName(path)).size()),
                           kept.rlim_max};
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::int32_t result = real(path, out, binary, printImage, log);
        setrlimit(RLIMIT_FSIZE, &kept);
        std::signal(SIGXFSZ, previous);
        return result;
    });
    const QByteArray earlierEcr = "an earlier sealed ECR file\r\n";
    const QByteArray earlierPi = "an earlier sealed PI file\r\n";
    WriteCopyTestFile(DefaultEcr(), earlierEcr);
    WriteCopyTestFile(DefaultPi(), earlierPi);
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Step: Sealing the ECR file\nReason: The fingerprint lines could "
                                "not be added to the new ECR file: %1. Mend the cause, then build "
                                "the ECR file again.\n\nNo ECR or PI file of this build was left. "
                                "The earlier files %2 and %3 are kept as they were.")
                     .arg(QString::fromLocal8Bit(std::strerror(EFBIG)), DefaultEcr(), DefaultPi()));
    Build({DefaultEcr()});
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(handedOff_, QStringList());
    EXPECT_EQ(ReadCopyTestFile(DefaultEcr()), earlierEcr);
    EXPECT_EQ(ReadCopyTestFile(DefaultPi()), earlierPi);
    ExpectSharedStateRestored();
}

// Save As and the copy to a removable medium onto a full disk: the system's reason, and
// nothing left of the copy.
TEST_F(EcrFullDisk, CopiesOntoAFullDiskGiveTheSystemsReason) {
    SmallFileSystem disk("64k");
    SKIP_WITHOUT(disk);
    const QString original = gCRFPath;
    const QString copy = disk.filePath("COPY.CRF");
    QString reason;
    EXPECT_FALSE(CopyOpenReportTo(copy, &reason));
    EXPECT_TRUE(reason.endsWith(copy + QStringLiteral("' failed: ") + kNoSpace +
                                QStringLiteral(". Nothing was saved: no file ") + copy +
                                QStringLiteral(" was made.")))
        << reason.toStdString();
    EXPECT_EQ(gCRFPath, original);
    ASSERT_NE(gDB, nullptr);
    EXPECT_TRUE(SaveAsFailureMessage(reason).endsWith(QStringLiteral("\n\nReason: ") + reason));

    ASSERT_TRUE(QFile::copy(original, DefaultEcr()) && QFile::copy(original, DefaultPi()));
    const PairCopyOutcome copied =
        CopyPairToMedium({DefaultEcr(), DefaultPi()}, MediumAt(disk.filePath(".")));
    EXPECT_TRUE(copied.error.contains(QStringLiteral("\r\r   Writing '%1' failed: %2.\r\rNeither "
                                                     "file was copied to the medium.")
                                          .arg(disk.filePath("./FQ141850.23A1"), kNoSpace)))
        << copied.error.toStdString();
    EXPECT_EQ(QDir(disk.filePath(".")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A medium pulled out after the copy window offered it: its mount point's folder on the
// computer's own disk, or another medium mounted there since, is not the medium chosen. The
// copy says so and writes nothing there.
TEST_F(EcrFullDisk, ACopyToAMediumNoLongerThereWritesNothing) {
    ASSERT_TRUE(QFile::copy(gCRFPath, DefaultEcr()) && QFile::copy(gCRFPath, DefaultPi()));
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another medium in its place" : "the mount point's own folder");
        SmallFileSystem disk("1m");
        SKIP_WITHOUT(disk);
        const RemovableMedium chosen = MediumAt(disk.filePath("."));
        // The other medium is mounted over the first: one unmounted first would hand its
        // device number on to the next.
        if (another)
            disk.Mount();
        else
            disk.Unmount();
        const PairCopyOutcome copied = CopyPairToMedium({DefaultEcr(), DefaultPi()}, chosen);
        EXPECT_TRUE(copied.error.endsWith(
            QStringLiteral("\r\r   Copying to %1 stopped: the medium is no longer there; nothing "
                           "was copied.")
                .arg(disk.filePath("."))))
            << copied.error.toStdString();
        EXPECT_EQ(
            QDir(disk.filePath("."))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }
}

} // namespace
