#pragma once
// DataControl (`dat`): the data-source control of a grid window. It runs a record source
// (a SELECT on one table) on the open report file, keeps the rows it read, tracks the
// current record and holds the row buffer: the edits of the current row not yet written.
//
// The buffer is written (Recordset Edit, SetField, Update) when the current record moves
// to another row, on UpdateRecord and before every Refresh, so a reload never drops an
// edited row. A write the database refuses is shown to the user and the buffer keeps the
// user's values; the record then does not move. A Refresh whose write was refused still
// reloads, and the buffer stays on its record when that record is still there.
//
// While the row is being written, or a grid commits a cell into the buffer (BusyScope), the
// control is busy: the buffer is not moved or reloaded under the running code, whatever a
// handler does in between (a message box, a reload). A Refresh asked for then waits and
// runs once when the last busy scope ends; MoveTo to another row refuses; an UpdateRecord
// inside the write writes nothing (the running write is that row's).
//
// Bound to the open report, the control follows it: when its connection closes the control
// lets go of it (the rows read stay on the screen), and when a connection takes its place
// (Save As, ReBuild) it reads its rows again from that one, keeping the current record and
// writing a row still pending there.

#include "platform/db/database.h"
#include "platform/db/open_report.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class DataControl : public QObject, private OpenReportListener {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    // The report file the record source runs on; nullptr unbinds.
    void SetDatabase(Database* db);
    Database* GetDatabase() const { return db_; }
    void SetRecordSource(const QString& sql, SqlParams params = {});
    const QString& RecordSource() const { return sql_; }
    // Writes a pending row, then reads the record source again; the first row becomes
    // current (or, with KeepCurrent, the record that was current while it is still there).
    // A reload of the same fields tells the views only of the rows inserted, removed or
    // changed; other fields reset them. A database error while opening is raised as DbError.
    enum class RefreshPlace { FirstRow, KeepCurrent };
    void Refresh(RefreshPlace place = RefreshPlace::FirstRow);
    bool IsOpen() const { return recordset_ != nullptr; }
    // While a Refresh tells the views of the rows it read: the current record is not yet
    // set, and a view's own move of its current cell must not move it.
    bool IsRefreshing() const { return refreshing_; }
    // The bound recordset, positioned on the current record. Call Resync() after writing
    // rows through it, so that the rows shown follow.
    Recordset& GetRecordset();
    // Takes the bound recordset's position as the current record and reads its row again.
    void Resync();

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    QString FieldName(int field) const;
    std::optional<FieldDef> FieldDefinition(int field) const;
    int FieldIndex(const QString& name) const; // -1 when absent

    int RecordCount() const { return static_cast<int>(rows_.size()); }
    int64_t RowBookmark(int row) const { return rows_.at(row).bookmark; }
    int RowOfBookmark(int64_t bookmark) const; // -1 when absent
    // The value shown: the buffered one on the row being edited.
    FieldValue Value(int row, int field) const;
    FieldValue StoredValue(int row, int field) const;

    // The current record, -1 when there are no rows.
    int CurrentRow() const { return current_; }
    // Moves the current record, writing a pending row first; false when that write failed
    // (the record stays where it was).
    bool MoveTo(int row);
    int64_t Bookmark() const; // of the current record
    bool SetBookmark(int64_t bookmark);
    // Finds among the rows (criteria with ? parameters, as Recordset::FindFirst) and makes
    // the row found current; NoMatch() tells whether one was found.
    bool FindFirst(const QString& criteria, const SqlParams& params = {});
    bool FindLast(const QString& criteria, const SqlParams& params = {});
    bool NoMatch() const { return noMatch_; }

    // The row buffer (the grid's DataChanged).
    bool EditPending() const { return buffer_.has_value(); }
    int PendingRow() const;
    // A value into the current row's buffer.
    void SetValue(int field, const FieldValue& value);
    // Writes the pending row; true when there was none or it was written.
    bool UpdateRecord();
    // Drops the pending row's edits.
    void CancelUpdate();
    // Writes one field of the current row to the table at once, keeping the rest of the
    // buffer pending.
    void WriteField(int field, const FieldValue& value);

    // Busy while it lives (a grid's commit of a cell into the buffer).
    class BusyScope {
    public:
        explicit BusyScope(DataControl* dat);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        QPointer<DataControl> dat_;
    };
    bool IsBusy() const { return busy_ > 0; }
    bool IsWriting() const { return writing_; }

    // Row events: before the pending row is written (setting cancel keeps it pending) and
    // after it was. A grid bound to this control sets them to raise its own events.
    std::function<void(bool& cancel)> BeforeUpdate;
    std::function<void()> AfterUpdate;
    // Runs a row's write (its row events included) as the bound grid's window wants it run;
    // unset, it just runs.
    std::function<void(const std::function<void()>& write)> RunWrite;

signals:
    // Fields and rows are about to be read again, and were.
    void aboutToReset();
    void reset();
    // Rows first..last (of the rows as they are before the change) are about to go, and
    // went; rows are about to come in at first..last (of the rows after it), and came.
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted();
    // A Refresh ended: the rows and the current record are those read.
    void refreshed();
    // A row's values changed (buffered, written or read again).
    void rowChanged(int row);
    void currentRowChanged(int row, int previous);
    // The last busy scope ended (after the Refresh that waited for it).
    void idle();

private:
    struct Row {
        int64_t bookmark = 0;
        std::vector<FieldValue> values;
    };
    struct Buffer {
        int64_t bookmark = 0;
        std::map<int, FieldValue> values;
    };
    struct SourceRead {
        std::unique_ptr<Recordset> recordset;
        std::vector<QString> fields;
        std::vector<std::optional<FieldDef>> fieldDefs;
        std::vector<Row> rows;
    };
    static std::vector<Row> ReadRows(Recordset& recordset);
    SourceRead readSource();
    bool takeRead(SourceRead source);
    void placeAfterRefresh(RefreshPlace place, std::optional<int64_t> currentRecord, bool merged);
    // Makes the rows those read, telling the views only what differs; false (nothing
    // changed) when the records kept are not in their old order.
    bool mergeRows(std::vector<Row>& read);
    void removeRowsNotIn(const QHash<int64_t, int>& readIndex);
    void rereadRow(int row);
    std::vector<FieldValue> currentValues() const;
    bool findRow(bool last, const QString& criteria, const SqlParams& params);
    void setCurrent(int row);
    bool writeRow();
    void writeBuffer();
    void leaveBusy();
    void OpenReportClosing(Database& db) override;
    void OpenReportOpened(Database& db) override;

    Database* db_ = nullptr;
    bool followsReport_ = false; // its connection closed; it takes the next one opened
    QString sql_;
    SqlParams params_;
    std::unique_ptr<Recordset> recordset_;
    std::vector<QString> fields_;
    std::vector<std::optional<FieldDef>> fieldDefs_;
    std::vector<Row> rows_;
    int current_ = -1;
    bool noMatch_ = false;
    std::optional<Buffer> buffer_;
    int busy_ = 0;
    bool writing_ = false;
    bool refreshPending_ = false;
    bool refreshing_ = false;
    RefreshPlace pendingPlace_ = RefreshPlace::FirstRow;
};
