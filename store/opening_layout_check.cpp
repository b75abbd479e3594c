#include "store/opening_layout_check.h"

#include "platform/db/database.h"
#include "platform/db/open_report.h"
#include "shell/app_state.h"
#include "shell/worksheet_registry.h"
#include "store/core_tables.h"
#include "store/missing_worksheet.h"
#include "store/opening_check.h"
#include "store/upgrade_driver.h"

#include <QHash>
#include <QSet>
#include <utility>

namespace {

QHash<QString, std::function<QList<Currency>()>>& StandardLines() {
    static QHash<QString, std::function<QList<Currency>()>> lines;
    return lines;
}

// The lines of a worksheet's new table: its whole lines, in order, and the whole part of its
// last line.
struct NewTableLines {
    QList<int64_t> whole;
    int64_t last = 0;
    std::optional<Currency> first; // none in a table that starts empty
};

// Each worksheet's new table for the period gFYEnd, by item code ("S1p2r" for the site
// reports): every table maker run on a scratch database, as a new report file is made. A
// maker that cannot run there is a fault of the program, and opening says so.
using NewTables = QHash<QString, NewTableLines>;
NewTables MakeNewTables() {
    // The identity only fills cells; a report being opened has not set it yet.
    struct ScratchIdentity {
        const QString name = std::exchange(gProviderName, QStringLiteral("Scratch"));
        const QString number = std::exchange(gProviderNumber, QStringLiteral("00-0000"));
        ~ScratchIdentity() {
            gProviderName = name;
            gProviderNumber = number;
        }
    } const identity;
    NewTables lines;
    const std::unique_ptr<Database> scratch = Database::Create(QStringLiteral(":memory:"));
    const ScratchReport standIn(*scratch);
    BuildWorksheetsTable();
    QStringList items = CreationList();
    items.insert(items.indexOf(QStringLiteral("S1p1")) + 1, QStringLiteral("S1p2r00"));
    for (const QString& item : items) {
        const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
        if (!found || !found->routines.makeTable)
            continue;
        found->routines.makeTable(item);
        NewTableLines& made = lines[found->item->code];
        Recordset rs =
            scratch->OpenSnapshot(QStringLiteral("SELECT LineNum FROM %1 ORDER BY LineNum")
                                      .arg(Database::QuoteIdentifier(item)));
        for (; !rs.Eof(); rs.MoveNext()) {
            const Currency line = rs.Field(0).toCurrency();
            if (line.fractionTicks() == 0)
                made.whole << line.wholePart();
            made.last = line.wholePart();
            if (!made.first)
                made.first = line;
        }
    }
    return lines;
}

// Made once for each period end.
const NewTables& NewTablesOfThePeriod() {
    static double madeFor = -1;
    static NewTables kept;
    if (madeFor != gFYEnd) {
        kept = MakeNewTables();
        madeFor = gFYEnd;
    }
    return kept;
}

std::optional<NewTableLines> NewTableOf(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    const NewTables& made = NewTablesOfThePeriod();
    if (!found || !made.contains(found->item->code))
        return std::nullopt;
    return made.value(found->item->code);
}

// Refuses the table when it lacks one of the lines; why names what makes them required.
void RequireLines(const QString& table, const QString& item, const QList<Currency>& lines,
                  const QString& why) {
    const QString sql =
        QStringLiteral("SELECT 1 FROM %1 WHERE LineNum = ?").arg(Database::QuoteIdentifier(table));
    for (const Currency& line : lines)
        if (gDB->QueryValue(sql, {line}).isNull())
            throw RefuseOpening(QStringLiteral("%1 has no line %2, %3.")
                                    .arg(WorksheetTableLabel(item), line.toString(), why));
}

QSet<QString>& ItemsOfFixedLines() {
    static QSet<QString> items;
    return items;
}

QSet<QString>& ItemsEndingInTotal() {
    static QSet<QString> items;
    return items;
}

} // namespace

std::optional<int64_t> LastWholeLine(const QString& item) {
    // A worksheet whose windows add lines (A-2, A-2-1, F-1) goes beyond its new table.
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    if (!found || !ItemsOfFixedLines().contains(found->item->code))
        return std::nullopt;
    const std::optional<NewTableLines> made = NewTableOf(item);
    if (!made)
        return std::nullopt;
    return made->last;
}

Currency FirstLine(const QString& item) {
    const Currency one = Currency::fromWhole(1);
    const std::optional<NewTableLines> made = NewTableOf(item);
    // Where the worksheet's new table is not known, no line but a negative one is refused.
    if (!made)
        return Currency::fromWhole(0);
    return made->first && *made->first < one ? *made->first : one;
}

std::optional<int64_t> TotalLine(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    if (!found || !ItemsEndingInTotal().contains(found->item->code))
        return std::nullopt;
    const std::optional<NewTableLines> made = NewTableOf(item);
    if (!made || !made->first)
        return std::nullopt;
    return made->last;
}

void SetLastLineTotal(const QString& item) {
    ItemsEndingInTotal().insert(item);
}

void SetWholeLinesFixed(const QString& item) {
    ItemsOfFixedLines().insert(item);
}

void CheckWholeLinesAfterUpgrade() {
    for (const QString& table : gDB->TableNames()) {
        const std::optional<QString> item = WorksheetOfTable(table);
        const std::optional<WorksheetLookup> found =
            item ? LookupWorksheetItem(*item) : std::nullopt;
        if (!found || !ItemsOfFixedLines().contains(found->item->code))
            continue;
        QList<Currency> lines;
        if (const std::optional<NewTableLines> made = NewTableOf(*item))
            for (const int64_t line : made->whole)
                lines << Currency::fromWhole(line);
        RequireLines(table, *item, lines, QStringLiteral("which every report of its period has"));
    }
}

void SetStandardLines(const QString& item, std::function<QList<Currency>()> lines) {
    StandardLines()[item] = std::move(lines);
}

void CheckStandardLines() {
    for (const QString& table : gDB->TableNames()) {
        const std::optional<QString> item = WorksheetOfTable(table);
        const auto lines = item ? StandardLines().value(*item) : nullptr;
        if (!lines)
            continue;
        RequireLines(table, *item, lines(), QStringLiteral("which every report has"));
    }
}

QString ViewInPlaceOfTable(Database& db) {
    Recordset views =
        db.OpenSnapshot(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view'"));
    for (; !views.Eof(); views.MoveNext()) {
        const QString name = views.Field(0).toText();
        // SQLite names a table in any letter case.
        const bool programs = IsProgramsTable(name);
        if (programs)
            return QStringLiteral("The report file has a view named %1, which another program "
                                  "put in the place of the program's table %1.")
                       .arg(name) +
                   u' ' + OpeningRefusalAdvice();
    }
    return QString();
}
