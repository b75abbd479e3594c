#pragma once
// The report file's life on disk: opening one as the current report, closing it (repair
// and compaction), and copying it under another name. The windows run these from the
// Report File menu and add the dialogs, the main window's look and the messages.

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
    Opened,     // the identity variables are set and the layout is current
    WrongForm,  // Master's FormNum is not "224": refused, nothing in the file changed
    Damaged,    // the file fails SQLite's quick check: refused, nothing in it changed
    Unreadable, // not a (complete) report file: refused, nothing in it changed
    ReadOnly,   // a report, but it or its folder cannot be written: refused, nothing changed
    Failed      // accepted, but bringing its layout up to date failed: nothing open
};

struct OpenOutcome {
    OpenResult result = OpenResult::Unreadable;
    QString formNum;     // WrongForm: the form number read ("" for Null), cut to its column
    QString description; // Damaged, Unreadable, ReadOnly, Failed: what went wrong and, for
                         // ReadOnly, what the user can do; for the message
};

// Opens the file at gCRFPath as the current report gDB, releasing the report that was open
// (without repair or compaction). Whether the file is a report (SQLite's quick check, the
// tables the program needs, the form number, the identity) is decided on a read-only
// connection first: a refused file is never written to. A file whose last change was cut off
// by a crash is first restored from its journal, as any SQLite reader would. Only an accepted
// file is opened for writing, kept to SQLite's built-in collations, brought up to date
// (VerifyCRF) and completed with the e-signature columns, all in one transaction: a file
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

// Closes gDB, checks the file (SQLite's integrity check) and compacts it through the
// temporary file "KSITemp.CRF" in the report's folder, then forgets the path. A kill at any
// moment leaves a whole report under its name; a file that fails its check is not compacted.
// progress gets the texts for the progress line.
CloseOutcome CloseAndCompactReport(const std::function<void(const QString&)>& progress = {});

// The compaction's temporary file in a folder: "KSITemp.CRF".
QString CompactionTemporaryPath(const QString& folder);

// Save As: closes gDB, copies the report file to target through a temporary file and a
// rename, and opens the copy as the current report. A failure leaves both files whole and
// the original open again; the result is false then. Copying onto the open file itself is
// refused before anything happens (the caller tells the user).
bool CopyOpenReportTo(const QString& target);
bool IsSameFile(const QString& a, const QString& b);
