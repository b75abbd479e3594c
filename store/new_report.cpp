#include "store/new_report.h"

#include "platform/db/database.h"
#include "platform/db/durable_files.h"
#include "platform/db/temporary_beside.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/long_action.h"
#include "shell/message_log.h"
#include "shell/worksheet_registry.h"
#include "store/core_tables.h"
#include "store/report_file.h"

#include <QFile>

namespace {

void MakeWorksheetTables() {
    for (const QString& code : CreationList()) {
        const auto item = LookupWorksheetItem(code);
        if (item && item->routines.makeTable) {
            item->routines.makeTable(code);
            DoEvents();
        }
    }
}

// The whole new file takes the chosen name in one step; a file that was there stays until then.
// A folder that could not be synced after the rename is returned as a sentence for the user.
QString PutInPlace(const QString& building, const QString& path) {
    TakeOpenReportDatabase().reset();
    const QString unsynced = ReplaceFile(building, path);
    SetOpenReportDatabase(Database::Open(path));
    return unsynced;
}

void AbandonHalfMadeFile(const QString& building, const QString& path, const QString& description) {
    TakeOpenReportDatabase().reset();
    // Gone only when it has taken its name: it was made, but could not be opened.
    const bool made = !QFile::exists(building) && QFile::exists(path);
    QFile::remove(building);
    gCRFPath.clear();
    ReleaseReportLock();
    MsgBox((made ? QStringLiteral("The new Cost Report File was made under its name, but it "
                                  "could not be opened.\n\n")
                 : QStringLiteral("The new Cost Report File could not be completed; no file "
                                  "was made under its name.\n\n")) +
               description,
           vb::OKOnly | vb::Critical, QStringLiteral("System Error"));
}

} // namespace

bool BuildNewReportFile(const NewReportIdentity& identity) {
    const QString tooLong = CheckIdentityFitsMaster(identity.providerName, identity.providerNumber);
    if (!tooLong.isEmpty()) {
        MsgBox(tooLong, vb::OKOnly | vb::Exclamation, QStringLiteral("Error: Invalid Identity"));
        return false;
    }
    if (const QString readOnly = ReadOnlyTargetRefusal(identity.path); !readOnly.isEmpty()) {
        MsgBox(readOnly + QStringLiteral("\n\nNo file was made."), vb::OKOnly | vb::Exclamation,
               QStringLiteral("Error: Report File Read-Only"));
        return false;
    }
    // A file another program has open is never replaced; the lock is held from here on.
    if (const QString refusal = TakeReportLock(identity.path); !refusal.isEmpty()) {
        MsgBox(refusal + QStringLiteral("\n\nNo file was made."), vb::OKOnly | vb::Exclamation,
               QStringLiteral("Error: Report File In Use"));
        return false;
    }
    HourglassCursor hourglass;
    LongActionGuard longAction;
    SetReportPath(identity.path);
    // The file is built under another name in the same folder, so that a crash or a kill
    // never leaves a half-made report under the chosen name.
    const TemporaryBeside temporary(identity.path);
    const QString& building = temporary.path();
    if (!CreateReportDatabase(building)) {
        gCRFPath.clear();
        ReleaseReportLock();
        return false;
    }
    DoEvents();
    QString unsynced;
    // A file still being built need not wait for the disk at every statement; the last
    // step writes everything out at once.
    gDB->SetDiskSync(false);
    try {
        MessageLogSession session(QStringLiteral("NewCRF"), /*showAtEnd=*/true);
        BuildWorksheetsTable();
        DoEvents();
        BuildLogTable();
        DoEvents();
        gFormNum = identity.formNum;
        gFYStart = identity.fyStart;
        gFYEnd = identity.fyEnd;
        gProviderNumber = identity.providerNumber;
        gProviderName = identity.providerName;
        BuildMasterTable();
        DoEvents();
        BuildHeaderLinesTable();
        DoEvents();
        MakeWorksheetTables();
        gDB->SetDiskSync(true);
        unsynced = PutInPlace(building, identity.path);
        StartReportDialogsBeside(identity.path);
    } catch (const std::runtime_error& error) {
        const auto* dbError = dynamic_cast<const DbError*>(&error);
        AbandonHalfMadeFile(building, identity.path,
                            dbError ? dbError->description()
                                    : QString::fromLocal8Bit(error.what()));
        return false;
    }
    if (!unsynced.isEmpty())
        MsgBox(unsynced, vb::OKOnly | vb::Exclamation, QStringLiteral("Warning: New Report File"));
    return true;
}
