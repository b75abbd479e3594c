#pragma once
// The report file's life on disk: opening one as the current report, closing it (repair
// and compaction), and copying it under another name. The windows run these from the
// Report File menu and add the dialogs, the main window's look and the messages.

#include "platform/db/cut_off_change.h"
#include "platform/file_dialogs.h"

#include <QString>
#include <functional>

// The start folder of the report file dialogs: the CRFLoc setting, the user's home folder
// while it is "None".
QString ReportDialogStartFolder();
// The report file dialogs start in the folder of a file just made (New, Save As) for the
// rest of this run, until Open stores the setting again; the setting itself is not written.
void StartReportDialogsBeside(const QString& createdFile);
// A report file dialog ("Cost Report Files (*.CRF)") starting there with the name "*.CRF".
FileDialogRequest ReportFileDialogRequest(FileDialogRequest::Kind kind, const QString& title,
                                          int flags);

// The report folder of a path: everything before its last '/', "/" when there is none.
QString ReportFolderOf(const QString& path);

// Sets gCRFPath, gCRFTitle and gCRFFolder from a chosen file.
void SetReportPath(const QString& path);

enum class OpenResult {
    Opened,         // the identity variables are set and the layout is current
    WrongForm,      // Master's FormNum is not "224": refused, nothing in the file changed
    Damaged,        // the file fails SQLite's quick check: refused, nothing in it changed
    Unreadable,     // not a (complete) report file: refused, nothing in it changed
    ReadOnly,       // a report, but it or its folder cannot be written: refused, nothing changed
    OpenElsewhere,  // another running copy of the program has it open: refused, not read
    Unlockable,     // no lock can be taken on it in its folder: refused, not read
    Failed,         // accepted, but bringing its layout up to date failed: nothing open
    ChangeNotUndone // a change cut off in it could not be undone: refused, its journal kept
};

struct OpenOutcome {
    OpenResult result = OpenResult::Unreadable;
    QString formNum;     // WrongForm: the form number read ("" for Null), cut to its column
    QString description; // all but Opened and WrongForm: what went wrong and, for ReadOnly,
                         // OpenElsewhere and Unlockable, what the user can do
    QString mended;      // Opened: what damage was mended on opening, for one message; ""
                         // when the file needed no mending
    QString wider = {};  // Opened: the amounts found wider than their filed fields, which open
                         // as they are, for the same message; "" when there are none
    // Refused: what became of a change cut off in the file (its journal beside it), which is
    // rolled back before the file is judged.
    CutOffChange cutOff = CutOffChange::None;
};

// The sentence a refusal of Open ends with about the file's bytes: nothing in it changed, or
// only a change cut off in it was undone (cutOff); "" for ChangeNotUndone, whose description
// says it all.
QString RefusedFileSentence(const OpenOutcome& outcome);

// A report open in the program is locked against every other running copy (of any user on
// any computer that sees the folder): the program holds a lock (FileLock) on a hidden lock
// file beside it (".NAME.corvale.lock") from the moment it opens or makes the report until
// Close has compacted it. The lock of a program that crashed or was killed is free again (or,
// where the file system refuses locks, its lock file names a process of this computer that
// runs no more); its lock file is then taken over. A lock file that is the lock itself names
// its holder, and a refusal names the holder too.
//
// Takes the lock of the report file at path for the report this program is about to open,
// in place of the lock it held so far. "" when it is taken; otherwise, holding none, the
// sentence that tells the user why: another running copy has the file open (named by its lock
// file), or no lock can be taken there. A folder that cannot be written takes none: nothing
// can change the report there, and opening it refuses it as read-only.
QString TakeReportLock(const QString& path);
// Lets the open report's lock go.
void ReleaseReportLock();
// Whether another running copy of the program has the file at path open.
bool IsReportOpenElsewhere(const QString& path);
// The sentence telling the user that the file at path is open in another copy, naming the
// copy when its lock file does.
QString OpenElsewhereText(const QString& path);
// Tells the user that Save As does not replace target, which another copy has open.
void RefuseSaveAsOverOpenReport(const QString& target);

// Opens the file at gCRFPath as the current report gDB, releasing the report that was open
// (without repair or compaction). A file another running copy holds open is refused before
// it is read (OpenElsewhere); an opened report keeps its lock (TakeReportLock). Whether the file is
// a report (SQLite's quick check, the tables the program needs, the form number, the identity) is
// decided on a read-only connection first: a refused file is never written to. A file whose last
// change was cut off by a crash is first restored from its own journal, as any SQLite writer
// would, before anything judges it; a rollback the disk stops part way refuses the file
// (ChangeNotUndone), the journal kept, and a journal that is not the file's refuses it untouched.
// Only an accepted file is opened for writing, kept to SQLite's built-in collations, brought up to
// date (VerifyCRF) and completed with the e-signature columns, all in one transaction: a file
// refused because that failed keeps every byte too.
OpenOutcome OpenReportAtCurrentPath();

enum class CloseResult {
    Compacted,   // checked and compacted
    NotCompacted // the file stays as it was: its check or its compaction failed
};

struct CloseOutcome {
    CloseResult result = CloseResult::NotCompacted;
    QString description; // NotCompacted: why, for the message
};

// Closes gDB, checks the file (SQLite's integrity check) and compacts it through a hidden
// temporary file of its own beside it (TemporaryBeside), which takes the report's name only
// when it reads as this very report (the same Master row) and carries the report's
// permissions, then forgets the path and lets the report's lock go. A kill at any moment
// leaves a whole report under its name; a file that fails its check is not compacted.
// progress gets the texts for the progress line.
CloseOutcome CloseAndCompactReport(const std::function<void(const QString&)>& progress = {});

// Save As, a long action: closes gDB, copies the report file to target through a hidden
// temporary file beside it and a rename, and opens the copy as the current report; the windows
// go on on it (platform/db/open_report.h). changeCopy, when given, runs on the hidden copy
// before it takes the target's name, gDB naming the copy meanwhile (the open report's listeners
// hear nothing of it): a DbError from it fails the Save As, false from it (it told the user why)
// declines it. A failure or a kill before the rename leaves the target as it was and, after a
// failure, the original open again, the windows on it; the result is false then, and reason
// (when given) gets what failed and a sentence on the target ("" when declined). Copying onto
// the open file itself, onto a file another running copy has open or onto a read-only file
// (ReadOnlyTargetRefusal) is refused before anything happens. The copy takes the lock; the
// original's goes. A folder that cannot be synced after the rename is told in a box of its
// own: the copy is saved.
bool CopyOpenReportTo(const QString& target, QString* reason = nullptr,
                      const std::function<bool()>& changeCopy = {});
// Why New or Save As does not replace the file at path: it is there and this user may not
// write it (read-only, or another user's); "" when it is not there or may be written.
QString ReadOnlyTargetRefusal(const QString& path);
// The box of a failed Save As: nothing of the original changed, and the reason.
QString SaveAsFailureMessage(const QString& reason);
bool IsSameFile(const QString& a, const QString& b);
