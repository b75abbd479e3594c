// Save As from the identity window in separate processes, for the runs that kill it, or make
// one of its calls fail, at each of its system calls (close_kill_points.sh DRIVER ACTION):
//   save_as_kill_driver prepare PATH       makes the report PATH and another report T.CRF
//                                          beside it, closed, and copies of both (NAME.earlier)
//   save_as_kill_driver save-as PATH       opens PATH and saves it as T.CRF with a new
//                                          identity through the window (the run that is killed)
//   save_as_kill_driver check-save-as PATH PATH is as it was; T.CRF is as it was or a copy of
//                                          PATH with the new identity; the next opening leaves
//                                          no hidden file of the run behind
//   save_as_kill_driver save-as-failing PATH  the same Save As, one of its calls failing
//                                          (strace's error injection): saved, or one box that
//                                          says nothing was replaced, T.CRF as it was and PATH
//                                          open with its own identity
// The action starts after a call of access() on a marker name. Exit status 0 when all went
// well, 1 with the reason on stderr otherwise.

#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "store/frm_crf_edit_key.h"
#include "store/new_report.h"
#include "store/report_file.h"
#include "tests/shell/test_report_identity.h"
#include "tests/store/kill_driver.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kMarker = QStringLiteral("Only in the source report");
const QString kNewNumber = QStringLiteral("15-2222");

QString Target(const QString& path) {
    return QDir(QFileInfo(path).path()).filePath(QStringLiteral("T.CRF"));
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool AsItWas(const QString& path) {
    return Bytes(path) == Bytes(path + QStringLiteral(".earlier"));
}

// The source report as it was: each opening counts a change in the file's header (its change
// counter, and the version that goes with it), so those bytes are not compared.
bool SourceAsItWas(const QString& path) {
    QByteArray now = Bytes(path), before = Bytes(path + QStringLiteral(".earlier"));
    for (QByteArray* bytes : {&now, &before})
        if (bytes->size() >= 100)
            for (int at : {24, 25, 26, 27, 92, 93, 94, 95})
                (*bytes)[at] = 0;
    return !now.isEmpty() && now == before;
}

bool Open(const QString& path) {
    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    return opened.result == OpenResult::Opened ||
           Fail(QStringLiteral("the report does not open: ") + opened.description);
}

bool Make(const QString& path, const QString& providerNumber, const QString& marker) {
    NewReportIdentity identity = TestReportIdentity(path);
    identity.providerNumber = providerNumber;
    if (!BuildNewReportFile(identity))
        return Fail(QStringLiteral("the report could not be made"));
    gDB->Execute(QStringLiteral("UPDATE HeaderLines SET LineText = ? WHERE LineNum = 1"), {marker});
    if (CloseAndCompactReport().result != CloseResult::Compacted)
        return Fail(QStringLiteral("the report was not compacted"));
    // Opened once, as the Save As opens it: what opening mends or adds is in the copy kept.
    if (!Open(path))
        return false;
    TakeOpenReportDatabase().reset();
    ReleaseReportLock();
    return QFile::copy(path, path + QStringLiteral(".earlier")) ||
           Fail(QStringLiteral("the report could not be kept"));
}

bool Prepare(const QString& path) {
    return Make(path, QStringLiteral("14-1850"), kMarker) &&
           Make(Target(path), QStringLiteral("14-7777"), QStringLiteral("The earlier T.CRF"));
}

struct SaveAsRun {
    bool saved = false;
    QList<MessageBoxRequest> boxes;
};

// Opens the report, then Save As onto T.CRF with a new provider number through the window.
SaveAsRun SaveAs(const QString& path) {
    SaveAsRun run;
    if (!Open(path))
        return run;
    SetMessageBoxHandler([&run](const MessageBoxRequest& request) {
        run.boxes << request;
        std::fprintf(stderr, "box: %s\n", qPrintable(request.prompt));
        return DefaultAnswer(request);
    });
    SetFileDialogHandler([&path](const FileDialogRequest&) { return Target(path); });
    frmCRFEditKey window;
    window.txtProviderNum->setText(kNewNumber);
    ActionStarts();
    window.cmdSaveAs_Click();
    run.saved = window.Saved();
    return run;
}

QString MasterOf(const QString& path, const char* column) {
    return Database::Open(path, /*readOnly=*/true)
        ->QueryValue(QStringLiteral("SELECT %1 FROM Master").arg(QLatin1String(column)))
        .toText();
}

// T.CRF holds the source's rows with the new identity.
bool IsTheNewCopy(const QString& target) {
    const QString marker =
        Database::Open(target, /*readOnly=*/true)
            ->QueryValue(QStringLiteral("SELECT LineText FROM HeaderLines WHERE LineNum = 1"))
            .toText();
    return marker == kMarker && MasterOf(target, "ProviderNumber") == kNewNumber;
}

bool CheckSaveAs(const QString& path) {
    const QString target = Target(path);
    if (!SourceAsItWas(path))
        return Fail(QStringLiteral("the source report changed"));
    if (!AsItWas(target) && !IsTheNewCopy(target))
        return Fail(QStringLiteral("T.CRF is neither as it was nor the new copy"));
    // The folder's next use removes the hidden copy the killed run left (a report's lock file
    // left by a killed run is taken over when the report is next opened).
    if (!Open(target))
        return false;
    TakeOpenReportDatabase().reset();
    ReleaseReportLock();
    const QStringList hidden =
        QDir(QFileInfo(path).path())
            .entryList({QStringLiteral(".*corvale-*")}, QDir::Files | QDir::Hidden);
    return hidden.isEmpty() ||
           Fail(QStringLiteral("left beside the reports: ") + hidden.join(QStringLiteral(", ")));
}

bool JudgeFailingSaveAs(const QString& path, const SaveAsRun& run) {
    const QString target = Target(path);
    if (run.saved)
        return (gCRFPath == target && gProviderNumber == kNewNumber && IsTheNewCopy(target)) ||
               Fail(QStringLiteral("saved, but T.CRF is not the new copy open"));
    if (run.boxes.size() != 1)
        return Fail(QStringLiteral("not saved, with %1 boxes").arg(run.boxes.size()));
    const QString said = run.boxes.front().prompt;
    if (said.contains(QStringLiteral("The copy was saved as")))
        return IsTheNewCopy(target) || Fail(QStringLiteral("said saved, but T.CRF is not"));
    const QString kept =
        QStringLiteral("Nothing was replaced: the file %1 is as it was.").arg(target);
    if (!said.contains(kept) || !AsItWas(target))
        return Fail(QStringLiteral("T.CRF and the box disagree"));
    return (gCRFPath == path && gDB && gProviderNumber == u"14-1850" &&
            MasterOf(path, "ProviderNumber") == u"14-1850") ||
           Fail(QStringLiteral("the source report is not open as it was"));
}

bool SaveAsFailing(const QString& path) {
    const SaveAsRun run = SaveAs(path);
    return JudgedTwice([&] { return JudgeFailingSaveAs(path, run); });
}

} // namespace

int main(int argc, char** argv) {
    return RunKillDriver<QApplication>(
        argc, argv,
        {{QStringLiteral("prepare"), Prepare},
         {QStringLiteral("save-as"), [](const QString& path) { return SaveAs(path).saved; }},
         {QStringLiteral("check-save-as"), CheckSaveAs},
         {QStringLiteral("save-as-failing"), SaveAsFailing},
         {QStringLiteral("check-save-as-failing"), CheckSaveAs}});
}
