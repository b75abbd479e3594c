// The definitions of the program's tables as another program may have changed them: a table
// without row numbers, a generated column, a constraint or an index the program does not make
// would make its statements fail with the database's own words, or (an index in an unknown
// order) make the file look damaged.
#include "store/opening_check.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/worksheet_registry.h"
#include "store/missing_worksheet.h"

#include <QRegularExpression>

namespace {

struct SchemaEntry {
    QString name;
    QString table;
    QString sql; // Null for an index SQLite makes for a table's own constraint
};

QList<SchemaEntry> EntriesOfType(const char* type) {
    QList<SchemaEntry> entries;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_schema WHERE type = ? ORDER BY "
                       "rowid"),
        {QString::fromLatin1(type)});
    for (; !rs.Eof(); rs.MoveNext())
        entries << SchemaEntry{rs.Field(0).toText(), rs.Field(1).toText(), rs.Field(2).toText()};
    return entries;
}

// How a refusal names a table: a worksheet's by its title.
QString TableLabel(const QString& table) {
    if (const std::optional<QString> item = WorksheetOfTable(table))
        return WorksheetTableLabel(*item);
    return QStringLiteral("The table %1").arg(table);
}

// Each CHECK clause of a CREATE TABLE statement, its parentheses balanced; quoted names and
// texts are passed over.
QStringList CheckClauses(const QString& sql) {
    static const QRegularExpression kCheck(QStringLiteral("\\bCHECK\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList clauses;
    QChar quote;
    for (qsizetype at = 0; at < sql.size(); ++at) {
        const QChar c = sql[at];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
            continue;
        }
        const QRegularExpressionMatch check =
            kCheck.match(sql, at, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!check.hasMatch())
            continue;
        int depth = 1;
        qsizetype end = check.capturedEnd();
        QChar inner;
        for (; end < sql.size() && depth > 0; ++end) {
            const QChar d = sql[end];
            if (!inner.isNull())
                inner = d == inner ? QChar() : inner;
            else if (d == u'\'' || d == u'"')
                inner = d;
            else if (d == u'(')
                ++depth;
            else if (d == u')')
                --depth;
        }
        clauses << sql.mid(at, end - at);
        at = end - 1;
    }
    return clauses;
}

// The program's own: a text column's length limit and its refusal of the empty text.
bool ProgramsCheck(const QString& clause) {
    static const QRegularExpression kOwn(
        QStringLiteral(
            "^CHECK\\s*\\(\\s*(length\\s*\\(\\s*\"?\\w+\"?\\s*\\)\\s*<=\\s*\\d+|\"?\\w+\"?"
            "\\s*<>\\s*'')\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    return kOwn.match(clause).hasMatch();
}

// The program's indexes: one on a table's line numbers or on the directory's items.
bool ProgramsIndex(const QString& sql) {
    static const QRegularExpression kOwn(
        QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+\"?ndx\\w*\"?\\s+ON\\s+\"?\\w+\"?\\s*"
                       "\\(\\s*\"?(LineNum|Item)\"?\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return kOwn.match(sql).hasMatch();
}

// The table options follow the last parenthesis of its definition.
bool WithoutRowid(const QString& sql) {
    static const QRegularExpression kOption(QStringLiteral("\\)[^)]*\\bWITHOUT\\s+ROWID\\b[^)]*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return kOption.match(sql).hasMatch();
}

} // namespace

bool IsProgramsTable(const QString& name) {
    static const QStringList kSystemTables{QStringLiteral("Worksheets"), QStringLiteral("Log"),
                                           QStringLiteral("HeaderLines"), QStringLiteral("Master"),
                                           QStringLiteral("Error")};
    return IsKnownTableName(name) || WorksheetOfTable(name) ||
           kSystemTables.contains(name, Qt::CaseInsensitive) ||
           name.endsWith(u"ErrLog", Qt::CaseInsensitive);
}

QStringList CheckTableDefinitions() {
    for (const SchemaEntry& table : EntriesOfType("table")) {
        if (!IsProgramsTable(table.name))
            continue;
        if (WithoutRowid(table.sql))
            throw RefuseOpening(QStringLiteral("%1 is made without row numbers (WITHOUT ROWID), "
                                               "which the program cannot change.")
                                    .arg(TableLabel(table.name)));
        // Its values are computed, not stored: every statement giving a value to each of the
        // table's columns (the copy that compacts the file on closing) would fail. The name is
        // read as an expression, which no table's column types.
        const FieldValue generated = gDB->QueryValue(
            QStringLiteral("SELECT CAST(name AS TEXT) FROM pragma_table_xinfo(?) WHERE hidden <> 0 "
                           "LIMIT 1"),
            {table.name});
        if (!generated.isNull())
            throw RefuseOpening(QStringLiteral("%1 has a column %2 computed from its other "
                                               "columns (a generated column), which the program "
                                               "does not make.")
                                    .arg(TableLabel(table.name), generated.toText()));
        for (const QString& clause : CheckClauses(table.sql))
            if (!ProgramsCheck(clause))
                throw RefuseOpening(QStringLiteral("%1 has a rule the program does not make, "
                                                   "which would refuse its changes: %2.")
                                        .arg(TableLabel(table.name), clause.simplified()));
    }
    QStringList mended;
    for (const SchemaEntry& index : EntriesOfType("index")) {
        if (!IsProgramsTable(index.table) || (!index.sql.isEmpty() && ProgramsIndex(index.sql)))
            continue;
        // A UNIQUE or PRIMARY KEY of the table's own definition cannot go without the table.
        if (index.sql.isEmpty())
            throw RefuseOpening(QStringLiteral("%1 has a rule the program does not make (a "
                                               "UNIQUE or PRIMARY KEY constraint), which would "
                                               "refuse its changes.")
                                    .arg(TableLabel(index.table)));
        gDB->Execute(QStringLiteral("DROP INDEX %1").arg(Database::QuoteIdentifier(index.name)));
        mended << QStringLiteral("%1 had an index the program does not make (%2); it held no "
                                 "entry and is removed.")
                      .arg(TableLabel(index.table), index.name);
    }
    return mended;
}

QString ViewInPlaceOfTable(Database& db) {
    Recordset views =
        db.OpenSnapshot(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view'"));
    for (; !views.Eof(); views.MoveNext()) {
        const QString name = views.Field(0).toText();
        // SQLite names a table in any letter case.
        if (IsProgramsTable(name))
            return QStringLiteral("The report file has a view named %1, which another program "
                                  "put in the place of the program's table %1.")
                       .arg(name) +
                   u' ' + OpeningRefusalAdvice();
    }
    return QString();
}
