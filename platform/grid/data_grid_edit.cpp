// The edit cycle: an entry typed into a cell, its commit through the column's check, the
// moves and keys around it, and the row written when the window loses activation or closes.

#include "platform/grid/cell_value.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui_services.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <algorithm>

namespace {
// Whether a widget has the keyboard focus, or will have it when its window is active again.
bool HoldsWindowFocus(const QWidget* widget) {
    return widget->hasFocus() || widget->window()->focusWidget() == widget;
}
} // namespace

// The view lets every editor go on a reset; the keys typed next must still reach the grid,
// not whatever the focus fell to.
void DataGrid::editorAboutToReset() {
    refocusAfterReset_ = editor_ && HoldsWindowFocus(editor_);
}

void DataGrid::editorReset() {
    if (std::exchange(refocusAfterReset_, false))
        setFocus();
    editor_.clear();
    deferredClose_.clear();
}

// A reload drops what the old rows had: the selected rows (without a SelChange, as a reset
// drops them) and a cell being typed. The current cell is made anew, as after a reset.
void DataGrid::onDataRefreshed() {
    if (!selectionModel()->selection().isEmpty()) {
        lastSelectedRows_.clear();
        selectionModel()->clearSelection();
    }
    if (editor_ && committing_ == 0) {
        QWidget* editor = editor_;
        editor_.clear();
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    runRowColChangeInPlace();
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // What a commit of the cell being left asks to run after it (a reload, a move of the
    // current cell) runs once the move to the new cell is complete.
    const AfterCommitHold hold(this);
    const bool refused = !restoring_ && (!acceptEditorLeft(previous) ||
                                         (previous.isValid() && previous == refusedCell_));
    if (refused) {
        // Refused: the user stays in the cell, ready to correct the entry.
        const QScopedValueRollback<bool> restoring(restoring_, true);
        setCurrentCell(previous.row(), previous.column());
        return;
    }
    // The base accepts a cell still being edited in the row being left, into its buffer.
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || !DataSource() || DataSource()->IsRefreshing())
        return;
    // Moving writes the row being left; a box about its failure must not write it again.
    const auto moveTo = [this](int row) {
        const QScopedValueRollback<bool> writing(saving_, true);
        return DataSource()->MoveTo(row);
    };
    if (current.row() != DataSource()->CurrentRow() && !moveTo(current.row())) {
        // The row being left could not be written: stay on it.
        restoring_ = true;
        setCurrentCell(DataSource()->CurrentRow(), previous.isValid() ? previous.column() : 0);
        restoring_ = false;
        return;
    }
    currentColumn_ = current.column();
    placeCellButton();
    if (!restoring_ && Events().RowColChange)
        Events().RowColChange(previous.row(), previous.column());
}

// Accepts the entry of the editor open on the cell being left and closes it; false when its
// column's check refused it.
bool DataGrid::acceptEditorLeft(const QModelIndex& previous) {
    if (!editor_ || committing_ > 0 || !previous.isValid() || editorIndex_ != previous)
        return true;
    QLineEdit* editor = editor_;
    commitData(editor);
    const bool refused = refusedEditor_ == editor;
    if (editor_ == editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !refused;
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A character typed into a locked cell, or into a grid that takes no entries (a view
    // window brought to the front), is not dropped without a sign.
    if (trigger == AnyKeyPressed && event && index.isValid() &&
        !model_->IsColumnEditable(index.column())) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint())
            Beep();
    }
    const bool startsEdit =
        index.isValid() && !IsEditing() && model_->IsColumnEditable(index.column()) &&
        (trigger == AllEditTriggers || (editTriggers() & trigger)) &&
        (trigger != AnyKeyPressed || (event && !static_cast<QKeyEvent*>(event)->text().isEmpty()));
    if (startsEdit && Events().BeforeColEdit) {
        bool cancel = false;
        Events().BeforeColEdit(index.column(), cancel);
        if (cancel)
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

void DataGrid::editorCreated(QLineEdit* editor, const QModelIndex& index) {
    const int col = index.column();
    editor_ = editor;
    editorColumn_ = col;
    editorIndex_ = index;
    refusedEditor_.clear();
    connect(editor, &QLineEdit::textEdited, this, [this, col] {
        if (!Events().Change)
            return;
        // The editor's own key handler is running: it is closed only after.
        runAsCommit([this, col] { Events().Change(col); });
    });
}

QString DataGrid::ColumnText(int col) const {
    if (editor_ && editorColumn_ == col)
        return editor_->text();
    if (CurrentRow() < 0)
        return QString();
    return model_->index(CurrentRow(), col).data(Qt::DisplayRole).toString();
}

void DataGrid::SetColumnText(int col, const QString& text) {
    if (editor_ && editorColumn_ == col) {
        editor_->setText(text);
        return;
    }
    const int field = Column(col).field;
    SetColumnValue(col, CellValueFromText(text, DataSource()->FieldDefinition(field)));
}

bool DataGrid::DataChanged() const {
    return (DataSource() && DataSource()->EditPending()) || (editor_ && editor_->isModified());
}

bool DataGrid::UpdateRecord() {
    // Inside a commit of the editor (a handler's call) the running commit hands it over.
    if (editor_ && committing_ == 0) {
        QLineEdit* editor = editor_;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return !DataSource() || DataSource()->UpdateRecord();
}

bool DataGrid::IsCommitting() const {
    return committing_ > 0 || (DataSource() && DataSource()->IsBusy());
}

void DataGrid::RunAfterCommit(const QString& key, std::function<void()> action) {
    if (!IsCommitting()) {
        action();
        return;
    }
    for (auto& [k, a] : afterCommitActions_)
        if (k == key) {
            a = std::move(action);
            return;
        }
    afterCommitActions_.emplace_back(key, std::move(action));
}

void DataGrid::entryCommitted(QWidget* editor, bool accepted) {
    if (accepted)
        return;
    refusedEditor_ = editor;
    // The event that ended the entry (a click on another cell, which took the focus from the
    // editor first) must not move on from the cell either; the next one may.
    refusedCell_ = editorIndex_;
    QMetaObject::invokeMethod(
        this, [this] { refusedCell_ = QPersistentModelIndex(); }, Qt::QueuedConnection);
}

void DataGrid::commitData(QWidget* editor) {
    // Qt's own guard drops a second commit of an editor while one runs; the editor is also
    // kept (not closed, not deleted) until this commit has returned.
    runAsCommit([this, editor] { QTableView::commitData(editor); });
}

// The editor stays open and the row where it is while the work runs; what waited for it
// runs once after.
void DataGrid::runAsCommit(const std::function<void()>& work) {
    ++committing_;
    {
        const DataControl::BusyScope busy(DataSource());
        work();
    }
    --committing_;
    afterCommit();
}

DataGrid::AfterCommitHold::AfterCommitHold(DataGrid* grid) : grid_(grid) {
    ++grid_->holdingAfterCommit_;
}

DataGrid::AfterCommitHold::~AfterCommitHold() {
    if (grid_ && --grid_->holdingAfterCommit_ == 0)
        grid_->afterCommit();
}

// What waited for the end of a commit or a row write, once each.
void DataGrid::afterCommit() {
    if (IsCommitting() || holdingAfterCommit_ > 0)
        return;
    if (deferredClose_) {
        QWidget* editor = deferredClose_;
        deferredClose_.clear();
        if (editor == editor_)
            closeEditor(editor, deferredHint_);
    }
    auto actions = std::move(afterCommitActions_);
    afterCommitActions_.clear();
    for (auto& [key, action] : actions)
        action();
    if (savePending_) {
        savePending_ = false;
        QMetaObject::invokeMethod(
            this, [this] { saveOnWindowEvent(); }, Qt::QueuedConnection);
    }
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (committing_ > 0 && editor == editor_) {
        deferredClose_ = editor;
        deferredHint_ = hint;
        return;
    }
    // A refused entry keeps the user in its cell: the Tab that ended it does not move on.
    // From the last cell (or the first, backwards) the Tab leaves the grid.
    const bool tabbed = hint == QAbstractItemDelegate::EditNextItem ||
                        hint == QAbstractItemDelegate::EditPreviousItem;
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    const bool leaving = tabbed && tabLeavesGrid(forward);
    if (tabbed && (leaving || (editor && editor == refusedEditor_)))
        hint = QAbstractItemDelegate::NoHint;
    // An editor closed while a box had the activation did not have the focus itself, but
    // held its window's: the grid takes it, so that typing goes on once the box is gone.
    const bool heldFocus = editor && HoldsWindowFocus(editor);
    if (editor == editor_)
        editor_.clear();
    QTableView::closeEditor(editor, hint);
    if (heldFocus && !IsEditing())
        setFocus();
    if (leaving && editor != refusedEditor_ && hasFocus())
        QAbstractScrollArea::focusNextPrevChild(forward);
}

// Tab moves from cell to cell; on the last cell (Shift+Tab: the first) it leaves the grid
// for the window's next (previous) control, as in a Windows grid, instead of wrapping.
bool DataGrid::tabLeavesGrid(bool forward) {
    const QModelIndex current = currentIndex();
    const QModelIndex next = QTableView::moveCursor(forward ? MoveNext : MovePrevious, {});
    if (!current.isValid() || !next.isValid())
        return true;
    const auto order = [](const QModelIndex& index) {
        return std::pair(index.row(), index.column());
    };
    return forward ? order(next) <= order(current) : order(next) >= order(current);
}

bool DataGrid::focusNextPrevChild(bool next) {
    if (tabKeyNavigation() && tabLeavesGrid(next))
        return QAbstractScrollArea::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab leaves the grid at once (Ctrl+Shift+Tab backwards).
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        const bool forward =
            event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        QAbstractScrollArea::focusNextPrevChild(forward);
        return;
    }
    // Escape outside the editor drops the row's edits, as a second Escape does.
    if (event->key() == Qt::Key_Escape && !IsEditing() && DataSource() &&
        DataSource()->EditPending()) {
        DataSource()->CancelUpdate();
        return;
    }
    // A move key while a cell is typed commits the entry (the editor loses the focus) before
    // the move: what the commit asks to run (a reload, a place put back) runs after the move.
    const AfterCommitHold hold(this);
    QTableView::keyPressEvent(event);
}

// Writing the row when the window loses activation or closes.

void DataGrid::showEvent(QShowEvent* event) {
    // The rows have their heights before they are first painted.
    fitRowsToWrappedText();
    QTableView::showEvent(event);
    if (watchedWindow_ != window()) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
}

bool DataGrid::saveOnWindowEvent() {
    if (!autoSave_ || saving_ || !DataChanged())
        return true;
    if (IsCommitting()) {
        // A box that a cell check opens while the entry is committed deactivates the window;
        // the entry goes on being written when the box closes, and the editor must outlive
        // it: the save waits for the commit's end. A box of the row's own write asks for
        // that write again: nothing to wait for.
        if (!(DataSource() && DataSource()->IsWriting()))
            savePending_ = true;
        return false;
    }
    saving_ = true;
    const bool saved = UpdateRecord();
    saving_ = false;
    return saved;
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_) {
        if (event->type() == QEvent::WindowDeactivate) {
            saveOnWindowEvent();
        } else if (event->type() == QEvent::Close && IsCommitting()) {
            // Closed once the running commit has ended.
            event->ignore();
            RunAfterCommit(QStringLiteral("close"), [window = watchedWindow_] {
                if (window)
                    window->close();
            });
            return true;
        } else if (event->type() == QEvent::Close && !saveOnWindowEvent()) {
            event->ignore();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}
