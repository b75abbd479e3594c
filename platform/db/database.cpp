/*
 * Runs SQL on one SQLite connection and keeps what it has learned of the schema. Values travel as
 * bound parameters, while table and field names are put into the text through QuoteIdentifier.
 * Column lists and table names are cached; NoticeSchemaChange compares the schema's version before
 * either cache is read and empties both when it has moved. What SQLite does not record as such, a
 * refused Null in an index or a refused empty text, is written as triggers and CHECK clauses and
 * read back from them later.
 */
#include "platform/db/database.h"

#include "platform/db/sqlite_support.h"
#include "platform/db/statement_cache.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

const QString kNotFound = QStringLiteral("Item not found in this collection.");

// Writes one column for CREATE TABLE or ADD COLUMN. A required Text field "Code" of size 10 that
// refuses empty text gets, after its type, COLLATE NOCASE NOT NULL CHECK(length("Code") <= 10)
// CHECK("Code" <> ''). A Null passes both checks, so NOT NULL alone refuses it.
QString ColumnDefinition(const FieldDef& f) {
    const QString name = Database::QuoteIdentifier(f.name);
    QString def = name + u' ' + DeclaredType(f.type, f.size);
    if (f.type == DaoType::Text || f.type == DaoType::Memo)
        def += QStringLiteral(" COLLATE NOCASE");
    if (f.required)
        def += QStringLiteral(" NOT NULL");
    if (f.type == DaoType::Text) {
        if (f.size < 1 || f.size > 255)
            throw DbError(QStringLiteral("Invalid field size for '%1'.").arg(f.name));
        def += QStringLiteral(" CHECK(length(%1) <= %2)").arg(name).arg(f.size);
    }
    // Fields finds this clause again by its text, so its wording must stay the same as in
    // ZeroLengthCheck.
    if ((f.type == DaoType::Text || f.type == DaoType::Memo) && !f.allowZeroLength)
        def += QStringLiteral(" CHECK(%1 <> '')").arg(name);
    return def;
}

// The text to look for, which must match what ColumnDefinition writes.
QString ZeroLengthCheck(const QString& field) {
    return QStringLiteral("CHECK(%1 <> '')").arg(Database::QuoteIdentifier(field));
}

// Where a zero-length check may end in a table's CREATE statement: after each "<> '')",
// which every such check ends in whatever the case it is stored in (the text has no
// letters). Searching the whole statement for every text column was most of the cost of
// reading a table's columns.
QList<qsizetype> ZeroLengthCheckEnds(const QString& createSql) {
    static const QString kEnd = QStringLiteral("<> '')");
    QList<qsizetype> ends;
    for (qsizetype at = createSql.indexOf(kEnd); at >= 0; at = createSql.indexOf(kEnd, at + 1))
        ends << at + kEnd.size();
    return ends;
}

// Whether the statement holds the field's zero-length check, in any case.
bool HasZeroLengthCheck(const QString& createSql, const QList<qsizetype>& checkEnds,
                        const QString& field) {
    // Lays the whole clause against the text that finishes at each known end. As the opening
    // CHECK(" is compared too, a field Rate is not taken for BaseRate. An end too near the start
    // of the statement to hold the clause is passed over.
    const QString check = ZeroLengthCheck(field);
    for (const qsizetype end : checkEnds) {
        const qsizetype start = end - check.size();
        if (start >= 0 && QStringView(createSql)
                                  .sliced(start, check.size())
                                  .compare(check, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// CreateIndex names its triggers this way and RenameTable looks them up by it, for example
// ndxA_nonull_insert. The event is given in lower case.
QString NullTriggerName(const QString& index, const QString& event) {
    return index + QStringLiteral("_nonull_") + event;
}

// SQLite folds the case of ASCII letters alone in names.
QString NameKey(const QString& name) {
    QString key = name;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

} // namespace

// A result column has no origin table when it is an expression such as count(*); SQLite keeps the
// prefix sqlite_ for its own tables.
bool IsUserTable(const QString& originTable) {
    return !originTable.isEmpty() &&
           !originTable.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// Takes over the connection, which Close later closes.
Database::Database(sqlite3* db, QString path)
    : db_(db), path_(std::move(path)), statements_(std::make_shared<StatementCache>(db)) {}

Database::~Database() {
    Close();
}

// A second call, such as the destructor's after an early Close, finds db_ null and does nothing.
void Database::Close() {
    if (!db_)
        return;
    // Statements still in use are finalized when their owners end; the connection lasts
    // until then.
    statements_.reset();
    columnsByTable_.clear();
    tableNames_.reset();
    // sqlite3_close would refuse while a statement is still open; the v2 call puts off the real
    // closing until the last one is finalized.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    transactionDepth_ = 0;
}

// Marks for a list of bound values: 3 gives "?, ?, ?", and 0 gives an empty text.
QString Database::ParameterMarks(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Accepts 1 to 64 ASCII letters, digits and underscores, not starting with a digit, and throws for
// other names. S1p2 passes, 2A does not. A quote mark cannot occur in an accepted name, so none
// needs doubling.
QString Database::QuoteIdentifier(const QString& name) {
    // Checked by hand: every statement a calculation builds quotes its names.
    bool plain = !name.isEmpty() && name.size() <= 64;
    for (qsizetype i = 0; plain && i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        plain = letter || (i > 0 && c >= u'0' && c <= u'9');
    }
    if (!plain)
        throw DbError(QStringLiteral("'%1' is not a valid name.").arg(name.left(80)));
    return u'"' + name + u'"';
}

// Steps to the end and drops any rows. The count returned has a meaning for INSERT, UPDATE and
// DELETE; after other statements SQLite still reports the count of the last of those.
int Database::Execute(const QString& sql, const SqlParams& params) {
    Statement statement(statements_, sql);
    statement.bindAll(params);
    while (statement.step()) {
    }
    return sqlite3_changes(db_);
}

// Gives the first column of the first row. No row gives Null, just as a stored Null may, so a
// caller who must tell them apart needs another query.
FieldValue Database::QueryValue(const QString& sql, const SqlParams& params) {
    Statement statement(statements_, sql);
    statement.bindAll(params);
    if (!statement.step() || statement.columnCount() < 1)
        return FieldValue::null();
    std::optional<FieldDef> def;
    // A column that comes straight from a user table is read by its declared type; an expression
    // has none and is converted without one.
    const QString table = statement.originTable(0);
    if (IsUserTable(table))
        def = FieldType(table, statement.originColumn(0));
    return CellValue(statement.cell(0), def);
}

// Looks up no declared type: the cell goes straight to CellCurrency. No row gives nothing.
std::optional<Currency> Database::QueryCurrency(const QString& sql, const SqlParams& params) {
    Statement statement(statements_, sql);
    statement.bindAll(params);
    if (!statement.step() || statement.columnCount() < 1)
        return std::nullopt;
    return CellCurrency(statement.cell(0));
}

void Database::CreateTable(const TableDef& def) {
    if (def.fields().isEmpty())
        throw DbError(QStringLiteral("The table '%1' has no fields.").arg(def.name()));
    QStringList columns;
    for (const FieldDef& f : def.fields())
        columns << ColumnDefinition(f);
    Execute(QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(QuoteIdentifier(def.name()), columns.join(QStringLiteral(", "))));
}

// Rows already in the table get Null in the new column. ColumnDefinition writes no default, so
// SQLite refuses a required field on a table that has rows.
void Database::AddField(const QString& table, const FieldDef& field) {
    Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                .arg(QuoteIdentifier(table), ColumnDefinition(field)));
}

// The field's own CHECK clauses go with it, but SQLite refuses to drop a field that an index still
// uses, so such an index must be dropped first.
void Database::DropField(const QString& table, const QString& field) {
    Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                .arg(QuoteIdentifier(table), QuoteIdentifier(field)));
}

// Creates the index and, with disallowNull, its two triggers in one transaction, so that the index
// is not committed without them.
void Database::CreateIndex(const QString& table, const QString& indexName,
                           const QStringList& fields, bool unique, bool disallowNull) {
    QStringList quoted;
    for (const QString& f : fields)
        quoted << QuoteIdentifier(f);
    const QString t = QuoteIdentifier(table);
    Transaction guard(*this);
    Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(unique ? QStringLiteral("UNIQUE ") : QString(), QuoteIdentifier(indexName), t,
                     quoted.join(QStringLiteral(", "))));
    if (disallowNull) {
        // SQLite has no index that refuses Nulls; these triggers refuse them the same way.
        QStringList anyNull;
        // One Null among the indexed fields is enough to refuse the row: for A and B the condition
        // is NEW."A" IS NULL OR NEW."B" IS NULL. Triggers act on later writes and do not look at
        // rows already there.
        for (const QString& q : quoted)
            anyNull << QStringLiteral("NEW.%1 IS NULL").arg(q);
        for (const QString& event : {QStringLiteral("INSERT"), QStringLiteral("UPDATE")}) {
            Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN "
                                   "SELECT RAISE(ABORT, 'Index or primary key cannot contain a "
                                   "Null value.'); END")
                        .arg(QuoteIdentifier(NullTriggerName(indexName, event.toLower())), event, t,
                             anyNull.join(QStringLiteral(" OR "))));
        }
    }
    guard.Commit();
}

void Database::DropTable(const QString& table) {
    Execute(QStringLiteral("DROP TABLE %1").arg(QuoteIdentifier(table)));
}

// Renames the table and its index "ndx" plus the table name, so A with ndxA becomes B with ndxB.
// Indexes of other names stay as they are, since SQLite moves them along with the table.
void Database::RenameTable(const QString& from, const QString& to) {
    Transaction guard(*this);
    // Read before the rename, while the table still answers to its old name.
    const QList<IndexInfo> indexes = Indexes(from);
    Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                .arg(QuoteIdentifier(from), QuoteIdentifier(to)));
    const QString oldIndex = QStringLiteral("ndx") + from;
    for (const IndexInfo& index : indexes) {
        if (index.name.compare(oldIndex, Qt::CaseInsensitive) != 0)
            continue;
        // The index itself does not say whether it refuses Nulls; the presence of its triggers
        // does. They are dropped here because CreateIndex makes them again under the new name.
        bool disallowNull = false;
        for (const QString& event : {QStringLiteral("insert"), QStringLiteral("update")}) {
            const QString trigger = NullTriggerName(index.name, event);
            if (QueryValue(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = "
                                          "'trigger' AND name = ? COLLATE NOCASE"),
                           {FieldValue(trigger)})
                    .toDouble() > 0) {
                disallowNull = true;
                Execute(QStringLiteral("DROP TRIGGER %1").arg(QuoteIdentifier(trigger)));
            }
        }
        // SQLite cannot rename an index, so it is dropped and made again. The drop comes first
        // because a rename that changes letter case alone would otherwise clash with the old index
        // name.
        Execute(QStringLiteral("DROP INDEX %1").arg(QuoteIdentifier(index.name)));
        CreateIndex(to, QStringLiteral("ndx") + to, index.fields, index.unique, disallowNull);
    }
    guard.Commit();
}

bool Database::TableExists(const QString& table) {
    // The names are kept with the columns: the calculation and the edit checks ask about
    // every worksheet table, and each question was a scan of the schema.
    NoticeSchemaChange();
    if (!tableNames_) {
        Statement names(statements_,
                        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
        // Collected apart and stored when complete, so a read that fails midway leaves no partial
        // list behind.
        QSet<QString> keys;
        while (names.step())
            keys.insert(NameKey(names.cell(0).text));
        tableNames_ = std::move(keys);
    }
    return tableNames_->contains(NameKey(table));
}

// The table is checked first because FieldType throws for a missing table, where this must answer
// false.
bool Database::FieldExists(const QString& table, const QString& field) {
    return TableExists(table) && FieldType(table, field).has_value();
}

// Lists user tables in the order of their schema rows. The underscore is escaped because LIKE
// would otherwise take it for any character.
QStringList Database::TableNames() {
    Statement statement(statements_,
                        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                       "ORDER BY rowid"));
    QStringList names;
    while (statement.step())
        names << statement.cell(0).text;
    return names;
}

// Must run before the caches are read. Outside a transaction it asks SQLite for the version each
// time, because another connection may have changed the schema since.
void Database::NoticeSchemaChange() {
    // A transaction reads one state of the file, whose schema no other connection changes
    // while it lasts: once its version is read there, only the layer's own CREATE, DROP or
    // ALTER can make it differ. A calculation reads columns of fifty tables in one.
    if (schemaSeenInTransaction_ && transactionDepth_ > 0 &&
        schemaStatementsSeen_ == SchemaStatementsRun())
        return;
    Statement version(statements_, QStringLiteral("PRAGMA schema_version"));
    const int64_t now = version.step() ? version.cell(0).integer : -1;
    if (now != schemaVersion_) {
        // ForgetSchema resets the version and the transaction mark, so both are set after it; the
        // other order would empty the caches on every call.
        ForgetSchema();
        schemaVersion_ = now;
    }
    schemaSeenInTransaction_ = transactionDepth_ > 0;
    schemaStatementsSeen_ = SchemaStatementsRun();
}

// The version -1 makes the next NoticeSchemaChange read the schema's state anew.
void Database::ForgetSchema() {
    columnsByTable_.clear();
    tableNames_.reset();
    schemaVersion_ = -1;
    schemaSeenInTransaction_ = false;
    // SQLite prepares a statement again when the schema has changed; finalizing them frees
    // those of tables that are gone.
    if (statements_)
        statements_->Clear();
}

QList<FieldDef> Database::Fields(const QString& table) {
    NoticeSchemaChange();
    const QString key = NameKey(table);
    if (const auto kept = columnsByTable_.constFind(key); kept != columnsByTable_.constEnd())
        return *kept;
    Statement schema(statements_, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = "
                                                 "'table' AND name = ? COLLATE NOCASE"));
    schema.bindAll({FieldValue(table)});
    if (!schema.step())
        throw MissingTableError(table);
    const QString createSql = schema.cell(0).text;
    const QList<qsizetype> checkEnds = ZeroLengthCheckEnds(createSql);
    Statement info(statements_,
                   QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?)"));
    info.bindAll({FieldValue(table)});
    QList<FieldDef> fields;
    while (info.step()) {
        FieldDef f;
        f.name = info.cell(0).text;
        if (!ParseDeclaredType(info.cell(1).text, f.type, f.size))
            f.type = DaoType::Memo; // a column of no type of ours: read as text
        f.required = info.cell(2).integer != 0;
        const bool isText = f.type == DaoType::Text || f.type == DaoType::Memo;
        // False for fields that are not text, whatever their definition says.
        f.allowZeroLength = isText && !HasZeroLengthCheck(createSql, checkEnds, f.name);
        fields << f;
    }
    columnsByTable_.insert(key, fields);
    return fields;
}

// Names are compared without regard to case. A missing field gives nothing, but a missing table
// throws from Fields.
std::optional<FieldDef> Database::FieldType(const QString& table, const QString& field) {
    for (const FieldDef& f : Fields(table))
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

QList<IndexInfo> Database::Indexes(const QString& table) {
    if (!TableExists(table))
        throw MissingTableError(table);
    // Origin 'c' picks indexes made by CREATE INDEX and leaves out those SQLite makes for UNIQUE
    // or PRIMARY KEY clauses.
    Statement list(statements_, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) "
                                               "WHERE origin = 'c' ORDER BY name"));
    list.bindAll({FieldValue(table)});
    QList<IndexInfo> indexes;
    while (list.step()) {
        IndexInfo index;
        index.name = list.cell(0).text;
        index.unique = list.cell(1).integer != 0;
        Statement columns(statements_, QStringLiteral("SELECT name FROM pragma_index_info(?) "
                                                      "ORDER BY seqno"));
        columns.bindAll({FieldValue(index.name)});
        while (columns.step())
            index.fields << columns.cell(0).text;
        indexes << index;
    }
    return indexes;
}

// Finds, in one query, the leading column of each table's first index by name. With indexes a on
// X, Y and b on Z, the rows come as X, Y, Z and X is kept. Keys are lower case, so lookups must be
// too; tables without such an index are absent.
QHash<QString, QString> Database::FirstIndexColumns() {
    Statement columns(statements_, QStringLiteral("SELECT t.name, ii.name FROM sqlite_schema AS t, "
                                                  "pragma_index_list(t.name) AS il, "
                                                  "pragma_index_info(il.name) AS ii "
                                                  "WHERE t.type = 'table' AND il.origin = 'c' "
                                                  "ORDER BY t.name, il.name, ii.seqno"));
    QHash<QString, QString> firsts;
    while (columns.step()) {
        const QString table = columns.cell(0).text.toLower();
        if (!firsts.contains(table))
            firsts.insert(table, columns.cell(1).text);
    }
    return firsts;
}

// Converts a value by the field's declared type without writing it. A missing field throws here, a
// missing table in Fields.
FieldValue Database::ColumnValue(const QString& table, const QString& field,
                                 const FieldValue& value) {
    const std::optional<FieldDef> def = FieldType(table, field);
    if (!def)
        throw DbError(kNotFound);
    return ConvertForField(*def, value);
}

// Call it outside a transaction, where SQLite refuses to change this setting. While off, commits
// do not wait for the disk.
void Database::SetDiskSync(bool on) {
    Execute(on ? QStringLiteral("PRAGMA synchronous = FULL")
               : QStringLiteral("PRAGMA synchronous = OFF"));
    if (on) {
        // Rewriting the header is a commit, and a commit syncs the whole file.
        const FieldValue id = QueryValue(QStringLiteral("PRAGMA application_id"));
        Execute(
            QStringLiteral("PRAGMA application_id = %1").arg(static_cast<qint64>(id.toDouble())));
    }
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

// Belongs to the connection, not to a table, so read it right after the insert; it is 0 before the
// first one.
int64_t Database::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}
