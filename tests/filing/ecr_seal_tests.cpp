// The sealing call as the library receives it: the path buffer, the flags, the result
// buffer, and the report of a failed seal.

#include "filing/ecr_seal.h"

#include "shell/app_state.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_responder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct Received {
    QByteArray path; // the buffer's 251 bytes
    std::int32_t binary = -1, printImage = -1, log = -1;
};

class EcrSealCall : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        gCRFFolder = folder_.path();
        gCRFPath = folder_.filePath(QStringLiteral("TEST.CRF"));
        SetEcrSealForTest([this](const char* path, char* out, const std::int32_t* binary,
                                 const std::int32_t* printImage, const std::int32_t* log) {
            received_ = {QByteArray(path, 251), *binary, *printImage, *log};
            std::memset(out, 'F', 100);
            // The library leaves the reason of a file error in errno.
            errno = error_;
            return result_;
        });
    }
    void TearDown() override {
        SetEcrSealForTest({});
        gCRFFolder.clear();
        gCRFPath.clear();
    }
    QTemporaryDir folder_;
    Received received_;
    std::int32_t result_ = 0;
    int error_ = 0;
};

TEST_F(EcrSealCall, PathBufferHoldsTheFileSystemBytesCutAt250) {
    for (const int length : {249, 250, 260}) {
        // An "é" takes two bytes of the file system.
        const QString path = QStringLiteral("/é") + QString(length - 3, QLatin1Char('p'));
        CallEcrSeal(path, false);
        const QByteArray bytes = QFile::encodeName(path).left(250);
        EXPECT_EQ(received_.path.left(bytes.size()), bytes) << length;
        EXPECT_EQ(received_.path.at(bytes.size()), '\0') << length;
        EXPECT_EQ(received_.path.at(250), '\0') << length;
    }
}

TEST_F(EcrSealCall, FlagsAndTheLogFileInTheReportFolderInAnyCase) {
    const SealOutcome ecr = CallEcrSeal(QStringLiteral("/f/FQ141850.23A1"), false);
    EXPECT_EQ(std::tuple(received_.binary, received_.printImage, received_.log),
              std::tuple(0, 0, 0));
    EXPECT_EQ(ecr.fingerprint, QString(76, QLatin1Char('F')));
    // A folder of that name asks for no log.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("ecrseal.log")));
    CallEcrSeal(QStringLiteral("/f/PI141850.23A1"), true);
    EXPECT_EQ(std::tuple(received_.printImage, received_.log), std::tuple(1, 0));
    QFile(folder_.filePath(QStringLiteral("EcrSeal.LOG"))).open(QIODevice::WriteOnly);
    CallEcrSeal(QStringLiteral("/elsewhere/PI141850.23A1"), true);
    EXPECT_EQ(received_.log, 1);
}

// The call shows nothing itself; the text a failure gets names the system's reason the library
// left in errno, with the full-disk advice for a full disk.
TEST_F(EcrSealCall, AFailureKeepsTheSystemsReasonAndTheFingerprintStill76Characters) {
    struct Case {
        std::int32_t result;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {2, ENOSPC,
         "The fingerprint lines could not be added to the new ECR file: No space left on device. "
         "Free space on the disk of the folder /f, then build the ECR file again."},
        {2, EIO,
         "The fingerprint lines could not be added to the new ECR file: Input/output error. Mend "
         "the cause, then build the ECR file again."},
        {2, 0, "Invalid file format, please call Kestrelon Systems, Inc."},
        {3, EIO, "Invalid file format, please call Kestrelon Systems, Inc."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        result_ = c.result;
        error_ = c.error;
        ScriptedMessageBoxes boxes;
        const SealOutcome outcome = RunSealOnECR(QStringLiteral("/f/FQ141850.23A1"));
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.fingerprint.size(), 76);
        EXPECT_EQ(SealFailureText(outcome, QStringLiteral("ECR file"), QStringLiteral("/f")),
                  QString::fromLatin1(c.text));
        EXPECT_EQ(boxes.shown().size(), 0u);
    }
}

} // namespace
