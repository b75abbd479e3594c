#include "platform/db/recordset.h"

#include "platform/db/db_error.h"

struct RecordsetData {};

namespace {
[[noreturn]] void NotYet() { throw DbError(QStringLiteral("Not implemented yet.")); }
} // namespace

Recordset::Recordset(std::unique_ptr<RecordsetData> data) : d_(std::move(data)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;
RecordsetType Recordset::Type() const { NotYet(); }
QString Recordset::TableName() const { NotYet(); }
bool Recordset::Eof() const { NotYet(); }
bool Recordset::Bof() const { NotYet(); }
int Recordset::RecordCount() const { NotYet(); }
void Recordset::MoveFirst() { NotYet(); }
void Recordset::MoveLast() { NotYet(); }
void Recordset::MoveNext() { NotYet(); }
void Recordset::MovePrevious() { NotYet(); }
int Recordset::AbsolutePosition() const { NotYet(); }
void Recordset::SetAbsolutePosition(int) { NotYet(); }
int64_t Recordset::Bookmark() const { NotYet(); }
void Recordset::SetBookmark(int64_t) { NotYet(); }
void Recordset::Requery() { NotYet(); }
int Recordset::FieldCount() const { NotYet(); }
QString Recordset::FieldName(int) const { NotYet(); }
std::optional<FieldDef> Recordset::FieldDefinition(int) const { NotYet(); }
int Recordset::FieldIndex(const QString&) const { NotYet(); }
FieldValue Recordset::Field(const QString&) const { NotYet(); }
FieldValue Recordset::Field(int) const { NotYet(); }
std::optional<Currency> Recordset::CurrencyField(const QString&) const { NotYet(); }
void Recordset::AddNew() { NotYet(); }
void Recordset::Edit() { NotYet(); }
void Recordset::SetField(const QString&, const FieldValue&) { NotYet(); }
void Recordset::Update() { NotYet(); }
void Recordset::CancelUpdate() { NotYet(); }
bool Recordset::EditPending() const { NotYet(); }
void Recordset::Delete() { NotYet(); }
int64_t Recordset::LastModified() const { NotYet(); }
void Recordset::SetIndex(const QString&) { NotYet(); }
void Recordset::Seek(const QString&, const std::vector<FieldValue>&) { NotYet(); }
void Recordset::FindFirst(const QString&, const std::vector<FieldValue>&) { NotYet(); }
void Recordset::FindLast(const QString&, const std::vector<FieldValue>&) { NotYet(); }
void Recordset::FindNext(const QString&, const std::vector<FieldValue>&) { NotYet(); }
void Recordset::FindPrevious(const QString&, const std::vector<FieldValue>&) { NotYet(); }
bool Recordset::NoMatch() const { NotYet(); }
