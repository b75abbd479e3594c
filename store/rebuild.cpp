/*
 * Lists the worksheet tables that can be rebuilt and rebuilds one of them in the open report.
 * RebuildChoices expands the fixed list and keeps the items that have a maker; RebuildWorksheet
 * accepts only those, reopens the file, then drops and makes the table in one transaction.
 */
#include "store/rebuild.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/long_action.h"
#include "shell/worksheet_registry.h"

namespace {

const QString kSitePattern = QStringLiteral("S1p2r");

bool HasMaker(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    return found && found->routines.makeTable;
}

// The S-1 Part II tables of the report in title order. Only names that are site report
// codes are taken: they end up as table names in SQL text.
QStringList SiteReportTables() {
    QStringList tables;
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT Item FROM Worksheets WHERE Item LIKE 'S1p2r%' ORDER BY ItemName "
                       "COLLATE JETTEXT"));
    for (; !rows.Eof(); rows.MoveNext()) {
        const QString item = rows.Field(QStringLiteral("Item")).toText();
        // The LIKE pattern lets through longer or malformed names, so each item is tested again.
        if (IsSiteReportCode(item))
            tables.append(item);
    }
    return tables;
}

void ReopenReportFile() {
    // The old connection is closed before the new one is opened, so the file is never open twice
    // here.
    TakeOpenReportDatabase().reset();
    SetOpenReportDatabase(Database::Open(gCRFPath));
}

} // namespace

QStringList RebuildChoices() {
    QStringList choices;
    if (!IsReportOpen())
        return choices;
    for (const QString& code : RebuildList()) {
        const QStringList items = code == kSitePattern ? SiteReportTables() : QStringList{code};
        for (const QString& item : items) {
            if (HasMaker(item))
                choices.append(item);
        }
    }
    return choices;
}

RebuildResult RebuildWorksheet(const QString& item) {
    // This test also protects the steps below: the name is a known table code, and the lookup that
    // is dereferenced for its maker has a value.
    if (!RebuildChoices().contains(item))
        return RebuildResult::NotOffered;
    const LongActionGuard rebuilding;
    ReopenReportFile();
    // Begun after the reopening, because it belongs to the connection gDB then refers to.
    Transaction rebuild(*gDB);
    if (gDB->TableExists(item))
        gDB->DropTable(item);
    LookupWorksheetItem(item)->routines.makeTable(item);
    rebuild.Commit();
    return RebuildResult::Rebuilt;
}
