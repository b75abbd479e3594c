#pragma once
// Recordset: rows of a table or a query, read and written through the layer.
//
// The set of rows is fixed when the recordset is opened (or requeried): rows that other
// statements add later are not seen, and moving through the set is not disturbed by
// changes to the rows, so a loop may update or delete the rows it visits. A table-type
// or dynaset recordset re-reads the current row from its table on every move, so it
// shows the values as they are now; a row deleted meanwhile is passed over. A snapshot
// holds the values read at open and is read-only.
//
// Values come back typed by the column's declared type (a Currency column as Currency,
// a Date as a date, a Boolean as a boolean). A result column that is an expression
// (SUM(Col_1), LineNum + ?) has no declared type and comes back by its stored value; ask
// CurrencyField() for an aggregate of a Currency column, which is ten-thousandths.
//
// A recordset must not outlive its Database.

#include "platform/db/table_def.h"
#include "platform/field_value.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Database;
struct RecordsetData;

enum class RecordsetType { Table, Dynaset, Snapshot };

class Recordset {
public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    RecordsetType Type() const;
    // The table written through (Table and Dynaset), "" for a snapshot.
    QString TableName() const;

    // Position. After open the first row is current (or Eof and Bof when there is none).
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const; // rows of the set still present
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // 0-based position among the rows still present; -1 at Bof or Eof.
    int AbsolutePosition() const;
    void SetAbsolutePosition(int position);
    // The rowid of the current row, usable with SetBookmark while the set is open.
    int64_t Bookmark() const;
    void SetBookmark(int64_t bookmark);
    // Reads the set again (new rows and order).
    void Requery();
    // Every row of the set with its bookmark, as read at open or Requery, without reading
    // each from its table again: for a caller that opened the set inside the transaction
    // it reads under, where no row can have changed since. Leaves the set at Eof, as a loop
    // of MoveNext over it would.
    struct RowAsRead {
        int64_t bookmark;
        std::vector<FieldValue> values;
    };
    std::vector<RowAsRead> RowsAsRead();

    // Fields, by name (any case) or by 0-based index; an unknown name raises DbError
    // "Item not found in this collection.".
    int FieldCount() const;
    QString FieldName(int index) const;
    // The declared type of a column that comes straight from a table column.
    std::optional<FieldDef> FieldDefinition(int index) const;
    int FieldIndex(const QString& name) const; // -1 when absent
    FieldValue Field(const QString& name) const;
    FieldValue Field(int index) const;
    // The stored integer read as ten-thousandths: a Currency column or an aggregate of
    // one (SUM, MIN, MAX, sums and differences of Currency columns). Null gives nullopt.
    std::optional<Currency> CurrencyField(const QString& name) const;

    // Writing (Table and Dynaset). AddNew or Edit, then SetField, then Update; Update
    // checks Text(n) length, required and zero length and converts the value to the
    // column's type as an assignment does ("" to a numeric column is Null); a failure
    // raises DbError and leaves the edit pending (CancelUpdate drops it). After an
    // AddNew's Update the new row joins the end of the set and the row that was current
    // stays current; LastModified() gives the new row's bookmark.
    void AddNew();
    void Edit();
    void SetField(const QString& name, const FieldValue& value);
    void Update();
    void CancelUpdate();
    bool EditPending() const;
    void Delete(); // deletes the current row; the position stays on the gap until a move
    int64_t LastModified() const;

    // Table-type only: choose an index by name (its order becomes the set's order, and
    // Seek uses it). Seek: op is "=", ">=", ">", "<=" or "<"; keys one per index column,
    // each converted by its column's type (a line number may be given as any number).
    // For "=", ">=" and ">" the first row in index order that satisfies it becomes
    // current; for "<=" and "<" the last. NoMatch() tells whether one was found.
    void SetIndex(const QString& indexName);
    void Seek(const QString& op, const std::vector<FieldValue>& keys);

    // Find among the rows of the set, in its order: criteria is an SQL condition over
    // the table's columns (Table and Dynaset) with ? parameters. The row found becomes
    // current; NoMatch() tells whether one was found (the position is kept when not).
    void FindFirst(const QString& criteria, const std::vector<FieldValue>& params = {});
    void FindLast(const QString& criteria, const std::vector<FieldValue>& params = {});
    void FindNext(const QString& criteria, const std::vector<FieldValue>& params = {});
    void FindPrevious(const QString& criteria, const std::vector<FieldValue>& params = {});
    bool NoMatch() const;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<RecordsetData> data);
    std::unique_ptr<RecordsetData> d_;
};
