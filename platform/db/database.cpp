#include "platform/db/database.h"

#include <sqlite3.h>

namespace {
[[noreturn]] void NotYet() { throw DbError(QStringLiteral("Not implemented yet.")); }
} // namespace

Database::Database(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
Database::~Database() { Close(); }
void Database::Close() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}
std::unique_ptr<Database> Database::Create(const QString&) { NotYet(); }
std::unique_ptr<Database> Database::Open(const QString&, bool) { NotYet(); }
void Database::Repair(const QString&) { NotYet(); }
void Database::Compact(const QString&, const QString&) { NotYet(); }
QString Database::QuoteIdentifier(const QString&) { NotYet(); }
int Database::Execute(const QString&, const SqlParams&) { NotYet(); }
FieldValue Database::QueryValue(const QString&, const SqlParams&) { NotYet(); }
std::optional<Currency> Database::QueryCurrency(const QString&, const SqlParams&) { NotYet(); }
Recordset Database::OpenTable(const QString&) { NotYet(); }
Recordset Database::OpenDynaset(const QString&, const SqlParams&) { NotYet(); }
Recordset Database::OpenSnapshot(const QString&, const SqlParams&) { NotYet(); }
void Database::CreateTable(const TableDef&) { NotYet(); }
void Database::AddField(const QString&, const FieldDef&) { NotYet(); }
void Database::CreateIndex(const QString&, const QString&, const QStringList&, bool, bool) {
    NotYet();
}
void Database::DropTable(const QString&) { NotYet(); }
void Database::RenameTable(const QString&, const QString&) { NotYet(); }
bool Database::TableExists(const QString&) { NotYet(); }
bool Database::FieldExists(const QString&, const QString&) { NotYet(); }
QStringList Database::TableNames() { NotYet(); }
QList<FieldDef> Database::Fields(const QString&) { NotYet(); }
std::optional<FieldDef> Database::FieldType(const QString&, const QString&) { NotYet(); }
QList<IndexInfo> Database::Indexes(const QString&) { NotYet(); }
FieldValue Database::ColumnValue(const QString&, const QString&, const FieldValue&) { NotYet(); }
int Database::Changes() const { return sqlite3_changes(db_); }
int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
