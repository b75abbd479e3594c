#pragma once
// Database: one open report file, an SQLite 3 database used by everything (the grids
// included) through this one connection. The rollback journal is used (journal_mode
// DELETE), so a closed report file is always one file. A connection is used only by the
// thread that opened it: it is opened without SQLite's own locking between threads.
//
// Binding values. Every value goes into a statement as a ? parameter, bound by its kind:
//   Empty and Null       NULL
//   Integer, Long        integer
//   Double, Date         real (a date as days since 1899-12-30)
//   Currency             integer ten-thousandths
//   Boolean              -1 or 0
//   Text                 text ("" stays "")
// Because a Currency column holds ten-thousandths, anything written to or compared with
// a Currency column must be bound as a Currency: `WHERE LineNum = ?` takes
// FieldValue(Currency::fromTicks(140100)) or Currency::parse(u"14.01"), never the double
// 14.01 nor the integer 14. When the kind of a value is not known to match its column
// (a user's entry, a value read from another column), pass it through
// ColumnValue(table, field, value), which converts it as an assignment to that column
// does: a number to Currency for a Currency column, "" to Null for a numeric or date
// column, True to -1, and so on. Recordsets and Seek do this themselves, since they
// know their columns.
//
// SQL. Statements are SQLite SQL. The schema names only SQLite's own collations, so any
// SQLite tool can read, query and write a report file: text columns are COLLATE NOCASE, so
// =, unique indexes and LIKE ignore case as Jet does. Jet's general text order (blank < "-"
// < digits < letters, accents after their letter) is the collation JETTEXT, which the
// program's own statements name where that order matters: ORDER BY ItemName COLLATE
// JETTEXT. FIX(x) truncates toward zero. A statement that Jet would run skipping the rows
// that break a rule (a duplicate line number, a too-long text) is written with OR IGNORE by
// the caller. Renumberings move lines in an explicit order, since the engine's row order is
// not Jet's.

#include "platform/db/cut_off_change.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/table_def.h"
#include "platform/db/transaction.h"
#include "platform/field_value.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
class StatementCache;

using SqlParams = std::vector<FieldValue>;

struct IndexInfo {
    QString name;
    QStringList fields;
    bool unique = false;
};

class Database {
public:
    // Makes a new, empty database at path and opens it. The file must not exist yet:
    // "Database already exists." otherwise.
    static std::unique_ptr<Database> Create(const QString& path);
    // Opens an existing report file. A missing file, an empty file or one that is not an
    // SQLite database raises DbError and the file is left untouched. A read-only connection
    // writes nothing and leaves no file beside the database; a file whose last change was cut
    // off raises DbError then (RollBackInterruptedWrite restores it).
    // A writing connection switches the file to the rollback journal at once, unless
    // keepJournalMode: a file another program left in write-ahead-log mode then keeps its
    // header until UseRollbackJournal, which runs outside any transaction.
    static std::unique_ptr<Database> Open(const QString& path, bool readOnly = false,
                                          bool keepJournalMode = false);
    void UseRollbackJournal();
    // The files SQLite keeps beside a database written through a write-ahead log (path
    // "-wal" and "-shm"), which the program never writes: SQLite would read such a log with
    // the file and write it into the file, whichever database it came from. The refusal
    // naming the file and what to do; "" when there is none. Reads only.
    static QString WriteAheadLogBeside(const QString& path);
    // A file whose journal holds a change that was cut off (a crash during a write) is
    // restored to its last committed state, as SQLite does at the first read of a writing
    // connection. Whether the journal is the file's own is read from the two files first
    // (JournalBelongsTo): another database's raises DbError, which says so, both files kept.
    // Undone only when the journal is gone (or emptied, where the folder keeps it) afterwards
    // and the file passes SQLite's quick check; Kept, with the database's reason, when a
    // refused write stopped the rollback part way (the file is then half restored and must
    // not be read as a report) or the file or journal may not be written.
    static CutOffRollBack RollBackInterruptedWrite(const QString& path);
    static QString JournalPath(const QString& path);

    // SQLite's integrity check of the closed file at path, on a read-only connection: a
    // damaged or foreign file raises DbError.
    static void CheckIntegrity(const QString& path);
    // Compacts the closed file at path so that a kill at any moment leaves a whole report
    // under its name: a leftover temporary file (and its journal) is removed, a compacted
    // copy is written to temporary from a read-only connection, brought to the disk with no
    // journal beside it, checked (SQLite's quick check, then check on a read-only connection,
    // which raises to refuse the copy) and put in the place of path by one rename, after
    // which the folder is synced. Any failure raises DbError, removes the copy and leaves
    // path as it was.
    static void CompactInPlace(const QString& path, const QString& temporary,
                               const std::function<void(Database&)>& check);

    // An identifier for SQL text, double-quoted. Only names made of letters, digits and
    // '_' (not starting with a digit, at most 64 characters) are accepted; anything else
    // raises DbError. Names read from a report file must also pass the item-code check
    // of the worksheet registry before they get here.
    static QString QuoteIdentifier(const QString& name);
    // "?, ?, ?": the parameter marks of a list of count bound values.
    static QString ParameterMarks(qsizetype count);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& Path() const { return path_; }
    // Closes the connection; open recordsets must be gone. Closing twice is harmless.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // One statement with ? parameters; returns the number of rows it changed.
    int Execute(const QString& sql, const SqlParams& params = {});
    // The first column of the first row (typed by its column when it comes straight
    // from one), Null when there is no row.
    FieldValue QueryValue(const QString& sql, const SqlParams& params = {});
    // The first column of the first row read as ten-thousandths (SUM(Col_1) of a
    // Currency column); nullopt for Null or no row.
    std::optional<Currency> QueryCurrency(const QString& sql, const SqlParams& params = {});

    Recordset OpenTable(const QString& table);
    // sql: a SELECT from one table (no join, no DISTINCT, no GROUP BY); its rows are
    // written back through the table's rowid.
    Recordset OpenDynaset(const QString& sql, const SqlParams& params = {});
    Recordset OpenSnapshot(const QString& sql, const SqlParams& params = {});

    // Schema.
    void CreateTable(const TableDef& def);
    void AddField(const QString& table, const FieldDef& field); // new column at the end
    // Removes the column with its values. DbError when it is not there or an index uses it.
    void DropField(const QString& table, const QString& field);
    void CreateIndex(const QString& table, const QString& indexName, const QStringList& fields,
                     bool unique, bool disallowNull = false);
    void DropTable(const QString& table); // DbError when it does not exist
    // Renames the table; an index named "ndx" + old name is renamed "ndx" + new name,
    // since SQLite index names are one namespace for the whole file.
    void RenameTable(const QString& from, const QString& to);

    // SQLite's quick check of the open file: "" when it passes, else what it found.
    QString QuickCheck();
    // "" unless the closed file at path is shorter than the pages its header counts (cut
    // off), which may leave even its schema unreadable; then what was found.
    static QString CutShortDescription(const QString& path);
    // Files written before the schema kept to SQLite's own collations name JETTEXT in their
    // table definitions, which no other SQLite tool can read. Each such table is made again
    // with COLLATE NOCASE, keeping its rows, their rowids, its indexes and its triggers, all
    // in one transaction; returns the number of tables made again.
    int UseBuiltInCollations();

    // Catalogue, case-insensitive. Fields and Indexes of a table the file lacks raise
    // MissingTableError, "The report file has no table <name>.". The names of the tables and
    // each table's columns are read once and kept until the schema changes (by this
    // connection or any other: the file's schema version tells) or a transaction is rolled
    // back.
    bool TableExists(const QString& table);
    bool FieldExists(const QString& table, const QString& field);
    QStringList TableNames();                     // user tables, in creation order
    QList<FieldDef> Fields(const QString& table); // in column order
    std::optional<FieldDef> FieldType(const QString& table, const QString& field);
    QList<IndexInfo> Indexes(const QString& table);
    // Of every table with an index, the first column of its first index as Indexes gives
    // them, by the table's name in lower case; one read for the whole file.
    QHash<QString, QString> FirstIndexColumns();
    // The value as an assignment to table.field would store it (see the top of this file).
    FieldValue ColumnValue(const QString& table, const QString& field, const FieldValue& value);

    // Waiting for the disk after every commit (the default) costs tens of milliseconds a
    // commit, seconds for the hundreds of small steps that build a new report file. The
    // builder of a new file may turn the waits off: a machine crash meanwhile can damage
    // only a file that was not finished. Turning them on again ends with one waited commit,
    // which brings everything written before to the disk.
    void SetDiskSync(bool on);

    // Rows changed by the last statement, and the rowid of the last insert.
    int Changes() const;
    int64_t LastInsertRowId() const;

    // For the layer's own classes.
    sqlite3* Handle() const { return db_; }
    // The connection's prepared statements; null once closed.
    const std::shared_ptr<StatementCache>& Statements() const { return statements_; }
    int TransactionDepth() const { return transactionDepth_; }

private:
    friend class Transaction;
    Database(sqlite3* db, QString path);
    // Drops the kept columns and statements when the schema version is not the one they
    // were read under.
    void NoticeSchemaChange();
    void ForgetSchema();

    sqlite3* db_ = nullptr;
    QString path_;
    int transactionDepth_ = 0;
    std::shared_ptr<StatementCache> statements_;
    QHash<QString, QList<FieldDef>> columnsByTable_; // by the table's name in lower case
    std::optional<QSet<QString>> tableNames_;        // the same, read on the first question
    int64_t schemaVersion_ = -1;                     // the one the columns were read under
    // Read inside the transaction now open, before the layer's schema statements counted.
    bool schemaSeenInTransaction_ = false;
    uint64_t schemaStatementsSeen_ = 0;
};
