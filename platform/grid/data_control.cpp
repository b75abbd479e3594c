#include "platform/grid/data_control.h"

#include "platform/msgbox.h"

DataControl::DataControl(QObject* parent) : QObject(parent) {}

DataControl::~DataControl() = default;

DataControl::BusyScope::BusyScope(DataControl* dat) : dat_(dat) {
    if (dat_)
        ++dat_->busy_;
}

DataControl::BusyScope::~BusyScope() {
    if (dat_)
        dat_->leaveBusy();
}

void DataControl::leaveBusy() {
    if (--busy_ > 0)
        return;
    if (refreshPending_) {
        refreshPending_ = false;
        try {
            Refresh();
        } catch (const DbError& error) {
            MsgBox(error.description(), vb::Critical);
        }
    }
    if (busy_ == 0)
        emit idle();
}

void DataControl::SetDatabase(Database* db) {
    if (db == db_)
        return;
    emit aboutToReset();
    db_ = db;
    recordset_.reset();
    fields_.clear();
    fieldDefs_.clear();
    rows_.clear();
    buffer_.reset();
    current_ = -1;
    emit reset();
}

void DataControl::SetRecordSource(const QString& sql, SqlParams params) {
    sql_ = sql;
    params_ = std::move(params);
}

void DataControl::Refresh() {
    if (!db_)
        throw DbError(QStringLiteral("No database is open."));
    if (busy_ > 0) {
        refreshPending_ = true; // after the running write or commit, once
        return;
    }
    // Saved first; a row the database refuses stays in the buffer for its record.
    UpdateRecord();
    emit aboutToReset();
    recordset_.reset();
    rows_.clear();
    current_ = -1;
    try {
        recordset_ = std::make_unique<Recordset>(db_->OpenDynaset(sql_, params_));
        fields_.clear();
        fieldDefs_.clear();
        for (int i = 0; i < recordset_->FieldCount(); ++i) {
            fields_.push_back(recordset_->FieldName(i));
            fieldDefs_.push_back(recordset_->FieldDefinition(i));
        }
        readRows();
    } catch (...) {
        recordset_.reset();
        buffer_.reset();
        emit reset();
        throw;
    }
    current_ = rows_.empty() ? -1 : 0;
    if (buffer_) {
        const int kept = RowOfBookmark(buffer_->bookmark);
        if (kept < 0)
            buffer_.reset(); // its record is gone: nothing left to write it to
        else
            current_ = kept;
    }
    emit reset();
    emit currentRowChanged(current_, -1);
}

void DataControl::readRows() {
    if (recordset_->Eof() && recordset_->Bof())
        return;
    for (recordset_->MoveFirst(); !recordset_->Eof(); recordset_->MoveNext())
        rows_.push_back({recordset_->Bookmark(), currentValues()});
}

std::vector<FieldValue> DataControl::currentValues() const {
    std::vector<FieldValue> values;
    values.reserve(fields_.size());
    for (int i = 0; i < FieldCount(); ++i)
        values.push_back(recordset_->Field(i));
    return values;
}

void DataControl::rereadRow(int row) {
    recordset_->SetBookmark(rows_.at(row).bookmark);
    rows_[row].values = currentValues();
    emit rowChanged(row);
}

Recordset& DataControl::GetRecordset() {
    if (!recordset_)
        throw DbError(QStringLiteral("Object invalid or not set."));
    if (current_ >= 0)
        recordset_->SetBookmark(rows_.at(current_).bookmark);
    return *recordset_;
}

void DataControl::Resync() {
    if (!recordset_)
        return;
    const int row =
        recordset_->Eof() || recordset_->Bof() ? -1 : RowOfBookmark(recordset_->Bookmark());
    if (row >= 0)
        rereadRow(row);
    if (current_ >= 0 && current_ != row)
        rereadRow(current_);
    if (row >= 0)
        MoveTo(row);
}

QString DataControl::FieldName(int field) const {
    return fields_.at(field);
}

std::optional<FieldDef> DataControl::FieldDefinition(int field) const {
    return fieldDefs_.at(field);
}

int DataControl::FieldIndex(const QString& name) const {
    for (int i = 0; i < FieldCount(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataControl::RowOfBookmark(int64_t bookmark) const {
    for (int i = 0; i < RecordCount(); ++i)
        if (rows_[i].bookmark == bookmark)
            return i;
    return -1;
}

FieldValue DataControl::Value(int row, int field) const {
    if (buffer_ && rows_.at(row).bookmark == buffer_->bookmark) {
        const auto it = buffer_->values.find(field);
        if (it != buffer_->values.end())
            return it->second;
    }
    return StoredValue(row, field);
}

FieldValue DataControl::StoredValue(int row, int field) const {
    return rows_.at(row).values.at(field);
}

bool DataControl::MoveTo(int row) {
    if (row < 0 || row >= RecordCount())
        return false;
    if (row == current_)
        return true;
    if (busy_ > 0)
        return false; // never under a running write or commit of the current row
    if (!UpdateRecord())
        return false;
    setCurrent(row);
    return true;
}

void DataControl::setCurrent(int row) {
    const int previous = current_;
    current_ = row;
    if (previous != row)
        emit currentRowChanged(row, previous);
}

int64_t DataControl::Bookmark() const {
    if (current_ < 0)
        throw DbError(QStringLiteral("No current record."));
    return rows_.at(current_).bookmark;
}

bool DataControl::SetBookmark(int64_t bookmark) {
    const int row = RowOfBookmark(bookmark);
    if (row < 0)
        throw DbError(QStringLiteral("Not a valid bookmark."));
    return MoveTo(row);
}

bool DataControl::FindFirst(const QString& criteria, const SqlParams& params) {
    return findRow(false, criteria, params);
}

bool DataControl::FindLast(const QString& criteria, const SqlParams& params) {
    return findRow(true, criteria, params);
}

bool DataControl::findRow(bool last, const QString& criteria, const SqlParams& params) {
    noMatch_ = true;
    if (!recordset_ || rows_.empty())
        return false;
    Recordset& rs = GetRecordset();
    if (last)
        rs.FindLast(criteria, params);
    else
        rs.FindFirst(criteria, params);
    noMatch_ = rs.NoMatch();
    if (noMatch_)
        return false;
    const int row = RowOfBookmark(rs.Bookmark());
    return row >= 0 && MoveTo(row);
}

int DataControl::PendingRow() const {
    return buffer_ ? RowOfBookmark(buffer_->bookmark) : -1;
}

void DataControl::SetValue(int field, const FieldValue& value) {
    if (current_ < 0)
        throw DbError(QStringLiteral("No current record."));
    if (field < 0 || field >= FieldCount())
        throw DbError(QStringLiteral("Item not found in this collection."));
    if (!buffer_)
        buffer_ = Buffer{rows_.at(current_).bookmark, {}};
    buffer_->values[field] = value;
    emit rowChanged(current_);
}

bool DataControl::UpdateRecord() {
    if (!buffer_)
        return true;
    if (writing_)
        return false; // the write running is this row's
    const BusyScope busy(this);
    writing_ = true;
    struct WritingEnds {
        bool& writing;
        ~WritingEnds() { writing = false; }
    } writingEnds{writing_};
    bool cancel = false;
    if (BeforeUpdate)
        BeforeUpdate(cancel);
    if (cancel)
        return false;
    try {
        writeBuffer();
    } catch (const DbError& error) {
        MsgBox(error.description(), vb::Critical);
        return false;
    }
    const int row = PendingRow();
    buffer_.reset();
    if (row >= 0)
        rereadRow(row);
    if (AfterUpdate)
        AfterUpdate();
    return true;
}

void DataControl::writeBuffer() {
    if (!recordset_)
        throw DbError(QStringLiteral("Object invalid or not set."));
    recordset_->SetBookmark(buffer_->bookmark);
    recordset_->Edit();
    try {
        for (const auto& [field, value] : buffer_->values)
            recordset_->SetField(fields_.at(field), value);
        recordset_->Update();
    } catch (const DbError&) {
        recordset_->CancelUpdate();
        throw;
    }
}

void DataControl::CancelUpdate() {
    const int row = PendingRow();
    buffer_.reset();
    if (row >= 0)
        emit rowChanged(row);
}

void DataControl::WriteField(int field, const FieldValue& value) {
    Recordset& rs = GetRecordset();
    if (current_ < 0)
        throw DbError(QStringLiteral("No current record."));
    rs.Edit();
    try {
        rs.SetField(fields_.at(field), value);
        rs.Update();
    } catch (const DbError&) {
        rs.CancelUpdate();
        throw;
    }
    if (buffer_)
        buffer_->values.erase(field);
    rereadRow(current_);
}
