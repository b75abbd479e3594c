/*
 * Keeps the results of database reads on the run itself, so that later steps of the same run get
 * them without reading again. The lookups share one pattern: find the entry in the run's store,
 * read and insert on a miss, then return what the store holds. Table rows work the other way
 * round, since one step hands them in and another picks them up. The store belongs to the run, so
 * a new run starts with nothing kept.
 */
#include "editchecks/run_reads.h"

#include "editchecks/edit_check_run.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"

#include <QHash>
#include <QSet>
#include <optional>

// The optionals tell "not read yet" from "read and found empty", so an empty directory is not read
// a second time.
struct EditCheckReads {
    QHash<int, QList<ListedWorksheet>> worksheetTables; // by level limit
    std::optional<QList<SiteReport>> siteReports;
    std::optional<QSet<QString>> tables;   // the file's tables, by their names in lower case
    QHash<QString, QString> orderColumns;  // by item code
    QHash<QString, FieldValue> lineFields; // by table, line and column
    QHash<QString, std::map<Currency, double>> columnsByLine; // by table, column and lines
    std::map<QString, Recordset> tableRows;                   // by item code
};

namespace {

EditCheckReads& ReadsOf(EditCheckRun& run) {
    if (!run.reads)
        run.reads = std::make_shared<EditCheckReads>();
    return *run.reads;
}

} // namespace

// The reference points into the hash, and a call with another level limit may insert and move its
// entries. Use the list before asking for a different limit.
const QList<ListedWorksheet>& RunWorksheetTables(EditCheckRun& run, int levelLimit) {
    EditCheckReads& reads = ReadsOf(run);
    auto found = reads.worksheetTables.find(levelLimit);
    if (found == reads.worksheetTables.end())
        found = reads.worksheetTables.insert(levelLimit, ListedWorksheetTables(levelLimit));
    return *found;
}

const QList<SiteReport>& RunSiteReportTables(EditCheckRun& run) {
    EditCheckReads& reads = ReadsOf(run);
    if (!reads.siteReports)
        reads.siteReports = ListedSiteReportTables();
    return *reads.siteReports;
}

bool RunTableExists(EditCheckRun& run, const QString& table) {
    EditCheckReads& reads = ReadsOf(run);
    if (!reads.tables) {
        // Filled apart and moved in only after the loop, so a read that throws halfway leaves no
        // partial set to answer from.
        QSet<QString> names;
        for (const QString& name : gDB->TableNames())
            names.insert(name.toLower());
        reads.tables = std::move(names);
    }
    return reads.tables->contains(table.toLower());
}

QString RunOrderColumn(EditCheckRun& run, const QString& item,
                       const std::function<QString()>& find) {
    EditCheckReads& reads = ReadsOf(run);
    auto found = reads.orderColumns.find(item);
    // Tests for the key, not the text, so an empty column name from `find` is kept too.
    if (found == reads.orderColumns.end())
        found = reads.orderColumns.insert(item, find());
    return *found;
}

FieldValue RunLineField(EditCheckRun& run, const QString& table, const QString& worksheet,
                        Currency line, const QString& column) {
    EditCheckReads& reads = ReadsOf(run);
    // The worksheet title is not in the key, so a table must be asked for under one title
    // throughout a run.
    const QString key = table + u'\n' + line.toString() + u'\n' + column;
    auto found = reads.lineFields.constFind(key);
    if (found == reads.lineFields.constEnd())
        found =
            reads.lineFields.insert(key, ReadWorksheetLine(table, worksheet, line).Field(column));
    return *found;
}

std::map<Currency, double> RunColumnByLine(EditCheckRun& run, const QString& table,
                                           const QString& column, int from, int to) {
    EditCheckReads& reads = ReadsOf(run);
    const QString key =
        table + u'\n' + column + u'\n' + QString::number(from) + u'\n' + QString::number(to);
    auto found = reads.columnsByLine.find(key);
    if (found == reads.columnsByLine.end()) {
        std::map<Currency, double> values;
        // Column and table go into the SQL as they stand and must be known names; only the line
        // bounds are bound as parameters.
        Recordset rows = gDB->OpenSnapshot(
            QStringLiteral("SELECT LineNum, %1 FROM %2 WHERE LineNum >= ? AND LineNum < ?")
                .arg(column, table),
            {Currency::fromWhole(from), Currency::fromWhole(to)});
        for (; !rows.Eof(); rows.MoveNext())
            values[rows.Field(0).toCurrency()] = NzNumber(rows.Field(1)).toDouble();
        found = reads.columnsByLine.insert(key, std::move(values));
    }
    return *found;
}

void KeepTableRows(EditCheckRun& run, const QString& item, Recordset rows) {
    ReadsOf(run).tableRows.insert_or_assign(item, std::move(rows));
}

// The pointer leads to the kept recordset, not a copy, so moving through its rows moves it for the
// next caller as well. Keeping rows again for the same item replaces what it points to.
Recordset* KeptTableRows(EditCheckRun& run, const QString& item) {
    EditCheckReads& reads = ReadsOf(run);
    const auto found = reads.tableRows.find(item);
    return found == reads.tableRows.end() ? nullptr : &found->second;
}
