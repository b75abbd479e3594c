#pragma once
// Internal to the database layer: prepared statements, the stored form of values and the
// conversions between it and FieldValue.

#include "platform/db/table_def.h"
#include "platform/field_value.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class StatementCache;

[[noreturn]] void ThrowEngineError(sqlite3* db);

// A value as SQLite stored it, so that a ten-thousandths sum keeps all 64 bits.
struct Cell {
    enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
    int64_t integer = 0;
    double real = 0;
    QString text;
};

class Statement {
public:
    // One statement; trailing text other than blanks and ';' is refused. Prepared for this
    // use alone: for statements run once, and for connections other than a report's.
    Statement(sqlite3* db, const QString& sql);
    // The same, taken from the connection's cache and given back to it when done (finalized
    // instead when the cache is gone with its connection). A null cache: the database is
    // closed.
    Statement(const std::shared_ptr<StatementCache>& cache, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindAll(const std::vector<FieldValue>& params);
    void bind(int position, const FieldValue& value); // 1-based
    void bindCell(int position, const Cell& cell);    // a value as it was stored
    bool step();                                      // true while a row is there
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    // The table and column a result column comes straight from; empty for an expression.
    QString originTable(int column) const;
    QString originColumn(int column) const;
    Cell cell(int column) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    void prepare(const QString& sql, unsigned flags);

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::weak_ptr<StatementCache> cache_;
    QString sql_;          // the cache's key
    bool running_ = false; // stepped since it was prepared or reset
};

// The value a cell holds, typed by its column (nullopt: by its storage class).
FieldValue CellValue(const Cell& cell, const std::optional<FieldDef>& def);
// The stored number read as ten-thousandths; nullopt for Null. DbError "Overflow." for a
// number beyond Currency's range.
std::optional<Currency> CellCurrency(const Cell& cell);
// The value an assignment to the field stores; DbError when it cannot be converted.
FieldValue ConvertForField(const FieldDef& def, const FieldValue& value);
// Text length, zero length and required, with the messages users know.
// How many statements that change a schema (CREATE, DROP, ALTER) the layer has run, on every
// connection since the program started.
uint64_t SchemaStatementsRun();

void CheckFieldRules(const QString& table, const FieldDef& def, const FieldValue& value);

// False for SQLite's own tables and for no table at all.
bool IsUserTable(const QString& originTable);

// Collation JETTEXT and the function FIX on a new connection.
void RegisterJetExtensions(sqlite3* db);
// Jet's general text order: case-insensitive, blank < "-" < digits < letters.
int CompareJetText(QStringView a, QStringView b);
