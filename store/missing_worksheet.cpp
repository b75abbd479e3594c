/*
 * Finds worksheets of the open report that are damaged and words the finding for the user.
 * IncompleteWorksheets reads the directory once, joins the creation list with the listed site
 * reports and records at most one finding for each entry. RequireCompleteWorksheets throws the
 * first finding, while FailureDescription works from an error already thrown and names the
 * worksheet when a missing table caused it. The database is read through gDB, so a report must be
 * open by then.
 */
#include "store/missing_worksheet.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"

namespace {
const QString kSitePattern = QStringLiteral("S1p2r");
}

std::optional<QString> WorksheetOfTable(const QString& table) {
    if (table.startsWith(kSitePattern, Qt::CaseInsensitive)) {
        // Only the prefix takes the registry's case; the rest stays as given, so "S1P2R03" is
        // judged as "S1p2r03".
        const QString code = kSitePattern + table.mid(kSitePattern.size());
        return IsSiteReportCode(code) ? std::optional<QString>(code) : std::nullopt;
    }
    // Entries with a negative level are passed over, so their tables count as no worksheet's. The
    // result has the registry's spelling, which lets callers compare it exactly.
    for (const WorksheetItem& item : WorksheetItemTable())
        if (item.level >= 0 && item.code != kSitePattern &&
            item.code.compare(table, Qt::CaseInsensitive) == 0)
            return item.code;
    return std::nullopt;
}

void RequireWorksheetTable(const QString& item) {
    // This is a plain EngineError, not a MissingTableError: its text already names the worksheet,
    // so FailureDescription passes it on unchanged.
    if (!gDB->TableExists(item))
        throw EngineError(MissingWorksheetMessage(item));
}

namespace {

// The directory's worksheet rows, exactly as Calculate and the ECR build read them.
QStringList ListedItems() {
    QStringList items;
    // A row whose Calc_Lvl is Null fails the comparison, so its worksheet counts as not listed.
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT Item FROM Worksheets WHERE Calc_Lvl < ? ORDER BY Item COLLATE "
                       "JETTEXT"),
        {FieldValue::integer(kWorksheetLevelLimit)});
    for (; !rows.Eof(); rows.MoveNext())
        items << rows.Field(0).toText();
    return items;
}

// The fixed worksheets in the order of creation, each site report listed after S-1 Part I.
QStringList WorksheetsOfReport(const QStringList& listed) {
    QStringList items;
    for (const QString& item : CreationList()) {
        items << item;
        // Site reports come from the directory alone, so a site table without a row there is not
        // checked, whereas a fixed worksheet without one is reported.
        if (item == u"S1p1")
            for (const QString& site : listed)
                if (IsSiteReportCode(site))
                    items << site;
    }
    return items;
}

// Gives the first column, in the maker's order, that the table lacks. Only names are compared,
// without regard to case; types and extra columns are ignored. An item without a column maker has
// nothing to compare and gives nullopt.
std::optional<QString> MissingColumn(const QString& item) {
    const auto found = LookupWorksheetItem(item);
    if (!found || !found->routines.columns)
        return std::nullopt;
    const QList<FieldDef> present = gDB->Fields(item);
    const TableDef wanted = found->routines.columns(item);
    for (const FieldDef& column : wanted.fields()) {
        const bool there = std::any_of(present.begin(), present.end(), [&](const FieldDef& f) {
            return f.name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (!there)
            return column.name;
    }
    return std::nullopt;
}

// A line of A without a whole number of ten-thousandths as its number gets no group, so
// the calculation posts nothing to it and the ECR build writes no record of it.
std::optional<QString> LineNotNumberA() {
    // typeof looks at the value stored in each row, not at the column's declaration, so text,
    // reals and Null are all caught. The cast lets any of them be read as text.
    Recordset rows = gDB->OpenSnapshot(QStringLiteral(
        "SELECT CAST(LineNum AS TEXT), CostCenter FROM A WHERE typeof(LineNum) <> 'integer' "
        "LIMIT 1"));
    if (rows.Eof())
        return std::nullopt;
    const FieldValue line = rows.Field(0);
    // A stored "12a" in cost center Laundry gives "12a", cost center "Laundry"; a Null number
    // gives the word empty without quotes. Both values go in with one arg call, so a percent sign
    // in the first is not taken for a place marker.
    return QStringLiteral("%1, cost center \"%2\"")
        .arg(line.isNull() ? QStringLiteral("empty") : QStringLiteral("\"%1\"").arg(line.toText()),
             rows.Field(1).toText());
}

} // namespace

QString RepairAdvice(const QString& item) {
    // An item the registry does not know gets the same advice as one not offered for rebuild.
    const auto found = LookupWorksheetItem(item);
    if (found && found->item->offeredForRebuild)
        return QStringLiteral("Rebuild it with \"ReBuild A Worksheet\" (its entries start again "
                              "from the default lines) or restore a copy of the report file.");
    return QStringLiteral("Restore a copy of the report file made before the damage.");
}

QString IncompleteWorksheetMessage(const IncompleteWorksheet& incomplete) {
    const QString title = GetWorksheetTitle(incomplete.item);
    switch (incomplete.kind) {
    case IncompleteWorksheet::Kind::NoTable:
        return MissingWorksheetMessage(incomplete.item);
    case IncompleteWorksheet::Kind::NotListed:
        return QStringLiteral("Worksheet %1 is not listed in the report file's directory of "
                              "worksheets (table Worksheets), so it would be left out. %2")
            .arg(title, RepairAdvice(incomplete.item));
    case IncompleteWorksheet::Kind::NoColumn:
        return QStringLiteral("The table of Worksheet %1 in the report file has no column %2. %3")
            .arg(title, incomplete.detail, RepairAdvice(incomplete.item));
    // The advice is fixed here and not taken from RepairAdvice, so a rebuild, which starts the
    // entries again, is never suggested for a bad line number.
    case IncompleteWorksheet::Kind::LineNotNumber:
        return QStringLiteral("A line of Worksheet %1 has a line number that is not a number "
                              "(%2), so it would be left out. %3")
            .arg(title, incomplete.detail,
                 QStringLiteral("Restore a copy of the report file made before the damage."));
    }
    return QString();
}

std::vector<IncompleteWorksheet> IncompleteWorksheets() {
    using Kind = IncompleteWorksheet::Kind;
    std::vector<IncompleteWorksheet> found;
    const QStringList listed = ListedItems();
    for (const QString& item : WorksheetsOfReport(listed)) {
        // The table is tested first because the column and line tests below read it; the chain
        // then stops at the first fault, so a worksheet has one finding at most.
        if (!gDB->TableExists(item)) {
            // Without its table a listed worksheet is named by its table alone.
            found.push_back({item, Kind::NoTable, QString()});
            continue;
        }
        // This match is case-sensitive: a directory row "a" does not list worksheet "A".
        if (!listed.contains(item))
            found.push_back({item, Kind::NotListed, QString()});
        else if (const std::optional<QString> column = MissingColumn(item))
            found.push_back({item, Kind::NoColumn, *column});
        else if (item == u"A")
            if (const std::optional<QString> line = LineNotNumberA())
                found.push_back({item, Kind::LineNotNumber, *line});
    }
    return found;
}

void RequireCompleteWorksheets() {
    const std::vector<IncompleteWorksheet> found = IncompleteWorksheets();
    if (!found.empty())
        throw IncompleteWorksheetError(IncompleteWorksheetMessage(found.front()));
}

std::optional<QString> MissingWorksheetOf(const EngineError& error) {
    // The cast needs the error as it was thrown, so callers must catch by reference; a copy made
    // as EngineError would lose the table name.
    if (const auto* missing = dynamic_cast<const MissingTableError*>(&error))
        return WorksheetOfTable(missing->table());
    return std::nullopt;
}

QString FailureDescription(const EngineError& error) {
    const std::optional<QString> item = MissingWorksheetOf(error);
    return item ? MissingWorksheetMessage(*item) : error.description();
}
