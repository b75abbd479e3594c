#pragma once
// GridTableModel: the one table model of every grid window, over a DataControl. Its
// columns start as the record source's fields in query order and carry the grid's column
// layout (caption, number format, alignment, lock and the view's width, visibility, word
// wrap and cell button). A cell typed by the user goes through the column events into the
// data control's row buffer; the row reaches the table when the data control writes it.

#include "platform/field_value.h"

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

class DataControl;

// Column alignment, numbered as the windows' layout tables give it.
enum class ColumnAlignment { Left = 0, Right = 1, Center = 2, General = 3 };

struct GridColumn {
    int field = -1; // the data control's field shown
    QString dataField;
    QString caption; // lines separated by carriage returns (character 13)
    QString numberFormat;
    ColumnAlignment alignment = ColumnAlignment::General;
    bool locked = false;
    bool visible = true;
    bool wordWrap = false;
    bool button = false; // a cell button on the current cell of this column
    int widthTwips = 1200;

    bool operator==(const GridColumn&) const = default;
};

struct BeforeColUpdateArgs {
    int col = 0;
    FieldValue oldValue;
    FieldValue newValue; // the entry; the handler may change it
    bool cancel = false; // refuses the entry: the cell keeps its old value
    QString typed = {};  // the entry as typed, before the column's kind read it
};

// The grid's events, named as the windows know them. Each may be left unset.
struct GridEvents {
    std::function<void(int col, bool& cancel)> BeforeColEdit;
    std::function<void(int col)> Change; // the text of the cell being edited changed
    std::function<void(BeforeColUpdateArgs& args)> BeforeColUpdate;
    std::function<void(int col)> AfterColUpdate;
    std::function<void(bool& cancel)> BeforeUpdate; // the pending row is about to be written
    std::function<void()> AfterUpdate;              // the pending row was written
    std::function<void(int lastRow, int lastCol)> RowColChange;
    std::function<void(int col, bool& cancel)> ColResize;
    std::function<void(bool& cancel)> RowResize;
    std::function<void()> SelChange;
    std::function<void(int col)> ButtonClick;
};

// How every grid runs what the user types into it: an entry's commit (the cell's checks, the
// row buffer, the steps after it) and a row's write, each as one piece of the grid's work
// (grid: the grid's model, whose parent is the grid). The windows install it
// (shell/grid_entry_work.cpp); without it they just run.
using GridEntryRunner =
    std::function<void(const QObject* grid, const std::function<void()>& entry)>;
// Installs the runner; returns the previous one.
GridEntryRunner SetGridEntryRunner(GridEntryRunner runner);

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(QObject* parent = nullptr);

    void SetDataSource(DataControl* dat);
    DataControl* DataSource() const { return dat_; }
    // Columns again from the record source's fields, with the default layout.
    void ReBind();

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const GridColumn& Column(int col) const { return columns_.at(col); }

    // While a window lays its columns out again (bound again, formatted, headed), the views
    // go on showing the layout they had; at the end they hear only of what differs, so an
    // unchanged layout repaints nothing. Nested calls count. EndColumnLayout returns true
    // when the views were reset (columns came or went).
    void BeginColumnLayout();
    bool EndColumnLayout();
    bool InColumnLayout() const { return layoutDepth_ > 0; }
    // The layout the views show: the one being made is seen only once it is finished.
    int ShownColumnCount() const { return static_cast<int>(shownColumns().size()); }
    const GridColumn& ShownColumn(int col) const { return shownColumns().at(col); }
    // Changes a column's layout and tells the views.
    void UpdateColumn(int col, const std::function<void(GridColumn&)>& change);
    void RemoveColumn(int col);
    // The lines of a column's caption, up to its last line that is not blank.
    int CaptionLines(int col) const;
    // The text lines the view's header shows: every caption is given empty lines at its top
    // up to that count, so that the last lines (the column numbers) stand level.
    void SetHeaderLines(int lines);

    // Whether the user may change cells at all (a view window's grid may not).
    void SetAllowUpdate(bool allow);
    bool AllowUpdate() const { return allowUpdate_; }
    bool IsColumnEditable(int col) const;

    GridEvents& Events() { return events_; }

    // The current row's value of a column (the buffered one while the row is edited).
    FieldValue ColumnValue(int col) const;
    // A value set by the program into the current row's buffer; no column events.
    void SetColumnValue(int col, const FieldValue& value);
    // The user's entry for a cell: BeforeColUpdate, then the row buffer, then
    // AfterColUpdate. An entry equal to the cell's text changes nothing. False when the
    // entry was refused.
    bool CommitTypedText(int row, int col, const QString& text);
    // The text the editor starts with: the value unformatted.
    QString EditText(int row, int col) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A column's layout changed (or all of them, with -1), for the view to apply.
    void columnLayoutChanged(int col);

private:
    bool commitEntry(int row, int col, const QString& text);
    void runEntry(const std::function<void()>& entry) const;
    void onAboutToReset();
    void onReset();
    void onRowChanged(int row);
    void onCurrentRowChanged(int row, int previous);
    void buildColumns();
    bool columnsMatchFields() const;
    const std::vector<GridColumn>& shownColumns() const {
        return layoutDepth_ > 0 ? shownColumns_ : columns_;
    }
    int shownHeaderLines() const { return layoutDepth_ > 0 ? shownHeaderLines_ : headerLines_; }
    void announceColumnChanges(const std::vector<GridColumn>& shown, int shownHeaderLines);

    DataControl* dat_ = nullptr;
    std::vector<GridColumn> columns_;
    GridEvents events_;
    bool allowUpdate_ = true;
    int headerLines_ = 1;
    int layoutDepth_ = 0;
    std::vector<GridColumn> shownColumns_;
    int shownHeaderLines_ = 1;
};
