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
            return std::nullopt;
        }
    }
    return columns.join(QStringLiteral(", "));
}

} // namespace

SiteReportMover::SiteReportMover(Leftover leftover) : leftover_(leftover) {}

bool SiteReportMover::HasTable(const QString& code) {
    return !vacated_.contains(code) && gDB->TableExists(code);
}

SiteReportMover::Shape SiteReportMover::ShapeOf(const QString& code) {
    Shape shape;
    bool table = false;
    bool foreign = false;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT type, name, sql FROM sqlite_schema "
                                                    "WHERE tbl_name = ? COLLATE NOCASE"),
                                     {code});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString type = rs.Field(0).toText();
        const QString name = rs.Field(1).toText();
        const QString sql = NzText(rs.Field(2));
        if (type == QLatin1String("table") && name == code && sql.startsWith(TablePrefix(code))) {
            shape.tableSql = sql.mid(TablePrefix(code).size());
            table = true;
        } else if (type == QLatin1String("index") && name == QStringLiteral("ndx") + code &&
                   !IndexRest(code, sql).isEmpty()) {
            shape.indexSql = IndexRest(code, sql);
        } else {
            foreign = true;
        }
    }
    if (!table || foreign)
        return shape;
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
    gDB->Execute(TablePrefix(table) + shape.tableSql);
    if (!shape.indexSql.isEmpty())
        gDB->Execute(IndexPrefix(table, shape.indexSql.startsWith(u'U')) + shape.indexSql.mid(1));
}

void SiteReportMover::CopyRows(const Shape& shape, const QString& from, const QString& to) {
    // The rowids come along: a renamed table keeps them.
    const QString columns = columnsOf_.value(shape.tableSql);
    gDB->Execute(QStringLiteral("INSERT INTO %1 (rowid, %3) SELECT rowid, %3 FROM %2")
                     .arg(Database::QuoteIdentifier(to), Database::QuoteIdentifier(from), columns));
}

void SiteReportMover::MoveTable(const QString& from, const QString& to) {
    std::optional<Shape> left;
    if (vacated_.contains(to)) {
        left = vacated_.take(to);
    } else if (gDB->TableExists(to)) {
        if (leftover_ == Leftover::Refuses)
            throw DbError(
                QStringLiteral("there is already another table or index with this name: %1")
                    .arg(to));
        gDB->DropTable(to);
    }
    const Shape shape = ShapeOf(from);
    if (!shape.copyable) {
        if (left)
            gDB->DropTable(to);
        gDB->RenameTable(from, to);
        return;
    }
    if (left && *left == shape) {
        gDB->Execute(QStringLiteral("DELETE FROM %1").arg(Database::QuoteIdentifier(to)));
    } else {
        if (left)
            gDB->DropTable(to);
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
        throw DbError(QStringLiteral("Item not found in this collection."));
    gDB->Execute(QStringLiteral("UPDATE Worksheets SET Item = ?, ItemName = ? WHERE Item = ?"),
                 {toCode, GetWorksheetTitle(toCode), fromCode});
}

void SiteReportMover::Drop(int report) {
    const QString code = SiteReportCode(report);
    if (HasTable(code))
        gDB->DropTable(code);
    gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = ?"), {code});
}

void SiteReportMover::Finish() {
    for (auto it = vacated_.cbegin(); it != vacated_.cend(); ++it)
        gDB->DropTable(it.key());
    vacated_.clear();
}
