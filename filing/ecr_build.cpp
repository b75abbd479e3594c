#include "filing/ecr_build.h"

#include "filing/ecr_build_session.h"
#include "filing/ecr_file_name.h"
#include "filing/ecr_output.h"
#include "filing/ecr_records.h"
#include "filing/ecr_save_dialog.h"
#include "filing/ecr_seal.h"
#include "filing/filing_files.h"
#include "filing/pi_file.h"
#include "platform/db/database.h"
#include "platform/db/replace_together.h"
#include "platform/engine_error.h"
#include "platform/file_times.h"
#include "platform/msgbox.h"
#include "platform/text_file.h"
#include "shell/app_state.h"
#include "shell/work_scope.h"
#include "store/missing_worksheet.h"
#include "store/report_file.h"
#include "worksheets/s/w_s.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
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

// What the names hold after a build whose files did not take them: the earlier files, when
// there are any, as they were.
QString FilesLeftText(const EcrFilePaths& paths) {
    const QString kept = EarlierFilesKeptText(paths);
    return kept.isEmpty() ? kNoFilesLeft : kNoFilesLeft + u' ' + kept;
}

const QString kPairUnfinished =
    QStringLiteral("The next ECR build into that folder, or opening a report kept there, tries "
                   "again to put the earlier ECR and PI files back under their names, and says "
                   "so if it cannot.");

void ReportFailure(const QString& step, const QString& reason,
                   const QString& files = kNoFilesLeft) {
    MsgBox(QStringLiteral("The ECR build stopped.\n\nStep: %1\nReason: %2\n\n%3")
               .arg(step, reason, files),
           vb::OKOnly | vb::Critical, QStringLiteral("ECR Build Error"));
}

// A seal that failed ends the build, which says why in its one box.
class SealFailed : public EngineError {
public:
    using EngineError::EngineError;
};

// The records, the file closed, then sealed and stamped; the fingerprint. SealFailed when
// the seal failed. The file is written at path and filed under filedPath.
QString WriteSealedEcrFile(EcrBuildSession& session, const QString& path,
                           const QString& filedPath) {
    session.SetStep(
        QStringLiteral("Writing the ECR file %1").arg(QDir::toNativeSeparators(filedPath)));
    std::optional<QString> misfit;
    {
        TextFileWriter file(path);
        EcrOutput out(file);
        WriteType1Records(out, ToDateValue(session.buildMinute()));
        WriteType2Records(*gDB, out);
        WriteType3Records(*gDB, out);
        file.close();
        misfit = out.FirstMisfit();
    }
    // The last gate: a file with a record that does not fit its layout is never sealed.
    session.SetStep(QStringLiteral("Checking the ECR records against their layouts"));
    if (misfit)
        throw EcrRecordMisfit(*misfit);
    session.SetStep(QStringLiteral("Sealing the ECR file"));
    EcrBuildSession::Progress(QStringLiteral("Producing Type 4 Record (Finger Print)"));
    const SealOutcome sealed = RunSealOnECR(path);
    if (sealed.result != 0)
        throw SealFailed(SealFailureText(sealed, QStringLiteral("ECR file"),
                                         QFileInfo(filedPath).absolutePath()));
    SetFileDate(path, session.buildMinute());
    return sealed.fingerprint;
}

// The PI file failed its three attempts: the system's reason when there is one, and what
// the names hold.
void ReportPiSealFailure(const SealOutcome& lastFailure, const EcrFilePaths& paths) {
    QString text = QStringLiteral(
        "Government fingerprint program failed. Please call Kestrelon Systems, Inc.");
    if (lastFailure.systemError != 0)
        text += QStringLiteral("\n\n") + SealFailureText(lastFailure, QStringLiteral("PI file"),
                                                         QFileInfo(paths.pi).absolutePath());
    MsgBox(text + QStringLiteral("\n\n") + FilesLeftText(paths), vb::OKOnly | vb::Critical,
           QStringLiteral("Critical Error"));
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
    // A replacement a killed build left half done in the folder is finished or undone first,
    // so that the names hold one pair, as the failure box says.
    RestoreInterruptedReplacements(QFileInfo(paths.ecr).absolutePath());
    EcrBuildSession session;
    FilingFiles files(paths);
    try {
        session.SetStep(QStringLiteral("Setting the build minute"));
        session.FixBuildMinute();
        const QString ecrFingerprint = WriteSealedEcrFile(session, files.ecr(), paths.ecr);
        session.SetStep(QStringLiteral("Writing and sealing the PI file %1")
                            .arg(QDir::toNativeSeparators(paths.pi)));
        EcrBuildSession::Progress(QStringLiteral("Process The PI File"));
        const PiSealing pi = WriteSealedPiFile(files.pi());
        if (!pi.fingerprint) {
            files.Remove();
            ReportPiSealFailure(pi.lastFailure, paths);
            return;
        }
        session.SetStep(QStringLiteral("Saving the ECR and PI files under their names"));
        if (const QString unsynced = files.PutInPlace(); !unsynced.isEmpty())
            MsgBox(unsynced, vb::OKOnly | vb::Exclamation, QStringLiteral("ECR Build Warning"));
        const QString piTime = EcrDateTimeText(session.buildMinute());
        PrintWorksheetSOfBuild(ecrFingerprint, piTime, *pi.fingerprint);
        SetFileDate(paths.pi, session.buildMinute());
    } catch (const EngineError& error) {
        const QString step = session.step();
        const QString reason = files.ShownUnderFiledNames(FailureDescription(error));
        files.Remove();
        session.End();
        ReportFailure(step, reason,
                      dynamic_cast<const ReplacementUnfinished*>(&error) ? kPairUnfinished
                                                                         : FilesLeftText(paths));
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
    const WorkScope work;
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
    if (!paths)
        return;
    // A folder the user may not write, a name that holds no file, or an earlier pair the user
    // may not change (read-only, or another user's) is refused before anything is written, as
    // Save As and New do not replace such a report.
    if (const QString refusal = FiledPairRefusal(*paths); !refusal.isEmpty()) {
        ReportFailure(QStringLiteral("Choosing the ECR file"), refusal, FilesLeftText(*paths));
        return;
    }
    RunBuild(*paths);
}
