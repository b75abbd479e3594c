#pragma once
// A new report file made as the program makes it, the clock fixed at 10:15:37, and the
// build's hooks recorded: the progress line, the pointer, the window lock and the copy
// hand-off. The sealing library is replaced by a fake unless a test asks for the real one.

#include "filing/build_minute.h"
#include "filing/build_windows.h"
#include "filing/ecr_build.h"
#include "filing/ecr_seal.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/progress_line.h"
#include "store/new_report.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_responder.h"
#include "worksheets/worksheet_modules.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// One call of the fake library, with what the program showed while it ran.
struct FakeSealCall {
    QString path;
    bool printImage = false;
    QString ecrDateTime;
    QDateTime clock;
};

// Appends fingerprint lines as the library does, or fails the first PI calls.
class FakeEcrSeal {
public:
    int piFailures = 0; // PI calls that return 2 and append nothing
    int ecrResult = 0;
    std::function<void(const FakeSealCall&)> during; // runs inside each call
    std::vector<FakeSealCall> calls;

    static QString Fingerprint(bool printImage) {
        return QString(76, printImage ? QLatin1Char('P') : QLatin1Char('E'));
    }
    int piCalls() const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [](const FakeSealCall& c) { return c.printImage; }));
    }
    std::int32_t Seal(const char* path, char* out, std::int32_t printImage) {
        calls.push_back({QFile::decodeName(path), printImage != 0, gECRDateTime, Clock::Now()});
        if (during)
            during(calls.back());
        const bool fails = printImage ? piCalls() <= piFailures : ecrResult != 0;
        if (fails)
            return printImage ? 2 : ecrResult;
        const QByteArray fingerprint = Fingerprint(printImage != 0).toLatin1();
        QFile file(calls.back().path);
        if (!file.open(QIODevice::Append))
            return 2;
        for (int line = 1; line <= 3; ++line)
            file.write((printImage ? "***FINGERPRINT Line " + QByteArray::number(line) + ' '
                                   : QByteArray("4           1 ")) +
                       fingerprint.mid((line - 1) * 30, 30) + "\r\n");
        qstrcpy(out, fingerprint.constData());
        return 0;
    }
};

class EcrBuildFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
        ASSERT_TRUE(
            BuildNewReportFile(TestReportIdentity(folder_.filePath(QStringLiteral("TEST.CRF")))));
        clock_.set(kStart);
        previousProgress_ = SetProgressLineHooks({[this](const QString& text) {
                                                      progress_.append(text);
                                                      progressShown_ = true;
                                                  },
                                                  [this] { progressShown_ = false; }});
        previousHourglass_ = SetHourglassHandler([this](bool shown) { hourglass_ = shown; });
        previousWindows_ = SetEcrBuildWindowsHandler([this](bool building) {
            windowsLocked_ = building;
            if (building)
                ++lockCount_;
        });
        previousHandoff_ = SetEcrFilesHandoff(
            [this](const QString& ecr, const QString& pi) { handedOff_ << ecr << pi; });
        UseFakeSeal();
    }
    void TearDown() override {
        SetEcrSealForTest({});
        SetEcrSealLibraryForTest(QString());
        SetBuildClockSeamForTest({});
        SetProgressLineHooks(previousProgress_);
        SetHourglassHandler(previousHourglass_);
        SetEcrBuildWindowsHandler(previousWindows_);
        SetEcrFilesHandoff(previousHandoff_);
        gDebug = false;
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
    }
    void UseFakeSeal() {
        SetEcrSealForTest(
            [this](const char* path, char* out, const std::int32_t*, const std::int32_t* printImage,
                   const std::int32_t*) { return seal_.Seal(path, out, *printImage); });
    }
    QString FolderFile(const char* name) const {
        return folder_.filePath(QString::fromLatin1(name));
    }
    QString DefaultEcr() const { return FolderFile("FQ141850.23A1"); }
    QString DefaultPi() const { return FolderFile("PI141850.23A1"); }

    // Runs a build whose save dialog answers with these paths in turn (empty: Cancel).
    void Build(const QStringList& answers) {
        ScriptedFileDialogs dialogs;
        for (const QString& answer : answers)
            dialogs.expect(QStringLiteral("Save ECR File As ..."), answer);
        BuildECR();
        dialogs_ = dialogs.shown();
    }

    // What every exit leaves: the clock as if never held, no build minute, the windows
    // unlocked, the progress line hidden and the normal pointer.
    void ExpectSharedStateRestored(const QDateTime& clock = kStart) const {
        EXPECT_EQ(Clock::Now(), clock);
        EXPECT_EQ(gECRDateTime, QString());
        EXPECT_FALSE(windowsLocked_);
        EXPECT_FALSE(progressShown_);
        EXPECT_FALSE(hourglass_);
    }

    static inline const QDateTime kStart{QDate(2024, 3, 15), QTime(10, 15, 37)};
    QTemporaryDir folder_;
    FixedClock clock_{kStart};
    FakeEcrSeal seal_;
    QStringList progress_;
    QStringList handedOff_;
    std::vector<FileDialogRequest> dialogs_;
    bool progressShown_ = false;
    bool hourglass_ = false;
    bool windowsLocked_ = false;
    int lockCount_ = 0;

private:
    ProgressLineHooks previousProgress_;
    HourglassHandler previousHourglass_;
    EcrBuildWindowsHandler previousWindows_;
    EcrFilesHandoff previousHandoff_;
};
