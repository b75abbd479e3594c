/*
 * Presents the rows of a data control as a Qt table and carries the user's entries back to it. The
 * data control's signals become the matching model signals, while its hooks lead to the window's
 * event handlers. A typed text passes from setData through CommitTypedText and the entry runner to
 * commitEntry, which raises the column events around the write into the row buffer. Two column
 * layouts can exist at once: between BeginColumnLayout and its matching EndColumnLayout, changes
 * go to columns_ while the views read the copy in shownColumns_. Code that answers a view must
 * therefore use the shown accessors.
 */
#include "platform/grid/grid_model.h"

#include "platform/grid/cell_value.h"
#include "platform/grid/data_control.h"
#include "platform/grid/number_format.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <utility>

namespace {
// One runner serves the models of all grids; while it is empty, runEntry calls the entry directly.
GridEntryRunner gEntryRunner;
// Record selector marks: the current row, and the row with edits not yet written.
const QString kCurrentMark = QStringLiteral("\u25B6");
const QString kEditingMark = QStringLiteral("\u270E");
} // namespace

GridTableModel::GridTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridTableModel::SetDataSource(DataControl* dat) {
    if (dat == dat_)
        return;
    beginResetModel();
    if (dat_) {
        disconnect(dat_, nullptr, this, nullptr);
        // disconnect drops only the signal connections. These hooks are plain function members
        // holding this model's pointer, so they are emptied by hand before the model lets go of
        // the data control.
        dat_->BeforeUpdate = nullptr;
        dat_->AfterUpdate = nullptr;
        dat_->RunWrite = nullptr;
    }
    dat_ = dat;
    if (dat_) {
        connect(dat_, &DataControl::aboutToReset, this, &GridTableModel::onAboutToReset);
        connect(dat_, &DataControl::reset, this, &GridTableModel::onReset);
        connect(dat_, &DataControl::rowChanged, this, &GridTableModel::onRowChanged);
        connect(dat_, &DataControl::rowsAboutToBeRemoved, this,
                [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
        connect(dat_, &DataControl::rowsRemoved, this, &GridTableModel::endRemoveRows);
        connect(dat_, &DataControl::rowsAboutToBeInserted, this,
                [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
        connect(dat_, &DataControl::rowsInserted, this, &GridTableModel::endInsertRows);
        connect(dat_, &DataControl::currentRowChanged, this, &GridTableModel::onCurrentRowChanged);
        // The handler is looked up in events_ at each call, so a window may set or replace it
        // after the data source is bound.
        dat_->BeforeUpdate = [this](bool& cancel) {
            if (events_.BeforeUpdate)
                events_.BeforeUpdate(cancel);
        };
        dat_->AfterUpdate = [this] {
            if (events_.AfterUpdate)
                events_.AfterUpdate();
        };
        dat_->RunWrite = [this](const std::function<void()>& write) { runEntry(write); };
    }
    buildColumns();
    endResetModel();
    // Sent after the reset has ended, so that a view applying widths and visibility already finds
    // the new columns.
    emit columnLayoutChanged(-1);
}

void GridTableModel::ReBind() {
    // Inside a layout the views read the saved copy, so the columns can be rebuilt without a
    // reset; EndColumnLayout announces the outcome.
    if (InColumnLayout()) {
        buildColumns();
        return;
    }
    beginResetModel();
    buildColumns();
    endResetModel();
    emit columnLayoutChanged(-1);
}

// Replaces the columns without telling the views, so a caller needs an open model reset or column
// layout around it. Without a data control the list stays empty.
void GridTableModel::buildColumns() {
    columns_.clear();
    if (!dat_)
        return;
    for (int i = 0; i < dat_->FieldCount(); ++i) {
        GridColumn column;
        column.field = i;
        column.dataField = dat_->FieldName(i);
        column.caption = column.dataField;
        columns_.push_back(column);
    }
}

// Checks only the columns still present, each by field position and name, ignoring case. With
// fields A, B, C and column B removed, A at 0 and C at 2 still match, so a reload doesn't bring B
// back.
bool GridTableModel::columnsMatchFields() const {
    if (columns_.empty())
        return dat_->FieldCount() == 0;
    for (const GridColumn& column : columns_) {
        if (column.field >= dat_->FieldCount() ||
            dat_->FieldName(column.field).compare(column.dataField, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// Opens the reset that onReset closes; the data control has to send the two signals as a pair.
void GridTableModel::onAboutToReset() {
    beginResetModel();
}

void GridTableModel::onReset() {
    // A reload of the same record source keeps the layout; other fields get new columns.
    const bool rebuilt = !columnsMatchFields();
    if (rebuilt)
        buildColumns();
    endResetModel();
    if (rebuilt && !InColumnLayout())
        emit columnLayoutChanged(-1);
}

void GridTableModel::onRowChanged(int row) {
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    // The row's mark depends on whether it has unwritten edits, so its header is refreshed along
    // with its cells.
    emit headerDataChanged(Qt::Vertical, row, row);
}

void GridTableModel::onCurrentRowChanged(int row, int previous) {
    if (row == previous)
        return; // a reload that kept the current row: the marks stand
    // Both rows change their mark. Either number may lie outside the table, such as -1 for no row,
    // and is then skipped.
    for (int r : {previous, row})
        if (r >= 0 && r < rowCount())
            emit headerDataChanged(Qt::Vertical, r, r);
}

void GridTableModel::UpdateColumn(int col, const std::function<void(GridColumn&)>& change) {
    // The change is made on a copy, so that it can be compared with the present layout and an
    // unchanged column stays silent. A column number out of range throws from at().
    GridColumn changed = columns_.at(col);
    change(changed);
    if (changed == columns_[col])
        return;
    columns_[col] = std::move(changed);
    if (InColumnLayout())
        return;
    emit headerDataChanged(Qt::Horizontal, col, col);
    if (rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
    emit columnLayoutChanged(col);
}

// For "Name\r12\r" the split gives "Name", "12" and an empty piece; the search from the end skips
// the empty one and returns 2. Blank lines between filled ones count, and a wholly blank caption
// gives 0.
int GridTableModel::CaptionLines(int col) const {
    // Each line of a caption ends with a carriage return.
    const QStringList lines = columns_.at(col).caption.split(u'\r');
    for (qsizetype i = lines.size(); i > 0; --i)
        if (!lines[i - 1].trimmed().isEmpty())
            return static_cast<int>(i);
    return 0;
}

void GridTableModel::SetHeaderLines(int lines) {
    if (lines == headerLines_)
        return;
    headerLines_ = lines;
    // During a layout the views keep the old count, and announceColumnChanges reports the
    // difference at the end.
    if (!InColumnLayout() && ColumnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
}

void GridTableModel::RemoveColumn(int col) {
    if (col < 0 || col >= ColumnCount())
        return;
    if (InColumnLayout()) {
        // No removal is announced here, as the views still show the saved columns; the differing
        // column count makes EndColumnLayout reset them.
        columns_.erase(columns_.begin() + col);
        return;
    }
    beginRemoveColumns(QModelIndex(), col, col);
    columns_.erase(columns_.begin() + col);
    endRemoveColumns();
    emit columnLayoutChanged(-1);
}

void GridTableModel::BeginColumnLayout() {
    // Only the outermost call saves the layout; a nested one would overwrite the copy with a
    // half-made one.
    if (layoutDepth_++ > 0)
        return;
    shownColumns_ = columns_;
    shownHeaderLines_ = headerLines_;
}

bool GridTableModel::EndColumnLayout() {
    // An unmatched call changes nothing, and an inner call only lowers the depth.
    if (layoutDepth_ == 0 || --layoutDepth_ > 0)
        return false;
    if (columns_.size() != shownColumns_.size()) {
        // The views see the shown layout until the reset begins.
        ++layoutDepth_;
        // beginResetModel signals the views, which may still ask for columns. The raised depth
        // lets them find the old count; once it is lowered, they read the new columns when
        // endResetModel makes them ask again.
        beginResetModel();
        --layoutDepth_;
        shownColumns_.clear();
        endResetModel();
        emit columnLayoutChanged(-1);
        return true;
    }
    // The depth is already 0, so the views' queries during the announcements are answered from
    // columns_; the old layout lives on only in this local for comparison.
    const std::vector<GridColumn> shown = std::move(shownColumns_);
    shownColumns_.clear();
    announceColumnChanges(shown, shownHeaderLines_);
    return false;
}

// Tells the views of each column whose layout differs from what they showed.
void GridTableModel::announceColumnChanges(const std::vector<GridColumn>& shown,
                                           int shownHeaderLines) {
    for (int col = 0; col < ColumnCount(); ++col) {
        const GridColumn& before = shown[col];
        const GridColumn& now = columns_[col];
        if (before == now)
            continue;
        if (before.caption != now.caption)
            emit headerDataChanged(Qt::Horizontal, col, col);
        // Only these properties affect what a cell shows or allows. A change of width, visibility
        // or cell button alone repaints no cells here and goes out through columnLayoutChanged.
        const bool cellsDiffer = before.field != now.field ||
                                 before.numberFormat != now.numberFormat ||
                                 before.alignment != now.alignment || before.locked != now.locked ||
                                 before.wordWrap != now.wordWrap;
        if (cellsDiffer && rowCount() > 0)
            emit dataChanged(index(0, col), index(rowCount() - 1, col));
        emit columnLayoutChanged(col);
    }
    if (headerLines_ != shownHeaderLines && ColumnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
}

void GridTableModel::SetAllowUpdate(bool allow) {
    allowUpdate_ = allow;
    // The editable flag of every cell depends on this setting, so the whole table is reported as
    // changed.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool GridTableModel::IsColumnEditable(int col) const {
    return allowUpdate_ && dat_ && col >= 0 && col < ColumnCount() && !columns_[col].locked;
}

FieldValue GridTableModel::ColumnValue(int col) const {
    if (!dat_ || dat_->CurrentRow() < 0)
        return FieldValue::null();
    return dat_->Value(dat_->CurrentRow(), columns_.at(col).field);
}

// Writes to the current row and needs a data control. A value that can't be fitted to the field's
// definition is handed on as it is, whereas commitEntry refuses such an entry with a message.
void GridTableModel::SetColumnValue(int col, const FieldValue& value) {
    const int field = columns_.at(col).field;
    const auto fitted = CellValueForColumn(value, dat_->FieldDefinition(field));
    dat_->SetValue(field, fitted.value_or(value));
}

QString GridTableModel::EditText(int row, int col) const {
    return dat_->Value(row, columns_.at(col).field).toDisplayText();
}

bool GridTableModel::CommitTypedText(int row, int col, const QString& text) {
    if (!IsColumnEditable(col) || row < 0 || row >= rowCount())
        return false;
    // Leaving an editor without a change raises no events and doesn't touch the row buffer, yet
    // counts as success.
    if (text == EditText(row, col))
        return true;
    bool committed = false;
    // The entry refers to locals of this call, so a runner must run it before returning. If it
    // doesn't run the entry at all, the result stays false.
    runEntry([&] { committed = commitEntry(row, col, text); });
    return committed;
}

GridEntryRunner SetGridEntryRunner(GridEntryRunner runner) {
    return std::exchange(gEntryRunner, std::move(runner));
}

void GridTableModel::runEntry(const std::function<void()>& entry) const {
    if (gEntryRunner)
        gEntryRunner(this, entry);
    else
        entry();
}

bool GridTableModel::commitEntry(int row, int col, const QString& text) {
    // SetValue takes no row and writes to the current one, so the entry's row must become current
    // first; if that move fails, the entry is refused.
    if (row != dat_->CurrentRow() && !dat_->MoveTo(row))
        return false;
    const int field = columns_[col].field;
    const auto definition = dat_->FieldDefinition(field);
    BeforeColUpdateArgs args{col, dat_->Value(row, field), CellValueFromText(text, definition),
                             false, text};
    if (events_.BeforeColUpdate)
        events_.BeforeColUpdate(args);
    if (args.cancel) {
        // Nothing was stored, but the signal makes the views fetch the cell again and show its old
        // value.
        emit dataChanged(index(row, col), index(row, col));
        return false;
    }
    // The handler may have replaced newValue with a value of another kind, so it is fitted to the
    // field once more before it is stored.
    const auto value = CellValueForColumn(args.newValue, definition);
    if (!value) {
        MsgBox(QStringLiteral("Data type conversion error."), vb::Critical);
        return false;
    }
    dat_->SetValue(field, *value);
    if (events_.AfterColUpdate)
        events_.AfterColUpdate(col);
    return true;
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent gets no rows.
    return parent.isValid() || !dat_ ? 0 : dat_->RecordCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ShownColumnCount();
}

namespace {
Qt::Alignment AlignmentOf(const GridColumn& column, const FieldValue& value) {
    switch (column.alignment) {
    case ColumnAlignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case ColumnAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlignment::General:
        break;
    }
    // General alignment follows the value and not the column: numbers stand right, everything else
    // left.
    return (value.isNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}
} // namespace

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const GridColumn& column = ShownColumn(index.column());
    // During a layout the shown columns can be older than the data control's fields, so a column
    // may point past the last one; its cells are then blank.
    if (column.field >= dat_->FieldCount())
        return {};
    const FieldValue value = dat_->Value(index.row(), column.field);
    switch (role) {
    case Qt::DisplayRole:
        return FormatCellText(value, column.numberFormat);
    case Qt::EditRole:
        return value.toDisplayText();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(column, value));
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= ShownColumnCount())
            return {};
        QString caption = ShownColumn(section).caption;
        caption.replace(u'\r', u'\n');
        if (caption.endsWith(u'\n'))
            caption.chop(1);
        const qsizetype lines = caption.count(u'\n') + 1;
        // With three header lines, "Name\r" loses its closing break, counts as one line and gets
        // two empty lines above it. A caption taller than the header gets none.
        return QString(std::max<qsizetype>(0, shownHeaderLines() - lines), u'\n') + caption;
    }
    if (!dat_ || section < 0 || section >= rowCount())
        return {};
    // Tested before the current row, since the row being edited is commonly the current one too
    // and its editing mark must win.
    if (section == dat_->PendingRow())
        return kEditingMark;
    return section == dat_->CurrentRow() ? kCurrentMark : QString();
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int col = index.column();
    // Like IsColumnEditable, but asks the shown layout, so that a lock set during a layout reaches
    // the views only at its end.
    if (allowUpdate_ && dat_ && col >= 0 && col < ShownColumnCount() && !ShownColumn(col).locked)
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    // Edits made through Qt's model interface thus raise the same column events as any other typed
    // entry.
    return CommitTypedText(index.row(), index.column(), value.toString());
}
