#pragma once
// Database: one open report file, an SQLite 3 database used by everything (the grids
// included) through this one connection. The rollback journal is used (journal_mode
// DELETE), so a closed report file is always one file.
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
// SQL. Statements are SQLite SQL. Jet's habits are kept by the schema and a few
// registrations: text columns use the collation JETTEXT (case-insensitive, blank <
// "-" < digits < letters), so =, ORDER BY, unique indexes and LIKE ignore case; FIX(x)
// truncates toward zero. A statement that Jet would run skipping the rows that break a
// rule (a duplicate line number, a too-long text) is written with OR IGNORE by the
// caller. Renumberings move lines in an explicit order, since the engine's row order is
// not Jet's.

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/table_def.h"
#include "platform/db/transaction.h"
#include "platform/field_value.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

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
    // SQLite database raises DbError and the file is left untouched.
    static std::unique_ptr<Database> Open(const QString& path, bool readOnly = false);

    // Repair: checks the closed file at path (integrity check); a damaged or foreign
    // file raises DbError. Compact: writes a compacted copy of the closed file at source
    // into target, which must not exist yet.
    static void Repair(const QString& path);
    static void Compact(const QString& source, const QString& target);

    // An identifier for SQL text, double-quoted. Only names made of letters, digits and
    // '_' (not starting with a digit, at most 64 characters) are accepted; anything else
    // raises DbError. Names read from a report file must also pass the item-code check
    // of the worksheet registry before they get here.
    static QString QuoteIdentifier(const QString& name);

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

    // Catalogue, case-insensitive.
    bool TableExists(const QString& table);
    bool FieldExists(const QString& table, const QString& field);
    QStringList TableNames();                     // user tables, in creation order
    QList<FieldDef> Fields(const QString& table); // in column order
    std::optional<FieldDef> FieldType(const QString& table, const QString& field);
    QList<IndexInfo> Indexes(const QString& table);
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
    int TransactionDepth() const { return transactionDepth_; }

private:
    friend class Transaction;
    Database(sqlite3* db, QString path);
    sqlite3* db_ = nullptr;
    QString path_;
    int transactionDepth_ = 0;
};
