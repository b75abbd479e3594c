#include "filing/ecr_build.h"

#include "filing/ecr_build_session.h"
#include "filing/ecr_file_name.h"
#include "filing/ecr_output.h"
#include "filing/ecr_records.h"
#include "filing/ecr_save_dialog.h"
#include "filing/ecr_seal.h"
#include "filing/pi_file.h"
#include "platform/db/database.h"
#include "platform/file_times.h"
#include "platform/msgbox.h"
#include "platform/text_file.h"
#include "shell/app_state.h"
#include "store/missing_worksheet.h"
#include "worksheets/s/w_s.h"

#include <QDir>
#include <utility>

namespace {
EcrFilesHandoff& Handoff() {
    static EcrFilesHandoff handoff;
    return handoff;
}
EcrBuildRunner& TestRunner() {
    static EcrBuildRunner runner;
    return runner;
}

const QString kPrintS = QStringLiteral("Print The S Worksheet");

const QString kNoFilesLeft = QStringLiteral("No ECR or PI file of this build was left.");

void ReportFailure(const QString& step, const QString& reason,
                   const QString& files = kNoFilesLeft) {
    MsgBox(QStringLiteral("The ECR build stopped.\n\nStep: %1\nReason: %2\n\n%3")
               .arg(step, reason, files),
           vb::OKOnly | vb::Critical, QStringLiteral("ECR Build Error"));
}

// The records, the file closed, then sealed and stamped; the fingerprint. Nothing when the
// seal failed (its box shown): the file is no filing and is removed with the session.
std::optional<QString> WriteSealedEcrFile(EcrBuildSession& session, const QString& path) {
    session.SetStep(QStringLiteral("Writing the ECR file %1").arg(QDir::toNativeSeparators(path)));
    session.FileBegun(path);
    {
        TextFileWriter file(path);
        EcrOutput out(file);
        WriteType1Records(out, ToDateValue(session.buildMinute()));
        WriteType2Records(*gDB, out);
        WriteType3Records(*gDB, out);
        file.close();
    }
    session.SetStep(QStringLiteral("Sealing the ECR file"));
    EcrBuildSession::Progress(QStringLiteral("Producing Type 4 Record (Finger Print)"));
    const SealOutcome sealed = RunSealOnECR(path);
    if (sealed.result != 0)
        return std::nullopt;
    SetFileDate(path, session.buildMinute());
    return sealed.fingerprint;
}

// Worksheet S with both fingerprints; a failure is reported and the build goes on, as
// both files are sealed and stamped by now.
void PrintWorksheetSOfBuild(const QString& ecrFingerprint, const QString& piTime,
                            const QString& piFingerprint) {
    EcrBuildSession::Progress(kPrintS);
    try {
        PrintWorksheetS(0, ecrFingerprint, piTime, piFingerprint);
    } catch (const EngineError& error) {
        ReportFailure(QStringLiteral("Printing worksheet S"), error.description(),
                      QStringLiteral("The ECR and PI files are sealed and kept."));
    }
    EcrBuildSession::Progress(kPrintS);
}

void RunBuild(const EcrFilePaths& paths) {
    EcrBuildSession session;
    try {
        session.SetStep(QStringLiteral("Setting the build minute"));
        session.FixBuildMinute();
        const std::optional<QString> ecrFingerprint = WriteSealedEcrFile(session, paths.ecr);
        if (!ecrFingerprint)
            return;
        session.SetStep(QStringLiteral("Writing and sealing the PI file %1")
                            .arg(QDir::toNativeSeparators(paths.pi)));
        EcrBuildSession::Progress(QStringLiteral("Process The PI File"));
        session.FileBegun(paths.pi);
        const std::optional<QString> piFingerprint = WriteSealedPiFile(paths.pi);
        if (!piFingerprint) {
            MsgBox(QStringLiteral("Government fingerprint program failed. Please call Kestrelon "
                                  "Systems, Inc."),
                   vb::OKOnly | vb::Critical, QStringLiteral("Critical Error"));
            return;
        }
        session.Completed();
        const QString piTime = EcrDateTimeText(session.buildMinute());
        PrintWorksheetSOfBuild(*ecrFingerprint, piTime, *piFingerprint);
        SetFileDate(paths.pi, session.buildMinute());
    } catch (const EngineError& error) {
        const QString step = session.step();
        session.End();
        ReportFailure(step, FailureDescription(error));
        return;
    }
    session.End();
    if (Handoff())
        Handoff()(paths.ecr, paths.pi);
}
} // namespace

EcrFilesHandoff SetEcrFilesHandoff(EcrFilesHandoff handoff) {
    return std::exchange(Handoff(), std::move(handoff));
}

EcrBuildRunner SetEcrBuildRunnerForTest(EcrBuildRunner runner) {
    return std::exchange(TestRunner(), std::move(runner));
}

void BuildECR() {
    if (TestRunner()) {
        TestRunner()();
        return;
    }
    // A build started from the events a build lets run would write over its files.
    static bool building = false;
    if (building || !gDB)
        return;
    building = true;
    struct Done {
        ~Done() { building = false; }
    } done;
    try {
        // A report that lacks a worksheet, or cannot give all of its records, is no filing.
        RequireCompleteWorksheets();
    } catch (const EngineError& error) {
        ReportFailure(QStringLiteral("Checking the report's worksheets"),
                      FailureDescription(error));
        return;
    }
    std::optional<EcrFilePaths> paths;
    try {
        paths =
            AskEcrFilePaths(MakeEcrNameParts(gProviderNumber, gFYEnd, ReadResubmissionCount(*gDB)));
    } catch (const EngineError& error) {
        ReportFailure(QStringLiteral("Choosing the ECR file"), FailureDescription(error));
        return;
    }
    if (paths)
        RunBuild(*paths);
}
