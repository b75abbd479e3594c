/*
 * Opens the report file named by gCRFPath, closes it with a repair and compaction, and copies it
 * to a new path. These functions share the open database and the globals gCRFPath, gCRFTitle and
 * gCRFFolder, so the path has to be set before OpenReportAtCurrentPath reads it. Files are put in
 * place by renaming, and a refused open, a close or a failed reopening leaves gCRFPath empty.
 */
#include "shell/report_file.h"

#include "platform/db/database.h"
#include "platform/settings.h"
#include "shell/app_state.h"
#include "store/upgrade_driver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>
#include <system_error>

QString ReportDialogStartFolder() {
    // A missing setting and a stored "None" both lead to the program folder.
    const QString folder = GetSetting(QStringLiteral("Corvale 224"), QStringLiteral("Startup"),
                                      QStringLiteral("CRFLoc"), QStringLiteral("None"));
    return folder == u"None" ? ProgramFolder() : folder;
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
    // /data/A.CRF gives /data. A slash at position 0, as in /A.CRF, gives the root rather than an
    // empty string.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash > 0 ? path.left(slash) : QStringLiteral("/");
}

void SetReportPath(const QString& path) {
    gCRFPath = path;
    gCRFTitle = QFileInfo(path).fileName();
    gCRFFolder = ReportFolderOf(path);
}

namespace {

// Closes the file and empties the path together, so a refused report leaves neither behind; title
// and folder keep their values.
OpenOutcome Refuse(OpenResult result, const QString& formNum, const QString& description) {
    TakeOpenReportDatabase().reset();
    gCRFPath.clear();
    return OpenOutcome{result, formNum, description};
}

} // namespace

OpenOutcome OpenReportAtCurrentPath() {
    TakeOpenReportDatabase().reset();
    try {
        SetOpenReportDatabase(Database::Open(gCRFPath));
        if (!gDB->TableExists(QStringLiteral("Master")))
            return Refuse(OpenResult::Unreadable, {},
                          QStringLiteral("The file holds no cost report identity."));
        Recordset master = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM Master"));
        if (master.Eof())
            return Refuse(OpenResult::Unreadable, {},
                          QStringLiteral("The file holds no cost report identity."));
        const FieldValue formNum = master.Field(QStringLiteral("FormNum"));
        if (formNum.isNull() || formNum.toText() != u"224")
            return Refuse(OpenResult::WrongForm, formNum.toText(), {});
        gFYEnd = master.Field(QStringLiteral("FYEnd")).toDouble();
        gFYStart = master.Field(QStringLiteral("FYStart")).toDouble();
        const QString providerName = master.Field(QStringLiteral("ProviderName")).toText();
        const QString providerNumber = master.Field(QStringLiteral("ProviderNumber")).toText();
        VerifyCRF();
        gFormNum = formNum.toText();
        gProviderName = providerName;
        gProviderNumber = providerNumber;
        AddESignatureFields();
        return OpenOutcome{OpenResult::Opened, gFormNum, {}};
    } catch (const EngineError& error) {
        // An EngineError from any step above, VerifyCRF and AddESignatureFields included, closes
        // the file and reports it as unreadable.
        return Refuse(OpenResult::Unreadable, {}, error.description());
    }
}

QString CompactionTemporaryPath(const QString& folder) {
    return QDir(folder).filePath(
        QStringLiteral("KSITemp-%1.CRF").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
}

namespace {

// Moves a file within the file system; true only when the source is gone and the target
// holds the file.
bool MoveFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    // Renaming between two hard links of one file succeeds without doing anything, so the outcome
    // is checked as well as the error.
    return !error && !QFile::exists(from) && QFile::exists(to);
}

} // namespace

CloseResult CloseAndCompactReport(const std::function<void(const QString&)>& progress) {
    const QString path = gCRFPath;
    const auto say = [&](const QString& text) {
        if (progress)
            progress(text);
    };
    say(QStringLiteral(" Repairing ") + path);
    TakeOpenReportDatabase().reset();
    CloseResult result = CloseResult::NotCompacted;
    try {
        Database::Repair(path);
    } catch (const DbError&) {
        // A file that cannot be checked is still compacted if the engine can read it.
    }
    say(QStringLiteral(" Compacting ") + path);
    const QString temporary = CompactionTemporaryPath(gCRFFolder);
    // The report moves aside so that Compact can write under the report's own name. If this move
    // fails, the result stays NotCompacted.
    if (MoveFile(path, temporary)) {
        try {
            Database::Compact(temporary, path);
        } catch (const DbError&) {
            QFile::remove(path); // a half-written copy must not take the report's place
        }
        // The original is removed only once a file stands at the report's path; otherwise it is
        // moved back.
        if (QFile::exists(path)) {
            QFile::remove(temporary);
            result = CloseResult::Compacted;
        } else if (!MoveFile(temporary, path)) {
            // Neither the compaction nor the move back worked, so the report's data remains under
            // the temporary name.
            result = CloseResult::Lost;
        }
    }
    gCRFPath.clear();
    return result;
}

bool IsSameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    // Canonical paths see through links but are empty for a missing file, so two missing files
    // would look equal. Cleaned absolute paths are compared in that case.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

bool CopyOpenReportTo(const QString& target) {
    const QString original = gCRFPath;
    if (IsSameFile(original, target))
        return false;
    TakeOpenReportDatabase().reset();
    const QString temporary =
        QDir(ReportFolderOf(target))
            .filePath(QStringLiteral(".%1.%2.tmp")
                          .arg(QFileInfo(target).fileName(),
                               QUuid::createUuid().toString(QUuid::Id128).left(8)));
    // The copy goes to a temporary name in the target's folder, so a failed copy leaves an
    // existing target untouched and the rename stays within one folder.
    bool copied = QFile::copy(original, temporary) && MoveFile(temporary, target);
    QFile::remove(temporary);
    // The report folder stays the folder of the file that was opened or created.
    if (copied) {
        gCRFPath = target;
        gCRFTitle = QFileInfo(target).fileName();
    }
    try {
        SetOpenReportDatabase(Database::Open(copied ? target : original));
    } catch (const DbError&) {
        // Either the new copy or the original could not be opened. Path and title go back to the
        // original, which is tried once more; if that fails too, the empty path shows that no
        // report is open.
        copied = false;
        if (gCRFPath != original) {
            gCRFPath = original;
            gCRFTitle = QFileInfo(original).fileName();
        }
        try {
            SetOpenReportDatabase(Database::Open(original));
        } catch (const DbError&) {
            gCRFPath.clear();
        }
    }
    return copied;
}
