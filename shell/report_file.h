#pragma once
// The report file's life on disk: opening one as the current report, closing it (repair
// and compaction), and copying it under another name. The windows run these from the
// Report File menu and add the dialogs, the main window's look and the messages.

#include "platform/file_dialogs.h"

#include <QString>
#include <functional>

// The start folder of the report file dialogs: the CRFLoc setting, the program's folder
// while it is "None".
QString ReportDialogStartFolder();
// A report file dialog ("Cost Report Files (*.CRF)") starting there with the name "*.CRF".
FileDialogRequest ReportFileDialogRequest(FileDialogRequest::Kind kind, const QString& title,
                                          int flags);

// The report folder of a path: everything before its last '/', "/" when there is none.
QString ReportFolderOf(const QString& path);

// Sets gCRFPath, gCRFTitle and gCRFFolder from a chosen file.
void SetReportPath(const QString& path);

enum class OpenResult {
    Opened,    // the identity variables are set and the layout is current
    WrongForm, // Master's FormNum is not "224": refused, closed untouched, nothing open
    Unreadable // not a report file, or it could not be opened: nothing open
};

struct OpenOutcome {
    OpenResult result = OpenResult::Unreadable;
    QString formNum;     // WrongForm: the form number read ("" for Null)
    QString description; // Unreadable: what went wrong, for the message
};

// Opens the file at gCRFPath as gDB, releasing the report that was open (without repair
// or compaction), checks its form number, reads the period, brings its layout up to date
// and reads the rest of its identity. A refused or unreadable file is not written to.
OpenOutcome OpenReportAtCurrentPath();

enum class CloseResult {
    Compacted,    // repaired and compacted
    NotCompacted, // the file stays where it was, repaired but not compacted
    Lost          // neither compacted nor moved back: the program must end
};

// Closes gDB, repairs the file and compacts it through a temporary file in the report
// folder, then forgets the path. progress gets the texts for the progress line.
CloseResult CloseAndCompactReport(const std::function<void(const QString&)>& progress = {});

// The compaction's temporary file for a report folder: a fresh name, never a leftover.
QString CompactionTemporaryPath(const QString& folder);

// Save As: closes gDB, copies the report file to target through a temporary file and a
// rename, and opens the copy as the current report. A failure leaves both files whole and
// the original open again; the result is false then. Copying onto the open file itself is
// refused before anything happens (the caller tells the user).
bool CopyOpenReportTo(const QString& target);
bool IsSameFile(const QString& a, const QString& b);
