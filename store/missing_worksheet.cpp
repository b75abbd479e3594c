#include "store/missing_worksheet.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"

namespace {
const QString kSitePattern = QStringLiteral("S1p2r");
}

QString MissingWorksheetMessage(const QString& item) {
    return QStringLiteral("The report file has no table of Worksheet %1. Rebuild it with "
                          "\"ReBuild A Worksheet\" and calculate again.")
        .arg(GetWorksheetTitle(item));
}

std::optional<QString> WorksheetOfTable(const QString& table) {
    if (table.startsWith(kSitePattern, Qt::CaseInsensitive)) {
        const QString code = kSitePattern + table.mid(kSitePattern.size());
        return IsSiteReportCode(code) ? std::optional<QString>(code) : std::nullopt;
    }
    for (const WorksheetItem& item : WorksheetItemTable())
        if (item.level >= 0 && item.code != kSitePattern &&
            item.code.compare(table, Qt::CaseInsensitive) == 0)
            return item.code;
    return std::nullopt;
}

void RequireWorksheetTable(const QString& item) {
    if (!gDB->TableExists(item))
        throw EngineError(MissingWorksheetMessage(item));
}

QStringList ListedWorksheetsWithoutTable() {
    QStringList missing;
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT Item FROM Worksheets WHERE Calc_Lvl < ? ORDER BY Item COLLATE "
                       "JETTEXT"),
        {FieldValue::integer(kWorksheetLevelLimit)});
    for (; !rows.Eof(); rows.MoveNext()) {
        const std::optional<QString> item = WorksheetOfTable(rows.Field(0).toText());
        if (item && !gDB->TableExists(*item))
            missing << *item;
    }
    return missing;
}

void RequireListedWorksheetTables() {
    const QStringList missing = ListedWorksheetsWithoutTable();
    if (!missing.isEmpty())
        throw EngineError(MissingWorksheetMessage(missing.first()));
}

std::optional<QString> MissingWorksheetOf(const EngineError& error) {
    if (const auto* missing = dynamic_cast<const MissingTableError*>(&error))
        return WorksheetOfTable(missing->table());
    return std::nullopt;
}

QString FailureDescription(const EngineError& error) {
    const std::optional<QString> item = MissingWorksheetOf(error);
    return item ? MissingWorksheetMessage(*item) : error.description();
}
