#include "store/report_file.h"

#include "platform/db/database.h"
#include "platform/db/durable_files.h"
#include "platform/db/file_lock.h"
#include "platform/db/open_report.h"
#include "platform/db/replace_together.h"
#include "platform/db/temporary_beside.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "shell/app_state.h"
#include "shell/long_action.h"
#include "store/core_tables.h"
#include "store/opening_check.h"
#include "store/opening_field_check.h"
#include "store/opening_line_check.h"
#include "store/upgrade_driver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

QString ReportDialogStartFolder() {
    const QString folder = GetSetting(QStringLiteral("Corvale 224"), QStringLiteral("Startup"),
                                      QStringLiteral("CRFLoc"), QStringLiteral("None"));
    // The program's folder is an install folder here, not where users keep their files.
    return folder == u"None" ? QDir::homePath() : folder;
}

void StartReportDialogsBeside(const QString& createdFile) {
    KeepSettingForThisRun(QStringLiteral("Corvale 224"), QStringLiteral("Startup"),
                          QStringLiteral("CRFLoc"), ReportFolderOf(createdFile));
}

FileDialogRequest ReportFileDialogRequest(FileDialogRequest::Kind kind, const QString& title,
                                          int flags) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.filter = QStringLiteral("Cost Report Files (*.CRF)|*.CRF");
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral(".CRF");
    request.startFolder = ReportDialogStartFolder();
    request.fileName = QDir(request.startFolder).filePath(QStringLiteral("*.CRF"));
    request.flags = flags;
    return request;
}

QString ReportFolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash > 0 ? path.left(slash) : QStringLiteral("/");
}

void SetReportPath(const QString& path) {
    gCRFPath = path;
    gCRFTitle = QFileInfo(path).fileName();
    gCRFFolder = ReportFolderOf(path);
}

namespace {

QString ReportLockPath(const QString& report) {
    const QFileInfo info(report);
    return QDir(info.absolutePath())
        .filePath(u'.' + info.fileName() + QStringLiteral(".corvale.lock"));
}

// The lock of the report open here (or being made or copied into place), null without one.
std::unique_ptr<FileLock>& HeldReportLock() {
    static std::unique_ptr<FileLock> lock;
    return lock;
}

bool HoldsReportLockOf(const QString& path) {
    return HeldReportLock() && HeldReportLock()->path() == ReportLockPath(path);
}

// The refusal of a report whose lock another copy holds, or one that a copy left behind and
// that cannot be taken over here (FileLock::leftBehind).
QString OpenElsewhereText(const QString& path, const FileLock& lock) {
    const QString name = QFileInfo(path).fileName();
    const QString lockName = QFileInfo(ReportLockPath(path)).fileName();
    const std::optional<LockHolder>& holder = lock.holder();
    if (lock.leftBehind() && holder)
        return QStringLiteral("The report file %1 is locked by the hidden file %2 beside it, left "
                              "by a copy of Corvale 224 that no longer runs (%3), which this "
                              "folder does not let the program take over safely: if no copy of "
                              "Corvale 224 has the report open, remove that file (or ask whoever "
                              "looks after the folder to), then open the report again.")
            .arg(name, lockName, DescribeLockHolder(*holder));
    if (!holder && lock.lockFileAlone())
        return QStringLiteral("The report file %1 is open in another copy of Corvale 224 (yours "
                              "or another user's, on this or another computer), or such a copy "
                              "stopped before it could name itself in the hidden file %2 beside "
                              "the report. Close it there first, then try again; if no copy of "
                              "Corvale 224 has it open, remove that file.")
            .arg(name, lockName);
    if (!holder)
        return QStringLiteral("The report file %1 is open in another copy of Corvale 224 (yours "
                              "or another user's, on this or another computer). Close it there "
                              "first, then try again.")
            .arg(name);
    QString text = QStringLiteral("The report file %1 is open in another copy of Corvale 224, by "
                                  "%2. Close it there first, then try again.")
                       .arg(name, DescribeLockHolder(*holder));
    // Whether a copy on another computer still runs cannot be told from here.
    if (!holder->OnThisComputer())
        text += QStringLiteral(" If Corvale 224 no longer runs on %1, remove the hidden file %2 "
                               "beside the report.")
                    .arg(holder->host, lockName);
    return text;
}

struct ReportLock {
    std::unique_ptr<FileLock> lock;          // null when not taken
    OpenResult refused = OpenResult::Opened; // OpenElsewhere or Unlockable when refused
    QString refusal;                         // the sentence for the user
};

// The lock of the report file at path, taken or refused. Where the folder cannot be written
// none is taken and none refused: nothing can change a report there.
ReportLock LockReport(const QString& path) {
    ReportLock taken{std::make_unique<FileLock>(ReportLockPath(path)), OpenResult::Opened, {}};
    switch (taken.lock->state()) {
    case FileLock::State::Held:
        return taken;
    case FileLock::State::HeldElsewhere:
        taken.refused = OpenResult::OpenElsewhere;
        taken.refusal = OpenElsewhereText(path, *taken.lock);
        break;
    case FileLock::State::Unavailable:
        if (::faccessat(AT_FDCWD, QFile::encodeName(ReportFolderOf(path)).constData(), W_OK | X_OK,
                        AT_EACCESS) != 0)
            break;
        taken.refused = OpenResult::Unlockable;
        taken.refusal =
            QStringLiteral("The report file %1 cannot be locked against other copies of "
                           "Corvale 224 (the lock file %2 cannot be made: %3), and "
                           "without a lock two copies could change it at once. Copy "
                           "it to a folder of your own and use the copy there.")
                .arg(QFileInfo(path).fileName(), QFileInfo(ReportLockPath(path)).fileName(),
                     taken.lock->reason());
        break;
    }
    taken.lock.reset();
    return taken;
}

} // namespace

QString TakeReportLock(const QString& path) {
    HeldReportLock().reset();
    ReportLock taken = LockReport(path);
    HeldReportLock() = std::move(taken.lock);
    return taken.refusal;
}

void ReleaseReportLock() {
    HeldReportLock().reset();
}

QString OpenElsewhereText(const QString& path) {
    return OpenElsewhereText(path, FileLock(ReportLockPath(path)));
}

void RefuseSaveAsOverOpenReport(const QString& target) {
    MsgBox(OpenElsewhereText(target) +
               QStringLiteral("\n\nNothing was saved; your report is open as it was."),
           vb::OKOnly | vb::Exclamation, QStringLiteral("Error: Save As Request Failed"));
}

bool IsReportOpenElsewhere(const QString& path) {
    return !HoldsReportLockOf(path) &&
           FileLock(ReportLockPath(path)).state() == FileLock::State::HeldElsewhere;
}

namespace {

struct ReportIdentity {
    QString formNum;
    double fyStart = 0;
    double fyEnd = 0;
    QString providerName;
    QString providerNumber;
};

OpenOutcome Refuse(OpenResult result, const QString& formNum, const QString& description) {
    TakeOpenReportDatabase().reset();
    ReleaseReportLock();
    gCRFPath.clear();
    return OpenOutcome{result, formNum, description, {}};
}

// The first table the program needs that the file lacks, "" when it has them all: the core
// tables and worksheet A, which cannot be rebuilt. Any other worksheet's table may be missing
// (damaged, or made before its module): the report still opens, its upgrade step passes over
// it, Calculate names it and ReBuild makes it again.
QString MissingReportTable(Database& db) {
    for (const char* table : {"Worksheets", "Master", "HeaderLines", "A"})
        if (!db.TableExists(QString::fromLatin1(table)))
            return QString::fromLatin1(table);
    return QString();
}

// The columns the program reads from Master and from the Worksheets directory: without one,
// "" when they are all there.
QString MissingCoreColumn(Database& db) {
    for (const char* column : {"FYStart", "FYEnd", "ProviderName", "ProviderNumber"})
        if (!db.FieldExists(QStringLiteral("Master"), QString::fromLatin1(column)))
            return QStringLiteral("The report's identity (table Master) has no column %1.")
                .arg(QString::fromLatin1(column));
    for (const char* column : {"Item", "ItemName", "Calc_Lvl"})
        if (!db.FieldExists(QStringLiteral("Worksheets"), QString::fromLatin1(column)))
            return QStringLiteral("The worksheet directory (table Worksheets) has no column %1.")
                .arg(QString::fromLatin1(column));
    return QString();
}

// The period's dates decide which lines the upgrade makes or removes: without a period, or
// one that ends before it starts, it would remove lines with their amounts.
QString PeriodRefusal(Database& db) {
    Recordset period = db.OpenSnapshot(
        QStringLiteral("SELECT typeof(FYStart) IN ('real', 'integer') AND typeof(FYEnd) IN "
                       "('real', 'integer') AND FYStart > 0 AND FYStart < FYEnd FROM Master"));
    if (period.Field(0).toDouble() != 0)
        return QString();
    return QStringLiteral("The report has no valid cost reporting period: its beginning or end "
                          "(FYStart, FYEnd in table Master) is empty, not a date, or the period "
                          "ends before it begins.");
}

// Decides whether an open file that passed SQLite's quick check is a report the program can
// use, reading only.
OpenOutcome ExamineCheckedReport(Database& db, ReportIdentity& identity) {
    const QString view = ViewInPlaceOfTable(db);
    if (!view.isEmpty())
        return OpenOutcome{OpenResult::Unreadable, {}, view, {}};
    if (!db.TableExists(QStringLiteral("Master")))
        return OpenOutcome{OpenResult::Unreadable,
                           {},
                           QStringLiteral("The file holds no cost report identity."),
                           {}};
    Recordset master = db.OpenSnapshot(QStringLiteral("SELECT * FROM Master"));
    if (master.Eof())
        return OpenOutcome{OpenResult::Unreadable,
                           {},
                           QStringLiteral("The file holds no cost report identity."),
                           {}};
    if (!db.FieldExists(QStringLiteral("Master"), QStringLiteral("FormNum")))
        return OpenOutcome{OpenResult::Unreadable,
                           {},
                           QStringLiteral("The file holds no cost report identity: its table "
                                          "Master has no column FormNum."),
                           {}};
    const FieldValue formNum = master.Field(QStringLiteral("FormNum"));
    if (formNum.isNull() || formNum.toText() != u"224")
        return OpenOutcome{OpenResult::WrongForm, formNum.toText().left(kFormNumSize), {}, {}};
    const QString missing = MissingReportTable(db);
    if (!missing.isEmpty())
        return OpenOutcome{
            OpenResult::Unreadable,
            {},
            QStringLiteral("The file is not a complete cost report: it has no table %1.")
                .arg(missing),
            {}};
    QString refusal = MissingCoreColumn(db);
    if (refusal.isEmpty())
        refusal = PeriodRefusal(db);
    if (!refusal.isEmpty())
        return OpenOutcome{OpenResult::Unreadable, {}, refusal + u' ' + OpeningRefusalAdvice(), {}};
    identity.formNum = formNum.toText();
    identity.fyEnd = master.Field(QStringLiteral("FYEnd")).toDouble();
    identity.fyStart = master.Field(QStringLiteral("FYStart")).toDouble();
    identity.providerName = master.Field(QStringLiteral("ProviderName")).toText();
    identity.providerNumber = master.Field(QStringLiteral("ProviderNumber")).toText();
    return OpenOutcome{OpenResult::Opened, identity.formNum, {}, {}};
}

// Decides whether an open file is a report the program can use, reading only.
OpenOutcome ExamineReport(Database& db, ReportIdentity& identity) {
    const QString damage = db.QuickCheck();
    if (!damage.isEmpty())
        return OpenOutcome{OpenResult::Damaged, {}, damage, {}};
    return ExamineCheckedReport(db, identity);
}

// Why the report cannot be changed in its place, "" when it can. Opening it would fail at
// its first change; SQLite needs the folder too, for the journal kept beside the file.
QString UnwritableReportDescription(const QString& path) {
    struct Need {
        QString name;
        int access;
        QString refusal; // %1 the name, %2 the system's reason
    };
    const Need needs[] = {
        {path, W_OK,
         QStringLiteral("The file %1 cannot be written: it is read-only, or your user may not "
                        "change it (%2). Make the file writable (in its properties, or ask "
                        "whoever looks after the folder), or copy it to a folder of your own "
                        "and open the copy.")},
        {ReportFolderOf(path), W_OK | X_OK,
         QStringLiteral("The folder %1 cannot be written (%2), and the program keeps a journal "
                        "beside the report file while it changes it so that a crash loses "
                        "nothing. Ask for the right to change files in that folder, or copy the "
                        "report file to a folder of your own and open the copy.")},
    };
    for (const Need& need : needs)
        if (::faccessat(AT_FDCWD, QFile::encodeName(need.name).constData(), need.access,
                        AT_EACCESS) != 0)
            return need.refusal.arg(need.name, QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

// Opens the accepted file for writing, checks it, mends what can be mended and brings it up
// to date, all in one transaction: a file refused by the check or whose upgrade fails
// part-way keeps every byte. Returns the notes of what was mended; adds to wider the amounts
// wider than their fields.
QStringList OpenAcceptedReport(const ReportIdentity& identity, QStringList& wider) {
    // A file another program left in write-ahead-log mode keeps its header until the check
    // has accepted it; the switch cannot run inside the transaction.
    SetOpenReportDatabase(Database::Open(gCRFPath, /*readOnly=*/false, /*keepJournalMode=*/true));
    gFYEnd = identity.fyEnd;
    gFYStart = identity.fyStart;
    QStringList mended;
    {
        Transaction upgrade(*gDB);
        // Before the collation step, which rebuilds tables.
        mended = CheckTableDefinitions();
        gDB->UseBuiltInCollations();
        mended += CheckReportOnOpening(wider);
        VerifyCRF(OtherPeriodEntries::Refuse());
        CheckLinesAfterUpgrade();
        AddESignatureFields();
        upgrade.Commit();
    }
    gDB->UseRollbackJournal();
    gFormNum = identity.formNum;
    gProviderName = identity.providerName;
    gProviderNumber = identity.providerNumber;
    return mended;
}

// The one sentence of a rollback stopped part way: the file is half restored, the journal
// that finishes it kept.
QString ChangeNotUndoneText(const QString& reason) {
    return QStringLiteral("A change to the file that was cut off before it was complete (a "
                          "program or the computer stopped while writing it) could not be "
                          "undone; the journal beside it was kept; nothing is lost while it "
                          "stays there; try again when the disk works (%1).")
        .arg(reason);
}

// Why a change cut off in the file at path cannot be rolled back by this user, "" when the
// system lets it: the rollback writes the file and clears its journal's header (it needs no
// right to change the folder).
QString RollBackRefusedDescription(const QString& path) {
    const QString journal = Database::JournalPath(path);
    for (const QString& name : {path, journal}) {
        const bool refused = ::faccessat(AT_FDCWD, QFile::encodeName(name).constData(), R_OK | W_OK,
                                         AT_EACCESS) != 0 &&
                             (errno == EACCES || errno == EPERM || errno == EROFS);
        if (!refused)
            continue;
        return QStringLiteral(
                   "The file %1 cannot be written: it is read-only, or your user may not change "
                   "it (%2). A change to the report that was cut off before it was complete (a "
                   "program or the computer stopped while writing it) must be undone from the "
                   "journal %3 beside it before the report can be read, and this needs both "
                   "files written; nothing in them was changed. Make the file writable (in its "
                   "properties, or ask whoever looks after the folder), or copy the report file "
                   "together with its journal, both under their names, to a folder of your own "
                   "and open the copy.")
            .arg(QDir::toNativeSeparators(name), QString::fromLocal8Bit(std::strerror(errno)),
                 QDir::toNativeSeparators(journal));
    }
    return QString();
}

// Rolls back a change cut off in the file at path; the refusal when it stays cut off (the
// journal kept): the user may not write the files, or the disk stopped the rollback.
std::optional<OpenOutcome> RollBackCutOffChange(const QString& path, CutOffRollBack& rollBack) {
    try {
        rollBack = Database::RollBackInterruptedWrite(path);
    } catch (const EngineError& error) {
        // A journal that is not the file's is told as such, however short the file is.
        return Refuse(OpenResult::Unreadable, {}, error.description());
    }
    if (rollBack.change == CutOffChange::Damaged)
        return Refuse(OpenResult::Damaged, {}, rollBack.reason);
    if (rollBack.change != CutOffChange::Kept)
        return std::nullopt;
    if (const QString refused = RollBackRefusedDescription(path); !refused.isEmpty())
        return Refuse(OpenResult::ReadOnly, {}, refused);
    return Refuse(OpenResult::ChangeNotUndone, {}, ChangeNotUndoneText(rollBack.reason));
}

} // namespace

OpenOutcome OpenReportAtCurrentPath() {
    TakeOpenReportDatabase().reset();
    // Not even a journal is played back into a report another program has open.
    ReleaseReportLock();
    ReportLock taken = LockReport(gCRFPath);
    if (!taken.refusal.isEmpty())
        return Refuse(taken.refused, {}, taken.refusal);
    HeldReportLock() = std::move(taken.lock);
    // A refusal after this point says what became of a change cut off in the file.
    CutOffChange cutOff = CutOffChange::None;
    const auto refuse = [&](OpenResult result, const QString& formNum, const QString& why) {
        OpenOutcome outcome = Refuse(result, formNum, why);
        outcome.cutOff = cutOff;
        return outcome;
    };
    // Nor a log of another database.
    if (const QString log = Database::WriteAheadLogBeside(gCRFPath); !log.isEmpty())
        return refuse(OpenResult::Unreadable, {}, log);
    // The report's own journal is played before anything judges the report: a journal is
    // judged only by whether it is the file's.
    CutOffRollBack rollBack;
    if (std::optional<OpenOutcome> refused = RollBackCutOffChange(gCRFPath, rollBack)) {
        refused->cutOff = rollBack.change;
        return *refused;
    }
    cutOff = rollBack.change;
    ReportIdentity identity;
    try {
        // A change undone passed SQLite's quick check after the rollback.
        const std::unique_ptr<Database> db = Database::Open(gCRFPath, true);
        const OpenOutcome outcome = cutOff == CutOffChange::Undone
                                        ? ExamineCheckedReport(*db, identity)
                                        : ExamineReport(*db, identity);
        if (outcome.result != OpenResult::Opened)
            return refuse(outcome.result, outcome.formNum, outcome.description);
        const QString unwritable = UnwritableReportDescription(gCRFPath);
        if (!unwritable.isEmpty())
            return refuse(OpenResult::ReadOnly, {}, unwritable);
    } catch (const EngineError& error) {
        // A file cut short where its schema lies cannot even be read: it is damaged.
        const QString cut = Database::CutShortDescription(gCRFPath);
        if (!cut.isEmpty())
            return refuse(OpenResult::Damaged, {}, cut);
        return refuse(OpenResult::Unreadable, {}, error.description());
    }
    try {
        QStringList wider;
        const QStringList mended = OpenAcceptedReport(identity, wider);
        // What a program killed while writing a new file here left behind (an ECR build's
        // files too, which are saved beside the report unless the user chose elsewhere).
        RemoveLeftoverTemporaries(gCRFFolder);
        RestoreInterruptedReplacements(gCRFFolder);
        return OpenOutcome{OpenResult::Opened,
                           gFormNum,
                           {},
                           MendedMessage(mended),
                           WiderThanTheirFieldsMessage(wider)};
    } catch (const OpeningRefusal& refusal) {
        return refuse(OpenResult::Unreadable, {}, refusal.description());
    } catch (const EngineError& error) {
        return refuse(OpenResult::Failed, {}, error.description());
    }
}

QString RefusedFileSentence(const OpenOutcome& outcome) {
    switch (outcome.cutOff) {
    case CutOffChange::Undone:
        return QStringLiteral("Before the file was read, a change cut off before it was "
                              "complete was undone from the journal beside it (a program or the "
                              "computer stopped while writing it), as the database does; "
                              "nothing else in the file was changed.");
    case CutOffChange::Damaged:
        return QStringLiteral("Before the file was read, a change cut off before it was "
                              "complete (a program or the computer stopped while writing it) "
                              "was rolled back from the journal beside it, as the database "
                              "does, and the file failed its check afterwards.");
    case CutOffChange::Kept:
        return QString();
    case CutOffChange::None:
        break;
    }
    return QStringLiteral("Nothing in the file was changed.");
}

namespace {

// Master's rows, each field as text (Null apart): what tells one report from another.
QStringList MasterRows(Database& db) {
    QStringList rows;
    Recordset master = db.OpenSnapshot(QStringLiteral("SELECT * FROM Master"));
    for (; !master.Eof(); master.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < master.FieldCount(); ++i) {
            const FieldValue value = master.Field(i);
            fields << (value.isNull() ? QStringLiteral("<Null>") : value.toText());
        }
        rows << fields.join(u'|');
    }
    return rows;
}

// The compacted copy takes the report's name only when it reads as a report and as this one.
void CheckCompactedCopy(const QString& report, Database& copy) {
    ReportIdentity identity;
    if (ExamineReport(copy, identity).result != OpenResult::Opened)
        throw DbError(QStringLiteral("The compacted copy does not read as the report."));
    if (MasterRows(copy) != MasterRows(*Database::Open(report, /*readOnly=*/true)))
        throw DbError(QStringLiteral("The compacted copy holds another report."));
}

} // namespace

CloseOutcome CloseAndCompactReport(const std::function<void(const QString&)>& progress) {
    const QString path = gCRFPath;
    const auto say = [&](const QString& text) {
        if (progress)
            progress(text);
    };
    say(QStringLiteral(" Repairing ") + path);
    TakeOpenReportDatabase().reset();
    CloseOutcome outcome{CloseResult::Compacted, {}};
    try {
        Database::CheckIntegrity(path);
        say(QStringLiteral(" Compacting ") + path);
        // The copy is made beside the report: only a rename within one file system replaces
        // a file in one step. Its name is its own, so that programs closing other reports in
        // the folder at the same time never meet it.
        const TemporaryBeside temporary(path);
        Database::CompactInPlace(path, temporary.path(),
                                 [&](Database& copy) { CheckCompactedCopy(path, copy); });
    } catch (const EngineError& error) {
        outcome = CloseOutcome{CloseResult::NotCompacted, error.description()};
    }
    gCRFPath.clear();
    ReleaseReportLock();
    return outcome;
}

bool IsSameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

QString SaveAsFailureMessage(const QString& reason) {
    QString text = QStringLiteral(
        "PROBLEM Encountered: Your Save As request failed and was not able to be accomplished.  "
        "Your original CRF file has not been altered.  Hit OK to continue running Corvale.");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\nReason: ") + reason;
    return text;
}

QString ReadOnlyTargetRefusal(const QString& path) {
    if (!QFileInfo::exists(path) ||
        ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0)
        return QString();
    // A check the system could not make (an I/O error) is no sign of a read-only file.
    if (errno != EACCES && errno != EPERM && errno != EROFS)
        return QStringLiteral("The file %1 could not be checked: %2. It is not replaced.")
            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
    return QStringLiteral("The file %1 is read-only, or your user may not change it: it is not "
                          "replaced. Choose another name, or make the file writable first.")
        .arg(QDir::toNativeSeparators(path));
}

namespace {

// The sentence of a failed Save As about its target, which is as it was.
QString TargetKeptText(const QString& target) {
    const QString name = QDir::toNativeSeparators(target);
    return QFileInfo::exists(target)
               ? QStringLiteral("Nothing was replaced: the file %1 is as it was.").arg(name)
               : QStringLiteral("Nothing was saved: no file %1 was made.").arg(name);
}

// Writes the copy of original at target (through a hidden file beside it, changed by
// changeCopy first when one is given); false when declined. The target is as it was until
// the rename; DbError with the hidden name shown as the target's when anything fails.
bool WriteCopyInPlace(const QString& original, const QString& target,
                      const std::function<bool()>& changeCopy, QString& unsynced) {
    const TemporaryBeside hidden(target);
    const QString& temporary = hidden.path();
    try {
        CopyFile(original, temporary);
        if (changeCopy) {
            const std::unique_ptr<Database> copy = Database::Open(temporary);
            const ScratchReport onCopy(*copy);
            if (!changeCopy())
                return false;
        }
        SyncFile(temporary);
        unsynced = ReplaceFile(temporary, target);
    } catch (const DbError& error) {
        // The user knows the file by the name chosen, not by the hidden one it is written under.
        throw DbError(QString(error.description()).replace(temporary, target));
    }
    return true;
}

} // namespace

bool CopyOpenReportTo(const QString& target, QString* reason,
                      const std::function<bool()>& changeCopy) {
    const QString original = gCRFPath;
    if (IsSameFile(original, target))
        return false;
    const auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (const QString readOnly = ReadOnlyTargetRefusal(target); !readOnly.isEmpty())
        return fail(readOnly);
    // The copy's lock is taken before anything is written: a file open in another program
    // is never replaced, nor one no lock can be taken on.
    ReportLock taken = LockReport(target);
    if (!taken.refusal.isEmpty())
        return fail(taken.refusal + u' ' + TargetKeptText(target));
    std::unique_ptr<FileLock> targetLock = std::move(taken.lock);
    const LongActionGuard copying;
    TakeOpenReportDatabase().reset();
    bool copied = false;
    QString failure, unsynced;
    try {
        copied = WriteCopyInPlace(original, target, changeCopy, unsynced);
    } catch (const DbError& error) {
        failure = error.description() + u' ' + TargetKeptText(target);
    }
    // The report folder stays the folder of the file that was opened or created.
    if (copied) {
        gCRFPath = target;
        gCRFTitle = QFileInfo(target).fileName();
        StartReportDialogsBeside(target);
        HeldReportLock() = std::move(targetLock);
    }
    try {
        SetOpenReportDatabase(Database::Open(copied ? target : original));
    } catch (const DbError& error) {
        failure = copied ? QStringLiteral("The copy was saved as %1, but it could not be opened: "
                                          "%2")
                               .arg(QDir::toNativeSeparators(target), error.description())
                         : error.description();
        copied = false;
        if (gCRFPath != original) {
            gCRFPath = original;
            gCRFTitle = QFileInfo(original).fileName();
        }
        try {
            if (const QString refusal = TakeReportLock(original); !refusal.isEmpty())
                throw DbError(refusal);
            SetOpenReportDatabase(Database::Open(original));
        } catch (const DbError&) {
            ReleaseReportLock();
            gCRFPath.clear();
        }
    }
    if (copied && !unsynced.isEmpty())
        MsgBox(unsynced, vb::OKOnly | vb::Exclamation, QStringLiteral("Warning: Save As"));
    return copied || fail(failure);
}
