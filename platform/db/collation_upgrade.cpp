// Report files written while the schema named the program's own collation are brought to
// SQLite's built-in one, so that every SQLite tool can read them.
#include "platform/db/database.h"

#include "platform/db/sqlite_support.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>

namespace {

// The name a new table bears while it is filled, since the old table still holds the real one.
const QString kRebuildName = QStringLiteral("corvale_collation_rebuild");

struct SchemaEntry {
    QString name;
    QString sql;
};

// Reads all the rows before it returns, so no reading of the schema is still open when the caller
// drops or renames a table. The where text goes into the SQL as it stands; its ? marks take
// params.
std::vector<SchemaEntry> Entries(sqlite3* db, const QString& where, const SqlParams& params) {
    Statement list(db, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE ") + where +
                           QStringLiteral(" ORDER BY rowid"));
    list.bindAll(params);
    std::vector<SchemaEntry> entries;
    while (list.step())
        entries.push_back({list.cell(0).text, list.cell(1).text});
    return entries;
}

// Matches the collation name bare or in double quotes, in any letter case; the rest of the
// definition stays as it was.
QString WithBuiltInCollation(QString sql) {
    static const QRegularExpression kJetText(QStringLiteral("\\bCOLLATE\\s+\"?JETTEXT\"?"),
                                             QRegularExpression::CaseInsensitiveOption);
    return sql.replace(kJetText, QStringLiteral("COLLATE NOCASE"));
}

// The definition of a table under another name: the name follows "CREATE TABLE".
QString Renamed(const QString& createSql, const QString& name) {
    // The name may be in double quotes, brackets or backquotes, or bare. The match ends just after
    // the opening parenthesis, so the column list behind it is carried over untouched.
    static const QRegularExpression kHead(
        QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|`[^`]*`|\\S+?)"
                       "\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch head = kHead.match(createSql);
    if (!head.hasMatch())
        throw DbError(QStringLiteral("The definition of a table cannot be read."));
    return QStringLiteral("CREATE TABLE ") + Database::QuoteIdentifier(name) +
           QStringLiteral(" (") + createSql.mid(head.capturedEnd());
}

} // namespace

// Rebuilds each table whose definition names the old collation, because SQLite cannot change a
// column's collation in place. All the tables share one transaction, committed after the last.
// Returns how many were rebuilt, 0 when there was nothing to do.
int Database::UseBuiltInCollations() {
    const std::vector<SchemaEntry> tables =
        Entries(db_, QStringLiteral("type = 'table' AND sql LIKE '%JETTEXT%'"), {});
    if (tables.empty())
        return 0;
    Transaction guard(*this);
    for (const SchemaEntry& table : tables) {
        // Indexes and triggers go with the table; they are made again on the new one.
        const std::vector<SchemaEntry> dependents =
            Entries(db_,
                    QStringLiteral("type IN ('index', 'trigger') AND tbl_name = ? AND sql IS NOT "
                                   "NULL"),
                    {FieldValue(table.name)});
        QStringList columns;
        for (const FieldDef& field : Fields(table.name))
            columns << QuoteIdentifier(field.name);
        const QString columnList = columns.join(QStringLiteral(", "));
        Execute(Renamed(WithBuiltInCollation(table.sql), kRebuildName));
        // The rowid is copied by name; otherwise SQLite would number the rows afresh.
        Execute(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                    .arg(QuoteIdentifier(kRebuildName), columnList, QuoteIdentifier(table.name)));
        // The old table must go before the rename, which needs its name free.
        Execute(QStringLiteral("DROP TABLE %1").arg(QuoteIdentifier(table.name)));
        Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                    .arg(QuoteIdentifier(kRebuildName), QuoteIdentifier(table.name)));
        // An index may name the collation in its own definition, so these texts are converted too.
        for (const SchemaEntry& dependent : dependents)
            Execute(WithBuiltInCollation(dependent.sql));
    }
    guard.Commit();
    return static_cast<int>(tables.size());
}
