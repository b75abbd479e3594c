/*
 * Loads the rows of a query into memory and keeps them in step with the table while one row is
 * edited. Refresh runs in three steps: readSource fetches everything, takeRead merges it or
 * replaces the old rows, and placeAfterRefresh picks the current record. Row numbers shift between
 * reads, so whatever has to outlast a read is held by bookmark. Edits go from SetValue into the
 * buffer, then through UpdateRecord, writeRow and writeBuffer to the recordset. The methods share
 * that one recordset and move its position, so each sets the position it needs before reading or
 * writing a record.
 */
#include "platform/grid/data_control.h"

#include "platform/db/transaction.h"
#include "platform/msgbox.h"

#include <QHash>
#include <QScopedValueRollback>
#include <cmath>
#include <utility>

namespace {

// The values of the recordset's current record, field by field.
std::vector<FieldValue> RecordValues(const Recordset& recordset) {
    std::vector<FieldValue> values;
    values.reserve(recordset.FieldCount());
    for (int i = 0; i < recordset.FieldCount(); ++i)
        values.push_back(recordset.Field(i));
    return values;
}

// Same kind and value; a zero's sign too, as a double shows it.
bool SameValue(const FieldValue& a, const FieldValue& b) {
    if (!(a == b))
        return false;
    // Floating-point comparison takes 0.0 and -0.0 as equal; without the sign check mergeRows
    // would not announce a row that went from one to the other.
    const bool real = a.kind() == FieldKind::Double || a.kind() == FieldKind::Date;
    return !real || std::signbit(a.toDouble()) == std::signbit(b.toDouble());
}

bool SameValues(const std::vector<FieldValue>& a, const std::vector<FieldValue>& b) {
    // Given both ends, std::equal also returns false for lists of different length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameValue);
}

} // namespace

DataControl::DataControl(QObject* parent) : QObject(parent) {}

DataControl::~DataControl() = default;

DataControl::BusyScope::BusyScope(DataControl* dat) : dat_(dat) {
    if (dat_)
        ++dat_->busy_;
}

// The pointer is a QPointer, so a scope that outlives its control finds null here and does
// nothing.
DataControl::BusyScope::~BusyScope() {
    if (dat_)
        dat_->leaveBusy();
}

// Scopes nest, and only the one that brings the count to zero goes on. The count is already zero
// when the waiting Refresh runs, so that call does not postpone itself again.
void DataControl::leaveBusy() {
    if (--busy_ > 0)
        return;
    if (refreshPending_) {
        // Cleared before the call: Refresh may write the pending row, which opens and ends a busy
        // scope of its own, and that one must not start the same reload again.
        refreshPending_ = false;
        try {
            Refresh(pendingPlace_);
        } catch (const DbError& error) {
            MsgBox(error.description(), vb::Critical);
        }
    }
    if (busy_ == 0)
        emit idle();
}

void DataControl::SetDatabase(Database* db) {
    // An explicit binding, even to the same database, ends the wait for the next connection.
    followsReport_ = false;
    if (db == db_)
        return;
    emit aboutToReset();
    db_ = db;
    recordset_.reset();
    fields_.clear();
    fieldDefs_.clear();
    rows_.clear();
    // Edits still in the buffer are dropped here, not written. The record source text stays, so a
    // later Refresh runs it on the new database.
    buffer_.reset();
    current_ = -1;
    emit reset();
}

void DataControl::OpenReportClosing(Database& db) {
    if (&db != db_)
        return;
    // The recordset goes while its connection is still there. Rows, fields and buffer are kept, so
    // the views can go on showing them and a pending edit can be written after the next connection
    // opens.
    recordset_.reset();
    db_ = nullptr;
    followsReport_ = true;
}

void DataControl::OpenReportOpened(Database& db) {
    // The flag is taken and cleared in one step, so the control binds to the first connection
    // opened after its own closed and ignores later ones.
    if (!std::exchange(followsReport_, false))
        return;
    db_ = &db;
    if (sql_.isEmpty())
        return;
    try {
        Refresh(RefreshPlace::KeepCurrent);
    } catch (const DbError& error) {
        MsgBox(error.description(), vb::Critical);
    }
}

void DataControl::SetRecordSource(const QString& sql, SqlParams params) {
    sql_ = sql;
    params_ = std::move(params);
}

void DataControl::Refresh(RefreshPlace place) {
    if (!db_)
        throw DbError(QStringLiteral("No database is open."));
    // Several requests made while busy become one reload, with the place given by the last of
    // them.
    if (busy_ > 0) {
        refreshPending_ = true; // after the running write or commit, once
        pendingPlace_ = place;
        return;
    }
    // Saved first; a row the database refuses stays in the buffer for its record.
    UpdateRecord();
    // Taken after the write and before takeRead, which replaces the rows and clears the current
    // row.
    std::optional<int64_t> currentRecord;
    if (current_ >= 0)
        currentRecord = rows_.at(current_).bookmark;
    const bool merged = takeRead(readSource());
    placeAfterRefresh(place, currentRecord, merged);
    emit refreshed();
}

// The record source read in one read transaction (under one lock of the file, not one per
// row). A failure leaves the control with no rows and is raised.
DataControl::SourceRead DataControl::readSource() {
    SourceRead source;
    try {
        Transaction reading(*db_);
        source.recordset = std::make_unique<Recordset>(db_->OpenDynaset(sql_, params_));
        for (int i = 0; i < source.recordset->FieldCount(); ++i) {
            source.fields.push_back(source.recordset->FieldName(i));
            source.fieldDefs.push_back(source.recordset->FieldDefinition(i));
        }
        source.rows = ReadRows(*source.recordset);
        reading.Commit();
    } catch (...) {
        emit aboutToReset();
        recordset_.reset();
        rows_.clear();
        current_ = -1;
        buffer_.reset();
        emit reset();
        throw;
    }
    return source;
}

// The rows read become the control's: merged into the old ones when the fields are the
// same, otherwise with a reset of the views. True when merged.
bool DataControl::takeRead(SourceRead source) {
    // Rows read before a connection was replaced are matched like those of this one.
    const bool sameFields =
        !fields_.empty() && source.fields == fields_ && source.fieldDefs == fieldDefs_;
    // The new recordset is in place before any signal goes out, so a handler that asks for it does
    // not get the one of the previous read.
    recordset_ = std::move(source.recordset);
    current_ = -1;
    const QScopedValueRollback<bool> refreshing(refreshing_, true);
    // A merge that returns false has changed neither list, so the rows read can still be taken
    // over whole below.
    if (sameFields && mergeRows(source.rows))
        return true;
    emit aboutToReset();
    fields_ = std::move(source.fields);
    fieldDefs_ = std::move(source.fieldDefs);
    rows_ = std::move(source.rows);
    emit reset();
    return false;
}

// The current record after a reload: the pending row's record while it is there, else the
// record current before (KeepCurrent) or the first row.
void DataControl::placeAfterRefresh(RefreshPlace place, std::optional<int64_t> currentRecord,
                                    bool merged) {
    // The row the record current before is on now; after a reset the views have none.
    const int previous = merged && currentRecord ? RowOfBookmark(*currentRecord) : -1;
    const bool keep = place == RefreshPlace::KeepCurrent && currentRecord;
    const int kept = keep ? RowOfBookmark(*currentRecord) : -1;
    current_ = kept >= 0 ? kept : (rows_.empty() ? -1 : 0);
    // The pending record outranks the requested place: SetValue adds to the buffer under the
    // bookmark it was opened with, so that record has to be the current one.
    if (buffer_) {
        const int pending = RowOfBookmark(buffer_->bookmark);
        if (pending < 0)
            buffer_.reset(); // its record is gone: nothing left to write it to
        else
            current_ = pending;
    }
    // Sent even when the row number is unchanged, unlike in setCurrent, because after a reset the
    // views have lost their current cell.
    emit currentRowChanged(current_, previous);
}

// The set was opened in the read transaction the rows are taken in: its rows as read are
// the rows as stored, so none is read again.
std::vector<DataControl::Row> DataControl::ReadRows(Recordset& recordset) {
    std::vector<Row> rows;
    for (Recordset::RowAsRead& row : recordset.RowsAsRead())
        rows.push_back({row.bookmark, std::move(row.values)});
    return rows;
}

// The rows are matched by their records: a record gone is removed, a new one inserted where
// the query puts it, one whose values differ is changed in place.
bool DataControl::mergeRows(std::vector<Row>& read) {
    // Maps each bookmark to its index in the new read. A bookmark that occurs twice cannot be
    // matched to one old row, so the merge is given up.
    QHash<int64_t, int> readIndex;
    readIndex.reserve(static_cast<qsizetype>(read.size()));
    for (int i = 0; i < static_cast<int>(read.size()); ++i)
        if (readIndex.contains(read[i].bookmark))
            return false;
        else
            readIndex.insert(read[i].bookmark, i);
    // The kept records must come in the same order as before, since there is no signal for a moved
    // row. Old bookmarks 5, 7, 9 read again as 5, 9, 7 give the indexes 0, 2, 1; the step from 2
    // back to 1 returns false and leads to a reset.
    int lastIndex = -1;
    for (const Row& row : rows_) {
        const auto found = readIndex.constFind(row.bookmark);
        if (found == readIndex.constEnd())
            continue;
        if (*found <= lastIndex)
            return false;
        lastIndex = *found;
    }
    removeRowsNotIn(readIndex);
    // With the missing rows removed, the old rows are a subsequence of the new ones, so both lists
    // can be walked together. Old 5, 7 against new 5, 6, 7, 8 keeps 5, inserts 6 at row 1, keeps 7
    // and inserts 8 at row 3.
    size_t kept = 0;
    for (size_t next = 0; next < read.size();) {
        if (kept < rows_.size() && rows_[kept].bookmark == read[next].bookmark) {
            if (!SameValues(rows_[kept].values, read[next].values)) {
                rows_[kept].values = std::move(read[next].values);
                emit rowChanged(static_cast<int>(kept));
            }
            ++kept;
            ++next;
            continue;
        }
        // New records up to the next one kept.
        size_t end = next;
        // The record at `next` is known not to match, so the block holds at least one row and the
        // last index signalled is never below the first.
        while (end < read.size() &&
               !(kept < rows_.size() && rows_[kept].bookmark == read[end].bookmark))
            ++end;
        const int first = static_cast<int>(kept);
        emit rowsAboutToBeInserted(first, first + static_cast<int>(end - next) - 1);
        rows_.insert(rows_.begin() + first, std::make_move_iterator(read.begin() + next),
                     std::make_move_iterator(read.begin() + end));
        emit rowsInserted();
        kept += end - next;
        next = end;
    }
    return true;
}

// Works from the last row up, so that a removal does not shift the rows still to be checked, and
// signals neighbouring rows as one range. With rows 1, 2 and 4 of five gone, it signals 4 to 4,
// then 1 to 2.
void DataControl::removeRowsNotIn(const QHash<int64_t, int>& readIndex) {
    for (int row = RecordCount() - 1; row >= 0;) {
        if (readIndex.contains(rows_[row].bookmark)) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !readIndex.contains(rows_[first - 1].bookmark))
            --first;
        emit rowsAboutToBeRemoved(first, row);
        rows_.erase(rows_.begin() + first, rows_.begin() + row + 1);
        emit rowsRemoved();
        row = first - 1;
    }
}

std::vector<FieldValue> DataControl::currentValues() const {
    return RecordValues(*recordset_);
}

// Leaves the recordset positioned on this row, whatever record it was on before.
void DataControl::rereadRow(int row) {
    recordset_->SetBookmark(rows_.at(row).bookmark);
    rows_[row].values = currentValues();
    emit rowChanged(row);
}

Recordset& DataControl::GetRecordset() {
    if (!recordset_)
        throw DbError(QStringLiteral("Object invalid or not set."));
    // Other methods leave the recordset on other records, so the position is set on each call.
    // With no current row it stays where it is.
    if (current_ >= 0)
        recordset_->SetBookmark(rows_.at(current_).bookmark);
    return *recordset_;
}

void DataControl::Resync() {
    if (!recordset_)
        return;
    // The position is looked up before any row is read again, because rereadRow moves it.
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
    // Matched by bookmark, since row numbers shift when rows come or go. Fields without an entry
    // in the buffer show the stored value; an entry holding Null still counts as an edit.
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
    // Staying on the same row succeeds even while busy, and leaves a pending edit unwritten.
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
    // Set before the signal, so that a handler asking for the current row gets the new one.
    current_ = row;
    if (previous != row)
        emit currentRowChanged(row, previous);
}

int64_t DataControl::Bookmark() const {
    if (current_ < 0)
        throw DbError(QStringLiteral("No current record."));
    return rows_.at(current_).bookmark;
}

// An unknown bookmark raises an error, while a move that is refused returns false.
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
    // Set first, so that an early return or an error raised by the search also counts as no match.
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
    // The result can be false although NoMatch() is false too: the record found may not be among
    // the rows held, or the move to it may be refused.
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
    if (!RunWrite)
        return writeRow();
    // The callback refers to this local, so RunWrite has to call it before returning. If it never
    // calls it, the row counts as not written.
    bool written = false;
    RunWrite([&] { written = writeRow(); });
    return written;
}

bool DataControl::writeRow() {
    const BusyScope busy(this);
    writing_ = true;
    // Declared after the busy scope and so destroyed before it: writing_ is false again when a
    // waiting Refresh starts, and its UpdateRecord is not turned away.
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
    // Looked up before the reset, which discards the bookmark. The row is then read again to show
    // what the table really stored.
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
        // Ends the recordset's edit only; the buffer keeps the user's values, and writeRow shows
        // the error.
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

// Goes past the row events and the message box: BeforeUpdate and AfterUpdate do not run, and a
// refused write is raised to the caller.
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
    // A value still buffered for this field would hide the one just stored, and a later
    // UpdateRecord would write it over.
    if (buffer_)
        buffer_->values.erase(field);
    rereadRow(current_);
}
