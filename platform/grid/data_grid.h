#pragma once
// DataGrid (`grd`): the data-bound grid of the worksheet windows, a table view over one
// GridTableModel and its DataControl. Widths and heights are in twips. It offers the
// column layout, the record selectors with the selected rows, the current cell and the
// first visible row, a cell button, pop-up menus, and the events of GridEvents.
//
// Leaving a row writes it (the data control's row buffer); so do UpdateRecord, the window
// losing activation and the window closing. A row that cannot be written keeps the user
// on it with the values typed, and keeps the window open.
//
// The edit cycle (data_grid_edit_state.h) holds the open editor, a refused entry, the
// commits and row writes running and the current cell being put back; what a key, a click
// or a window event does with each is decided in one place (route, data_grid_edit.cpp).
//
// Re-entrancy: a commit of the cell being edited runs its column events, which may show a
// box (the window then loses activation), beep or reload. While such a commit or a write
// of the row runs (IsCommitting), no event path commits, closes or deletes that editor or
// moves or reloads the row buffer: a close of the editor waits for the commit's end, a save
// on losing activation runs once after it, a window close and any RunAfterCommit action
// (a reload) run once after it too, and moving to another row is refused.

#include "platform/grid/data_grid_edit_state.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/popup_menu.h"

#include <QColor>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

class DataControl;
class QKeyEvent;
class QLineEdit;
class QToolButton;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void SetDataSource(DataControl* dat);
    DataControl* DataSource() const { return model_->DataSource(); }
    GridTableModel& Model() { return *model_; }
    GridEvents& Events() { return model_->Events(); }
    // Columns again from the record source's fields, with the default layout.
    void ReBind();
    // Around a window's new layout of its columns (ReBind, widths, locks, captions): the
    // grid goes on showing the layout it had and, at the end, changes only what differs.
    void BeginColumnLayout() { model_->BeginColumnLayout(); }
    void EndColumnLayout();
    class ColumnLayoutScope {
    public:
        explicit ColumnLayoutScope(DataGrid* grid) : grid_(grid) { grid_->BeginColumnLayout(); }
        ~ColumnLayoutScope() { grid_->EndColumnLayout(); }
        ColumnLayoutScope(const ColumnLayoutScope&) = delete;
        ColumnLayoutScope& operator=(const ColumnLayoutScope&) = delete;

    private:
        DataGrid* grid_;
    };

    int ColumnCount() const { return model_->ColumnCount(); }
    const GridColumn& Column(int col) const { return model_->Column(col); }
    void SetColumnCaption(int col, const QString& caption);
    void SetColumnWidth(int col, int twips);
    int ColumnWidth(int col) const { return Column(col).widthTwips; }
    void SetColumnLocked(int col, bool locked);
    void SetColumnVisible(int col, bool visible);
    void SetColumnAlignment(int col, ColumnAlignment alignment);
    void SetColumnNumberFormat(int col, const QString& format);
    void SetColumnWordWrap(int col, bool wrap);
    // A cell button on the current cell of a column: a square as wide as a one-line row,
    // beside the value (the text and the editor keep the rest of the cell). A column too
    // narrow for its widest word and the button widens to hold both.
    void SetColumnButton(int col, bool button);
    // The width the cell button takes from a cell's text and editor (0 where none shows).
    int CellButtonRoom(const QModelIndex& index) const;
    void RemoveColumn(int col);

    // Heading height in text lines (the header grows to a caption wrapped to more), and the
    // height of every row in twips. A row whose word-wrapped cells need more lines for their
    // text grows to them; RowHeight stays the height set.
    void SetHeadLines(int lines);
    int HeadLines() const { return headLines_; }
    void SetRowHeight(int twips);
    int RowHeight() const;
    // The height of all rows shown, in twips, each fitted to its wrapped text first as it
    // will be painted: the room a window needs to show every row.
    int FittedRowsHeight();
    // The width in twips a text column needs for the longest word of its rows' texts (a
    // word-wrapped cell breaks only between words), with the cell's margins, up to a width it
    // may have at most; 0 when none.
    int LongestWordWidth(int col, int atMostTwips) const;
    void SetRecordSelectors(bool show);
    // Whether the user may change cells (a view window's grid may not).
    void SetAllowUpdate(bool allow) { model_->SetAllowUpdate(allow); }
    // The color of the cells' text, and of the editor's. The grid keeps it apart from its
    // palette: a palette of a grid's own gives its header and scroll bars one too, and the
    // style caches the pieces it paints for them by palette, so every grid shown would add
    // pieces that no other grid uses and that outlive it.
    void SetForeColor(const QColor& color);
    // Width of a text in the grid's font, in twips.
    int TextWidthTwips(const QString& text) const;

    // The current cell. Moving to another row writes the row being left first; false when
    // that failed.
    int CurrentRow() const;
    bool SetCurrentRow(int row);
    int CurrentColumn() const { return currentColumn_; }
    void SetCurrentColumn(int col);
    int FirstVisibleRow() const;
    void SetFirstVisibleRow(int row);
    // The current row counted from the first visible row.
    int VisibleRow() const { return CurrentRow() - FirstVisibleRow(); }
    // Whether Left and Right go on from a row's end to the next row (from its start to the row
    // before), as Tab does; off by default: they stop at the row's ends.
    void SetWrapCellPointer(bool wrap) { wrapCellPointer_ = wrap; }
    bool WrapCellPointer() const { return wrapCellPointer_; }

    // Rows selected with the record selectors, in row order.
    QList<int> SelectedRows() const;
    void SelectRow(int row);
    void ClearSelectedRows();

    // The current row's value of a column (buffered while the row is being edited).
    FieldValue ColumnValue(int col) const { return model_->ColumnValue(col); }
    void SetColumnValue(int col, const FieldValue& value) { model_->SetColumnValue(col, value); }
    // The text of a column's cell in the current row: the editor's text while it is being
    // edited. Setting it while editing changes the editor; otherwise it becomes the value.
    QString ColumnText(int col) const;
    void SetColumnText(int col, const QString& text);
    bool IsEditing() const { return !edit_.editor.isNull(); }
    // An edit of the current row not yet written (the cell being edited included).
    bool DataChanged() const;
    // Accepts the cell being edited and writes the pending row; false when either failed.
    bool UpdateRecord();
    // Whether the grid writes the pending row itself when its window loses activation or
    // closes (on by default).
    void SetAutoSave(bool on) { autoSave_ = on; }

    // Whether a commit of the cell being edited, or a write of the row, is running.
    bool IsCommitting() const;
    // Runs the action now when nothing is being committed; otherwise once after the running
    // commit ends (a later request with the same key replaces an earlier one).
    void RunAfterCommit(const QString& key, std::function<void()> action);

    // Shows a pick list of the current cell, its present answer marked: at the pointer after a
    // click on the cell button, under the cell when a key opened it (OpenCellList).
    int ShowPopupMenu(const PopupMenu& menu);
    // Alt+Down on a cell with a cell button clicks the button, as other grids open a cell's
    // list; true when it did.
    bool OpenCellList(const QKeyEvent* key);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyboardSearch(const QString& search) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class GridDelegate;
    // While it lives, what a commit asks to run after it waits: a move of the current cell,
    // or the editor's own key or focus event that commits the entry and then closes the
    // editor with its move (Tab, Return), is over first.
    class AfterCommitHold {
    public:
        explicit AfterCommitHold(DataGrid* grid);
        ~AfterCommitHold();
        AfterCommitHold(const AfterCommitHold&) = delete;
        AfterCommitHold& operator=(const AfterCommitHold&) = delete;

    private:
        QPointer<DataGrid> grid_;
    };
    // What an input does with what the edit cycle holds now.
    EditAction route(const EditEvent& event) const;
    class RestoringScope;
    // Makes the cell current, as a click on it does; false when the move was refused.
    bool takeCurrentCell(const QModelIndex& index);
    void editorCreated(QLineEdit* editor, const QModelIndex& index);
    void editInPlace();
    // A key typed into the editor that the grid takes (an arrow key that ends the entry, F2);
    // true when it took it.
    bool editorKeyPressed(const QObject* editor, QKeyEvent* key);
    void entryCommitted(QWidget* editor, bool accepted);
    bool acceptEditorLeft();
    bool tabLeavesGrid(bool forward);
    void applyColumnLayout(int col);
    void applyHeadLines();
    void onColumnResized(int col, int oldSize, int newSize);
    void onRowResized(int row, int oldSize, int newSize);
    void onDataCurrentRowChanged(int row);
    void onDataRefreshed();
    void editorAboutToReset();
    void editorReset();
    void runRowColChangeInPlace();
    void onSelectionChanged();
    void placeCellButton();
    int cellButtonSide() const;
    void scheduleRowFit();
    void fitRowsToWrappedText();
    int wrappedTextHeight(int row, const QList<int>& columns, const QString& fontKey) const;
    static void forgetWrappedTextHeights();
    void setCurrentCell(int row, int col);
    bool saveOnWindowEvent();
    void runAsCommit(const std::function<void()>& work);
    void afterCommit();

    GridTableModel* model_;
    QToolButton* cellButton_;
    EditCycle edit_;
    int currentColumn_ = 0;
    int headLines_ = 1;
    int rowHeightTwips_ = 0;
    bool applyingLayout_ = false;
    bool rowFitPending_ = false;    // the rows' heights wait to be fitted to their text
    bool currentCellMoved_ = false; // by the last onDataCurrentRowChanged
    bool autoSave_ = true;
    bool wrapCellPointer_ = false;
    QList<int> lastSelectedRows_;
    std::optional<QRect> listCell_; // the cell whose list a key opens, on the screen
    QPointer<QWidget> watchedWindow_;
    QColor foreColor_; // invalid: the palette's text color
};
