// The sealing call as the library receives it: the path buffer, the flags, the result
// buffer, and the report of a failed seal.

#include "filing/ecr_seal.h"

#include "shell/app_state.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_responder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

TEST_F(EcrSealCall, ANonZeroResultIsReportedAndTheFingerprintStill76Characters) {
    for (const std::int32_t result : {2, 3}) {
        result_ = result;
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Invalid file format, please call Kestrelon Systems, Inc."));
        const SealOutcome outcome = RunSealOnECR(QStringLiteral("/f/FQ141850.23A1"));
        EXPECT_EQ(outcome.result, result);
        EXPECT_EQ(outcome.fingerprint.size(), 76);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown().front().title, QStringLiteral("Finger print error"));
        EXPECT_EQ(boxes.shown().front().style, vb::OKOnly | vb::Critical);
    }
}

} // namespace
