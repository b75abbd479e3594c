/*
 * Gives S-1 Part II reports new numbers, or removes them, mostly by copying rows between tables.
 * Move and Drop turn report numbers into table codes, change the tables and then the Worksheets
 * rows; MoveTable chooses between refilling a vacated table, making a new one and a plain rename.
 * Between calls vacated_ remembers the tables whose report has left, schema_ mirrors sqlite_schema
 * and columnsOf_ keeps column lists. A target number must be free before its move, so upward moves
 * start with the highest report and downward ones with the lowest; Finish comes last.
 */
#include "worksheets/s1/w_s1_site_reports.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/s1/w_s1_lines.h"

#include <QStringList>
#include <optional>

namespace {

// The beginnings of the statements that made a table and its index, as SQLite keeps them
// and as a rename leaves them: the names quoted.
QString TablePrefix(const QString& table) {
    // The match is on exact text: a definition with an unquoted name or other spacing fails it,
    // and its table is renamed instead of copied.
    return QStringLiteral("CREATE TABLE %1 (").arg(Database::QuoteIdentifier(table));
}

QString IndexPrefix(const QString& table, bool unique) {
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
             Database::QuoteIdentifier(QStringLiteral("ndx") + table),
             Database::QuoteIdentifier(table));
}

// The index statement without its beginning, marked with whether it is unique; "" when the
// statement is not one that IndexPrefix begins.
QString IndexRest(const QString& table, const QString& sql) {
    // The mark keeps a unique and a plain index on the same columns from comparing equal: a unique
    // one on (LineNum) gives "ULineNum)".
    for (bool unique : {true, false}) {
        const QString prefix = IndexPrefix(table, unique);
        if (sql.startsWith(prefix))
            return (unique ? QStringLiteral("U") : QStringLiteral("-")) + sql.mid(prefix.size());
    }
    return QString();
}

// The table's columns quoted for a statement; nothing when a name is not a plain identifier.
std::optional<QString> QuotedColumns(const QString& table) {
    QStringList columns;
    for (const FieldDef& field : gDB->Fields(table)) {
        try {
            columns << Database::QuoteIdentifier(field.name);
        } catch (const DbError&) {
            // The failure is not passed on, since such a table can still be moved by renaming it.
            return std::nullopt;
        }
    }
    return columns.join(QStringLiteral(", "));
}

} // namespace

SiteReportMover::SiteReportMover(Leftover leftover) : leftover_(leftover) {}

const QList<SiteReportMover::SchemaEntry>& SiteReportMover::EntriesOf(const QString& table) {
    // Read once: each look-up in sqlite_schema scans all of it, which is as long as the sites.
    if (!schemaRead_) {
        schema_.clear();
        Recordset rs = gDB->OpenSnapshot(QStringLiteral(
            "SELECT tbl_name, type, name, sql FROM sqlite_schema WHERE tbl_name LIKE 'S1p2r%'"));
        // SQLite keeps no SQL text for the indexes it makes itself, hence NzText; such an entry
        // later counts as foreign in ShapeOf.
        for (; !rs.Eof(); rs.MoveNext())
            schema_[rs.Field(0).toText().toLower()].append(
                {rs.Field(1).toText(), rs.Field(2).toText(), NzText(rs.Field(3))});
        schemaRead_ = true;
    }
    // Static because a reference to it is returned. A reference into schema_ holds only until
    // schema_ next changes.
    static const QList<SchemaEntry> none;
    const auto found = schema_.constFind(table.toLower());
    return found == schema_.cend() ? none : found.value();
}

bool SiteReportMover::TableExists(const QString& table) {
    for (const SchemaEntry& entry : EntriesOf(table))
        if (entry.type == QLatin1String("table") &&
            entry.name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool SiteReportMover::HasTable(const QString& code) {
    // A vacated table still exists and still has the old rows, but they are no report's any more.
    return !vacated_.contains(code) && TableExists(code);
}

void SiteReportMover::DropTable(const QString& table) {
    gDB->DropTable(table);
    // Without this the cache would go on reporting the dropped table as present.
    schema_.remove(table.toLower());
}

SiteReportMover::Shape SiteReportMover::ShapeOf(const QString& code) {
    Shape shape;
    bool table = false;
    bool foreign = false;
    for (const SchemaEntry& entry : EntriesOf(code)) {
        if (entry.type == QLatin1String("table") && entry.name == code &&
            entry.sql.startsWith(TablePrefix(code))) {
            shape.tableSql = entry.sql.mid(TablePrefix(code).size());
            table = true;
        } else if (entry.type == QLatin1String("index") &&
                   entry.name == QStringLiteral("ndx") + code &&
                   !IndexRest(code, entry.sql).isEmpty()) {
            shape.indexSql = IndexRest(code, entry.sql);
        } else {
            // A trigger, a second index or a definition in other words would be lost in a copy, so
            // one such entry rules copying out.
            foreign = true;
        }
    }
    if (!table || foreign)
        return shape;
    // Keyed by definition, so reports with the same definition share one reading of the fields.
    if (!columnsOf_.contains(shape.tableSql)) {
        const std::optional<QString> columns = QuotedColumns(code);
        if (!columns)
            return shape;
        columnsOf_.insert(shape.tableSql, *columns);
    }
    shape.copyable = true;
    return shape;
}

void SiteReportMover::MakeTableLike(const Shape& shape, const QString& table) {
    QList<SchemaEntry> entries{
        {QStringLiteral("table"), table, TablePrefix(table) + shape.tableSql}};
    // The first character of indexSql is the mark set by IndexRest, not SQL, and is cut off again.
    if (!shape.indexSql.isEmpty())
        entries.append(
            {QStringLiteral("index"), QStringLiteral("ndx") + table,
             IndexPrefix(table, shape.indexSql.startsWith(u'U')) + shape.indexSql.mid(1)});
    for (const SchemaEntry& entry : entries)
        gDB->Execute(entry.sql);
    // Records what was just executed, so that the next look-up need not read the schema again.
    schema_.insert(table.toLower(), entries);
}

void SiteReportMover::CopyRows(const Shape& shape, const QString& from, const QString& to) {
    // The rowids come along: a renamed table keeps them.
    const QString columns = columnsOf_.value(shape.tableSql);
    gDB->Execute(QStringLiteral("INSERT INTO %1 (rowid, %3) SELECT rowid, %3 FROM %2")
                     .arg(Database::QuoteIdentifier(to), Database::QuoteIdentifier(from), columns));
}

// With reports 2 and 3 moving up, 3 to 4 makes table 4 and vacates 3; 2 to 3 then empties and
// refills table 3 and vacates 2, which Finish drops.
void SiteReportMover::MoveTable(const QString& from, const QString& to) {
    std::optional<Shape> left;
    if (vacated_.contains(to)) {
        // Taken off the list because the table is about to hold a report and Finish must not drop
        // it.
        left = vacated_.take(to);
    } else if (TableExists(to)) {
        if (leftover_ == Leftover::Refuses)
            throw DbError(
                QStringLiteral("there is already another table or index with this name: %1")
                    .arg(to));
        DropTable(to);
    }
    const Shape shape = ShapeOf(from);
    if (!shape.copyable) {
        // The rename needs the name free, so the vacated table goes first.
        if (left)
            DropTable(to);
        gDB->RenameTable(from, to);
        schemaRead_ = false; // a rename rewrites the entries of the table and its indexes
        return;
    }
    if (left && *left == shape) {
        // Only rows change here; the schema stays untouched, which is what makes long runs of
        // moves cheap.
        gDB->Execute(QStringLiteral("DELETE FROM %1").arg(Database::QuoteIdentifier(to)));
    } else {
        if (left)
            DropTable(to);
        MakeTableLike(shape, to);
    }
    CopyRows(shape, from, to);
    vacated_.insert(from, shape);
}

void SiteReportMover::Move(int from, int to) {
    const QString fromCode = SiteReportCode(from);
    const QString toCode = SiteReportCode(to);
    if (HasTable(fromCode))
        MoveTable(fromCode, toCode);
    else if (leftover_ == Leftover::GivesWay)
        throw MissingTableError(fromCode);
    gDB->Execute(QStringLiteral("UPDATE Worksheets SET Item = ?, ItemName = ? WHERE Item = ?"),
                 {toCode, GetWorksheetTitle(toCode), fromCode});
}

// The table goes at once and is not put in vacated_, so a report moved to this number next finds
// none to refill.
void SiteReportMover::Drop(int report) {
    const QString code = SiteReportCode(report);
    if (HasTable(code))
        DropTable(code);
    gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = ?"), {code});
}

void SiteReportMover::Finish() {
    for (auto it = vacated_.cbegin(); it != vacated_.cend(); ++it)
        DropTable(it.key());
    vacated_.clear();
}
