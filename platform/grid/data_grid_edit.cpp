// The edit cycle: an entry typed into a cell, its commit through the column's check, the
// moves and keys around it, and the row written when the window loses activation or closes.
// Each handler tells route what reached it and does what route answers.

#include "platform/grid/cell_value.h"
#include "platform/grid/character_limit.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>

namespace {
// Whether a widget has the keyboard focus, or will have it when its window is active again.
bool HoldsWindowFocus(const QWidget* widget) {
    return widget->hasFocus() || widget->window()->focusWidget() == widget;
}
} // namespace

// What each input does, from what the edit cycle holds.
EditAction DataGrid::route(const EditEvent& event) const {
    const bool editing = !edit_.editor.isNull();
    // An entry being committed, or the row being written: the editor and the row stay put.
    const bool busy = IsCommitting();
    switch (event.input) {
    case EditInput::TypeIntoCell:
        // A character typed into a locked cell, or into a grid that takes no entries (a
        // view window brought to the front), is not dropped without a sign.
        if (!event.cell.isValid())
            return EditAction::Pass;
        if (!event.editable)
            return event.typesCharacter ? EditAction::Beep : EditAction::Pass;
        if (editing || !event.opensEditor)
            return EditAction::Pass;
        // A text the editor cannot hold is only replaced, by a character typed over it; the
        // move of a Tab passes it by quietly.
        if (event.textTooLong && !event.typesCharacter)
            return event.followsTab ? EditAction::None : EditAction::KeepLongText;
        return event.opensText ? EditAction::StartEditInPlace : EditAction::StartEdit;
    case EditInput::EditorKey:
        // As in a spreadsheet: an arrow key ends an entry typed over the cell's value and
        // moves on, as Tab does; in a text opened in place (F2) Left and Right move within
        // the text, and F2 opens an entry's text so.
        if (event.opensText)
            return edit_.inPlace ? EditAction::Pass : EditAction::EditInPlace;
        if (event.acrossRows || (event.alongRow && !edit_.inPlace))
            return EditAction::MoveCell;
        return EditAction::Pass;
    case EditInput::GridKey:
        if (event.leavesGrid)
            return EditAction::LeaveGrid;
        // Escape outside the editor drops the row's edits, as a second Escape does.
        if (event.escape && !editing && DataSource() && DataSource()->EditPending())
            return EditAction::DropEdits;
        return EditAction::Pass;
    case EditInput::LeaveCell:
        // Putting the cell back moves quietly. An entry typed into the cell is committed
        // first (not under its own commit); refused, it keeps the user in its cell, as does
        // the event that ended a refused entry.
        if (edit_.restoring > 0)
            return EditAction::Pass;
        if (editing && edit_.commits == 0 && event.cell.isValid() && edit_.cell == event.cell)
            return EditAction::CommitEntry;
        if (event.cell.isValid() && event.cell == edit_.refusedCell)
            return EditAction::Stay;
        return EditAction::Pass;
    case EditInput::CloseEditor:
        if (edit_.commits > 0 && event.editor == edit_.editor.data())
            return EditAction::Wait;
        // A refused entry keeps the user in its cell: the Tab that ended it does not move on.
        if (event.editor && event.editor == edit_.refusedEditor)
            return EditAction::Stay;
        // From the last cell (or the first, backwards) the Tab leaves the grid.
        return event.tabbed && event.leavesGrid ? EditAction::LeaveGrid : EditAction::Pass;
    case EditInput::MoveRow:
        return busy ? EditAction::Stay : EditAction::Save;
    case EditInput::LeaveWindow:
        if (!autoSave_ || edit_.saving || !DataChanged())
            return EditAction::None;
        // A box that a cell check opens while the entry is committed deactivates the window;
        // the entry goes on being written when the box closes, and the editor must outlive
        // it: the save waits for the commit's end. A box of the row's own write asks for that
        // write again: nothing to wait for.
        if (busy)
            return DataSource() && DataSource()->IsWriting() ? EditAction::Stay : EditAction::Wait;
        return EditAction::Save;
    case EditInput::CloseWindow:
        // Closed once the running commit has ended.
        return busy ? EditAction::Wait : route({EditInput::LeaveWindow});
    case EditInput::Reload:
        // A reload drops a cell being typed, but not under its own commit.
        return editing && edit_.commits == 0 ? EditAction::DropEntry : EditAction::None;
    case EditInput::UpdateRecord:
        // Inside a commit of the editor (a handler's call) the running commit hands it over.
        return editing && edit_.commits == 0 ? EditAction::CommitEntry : EditAction::Pass;
    case EditInput::RunAfter:
        return busy ? EditAction::Wait : EditAction::Pass;
    case EditInput::CommitEnded:
        return busy || edit_.holds > 0 ? EditAction::Wait : EditAction::Pass;
    }
    return EditAction::Pass;
}

// While it lives the current cell is being put back: the move is quiet (no check, no
// RowColChange).
class DataGrid::RestoringScope {
public:
    explicit RestoringScope(DataGrid* grid) : grid_(grid) { ++grid_->edit_.restoring; }
    ~RestoringScope() {
        if (!grid_)
            return;
        --grid_->edit_.restoring;
    }
    RestoringScope(const RestoringScope&) = delete;
    RestoringScope& operator=(const RestoringScope&) = delete;

private:
    QPointer<DataGrid> grid_;
};

// The view lets every editor go on a reset; the keys typed next must still reach the grid,
// not whatever the focus fell to.
void DataGrid::editorAboutToReset() {
    edit_.refocusAfterReload = edit_.editor && HoldsWindowFocus(edit_.editor);
}

void DataGrid::editorReset() {
    if (std::exchange(edit_.refocusAfterReload, false))
        setFocus();
    edit_.editor.clear();
    edit_.closeWaiting.clear();
}

// A reload drops what the old rows had: the selected rows (without a SelChange, as a reset
// drops them) and a cell being typed. The current cell is made anew, as after a reset.
void DataGrid::onDataRefreshed() {
    if (!selectionModel()->selection().isEmpty()) {
        lastSelectedRows_.clear();
        selectionModel()->clearSelection();
    }
    if (route({EditInput::Reload}) == EditAction::DropEntry) {
        QWidget* editor = edit_.editor;
        edit_.editor.clear();
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    runRowColChangeInPlace();
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // What a commit of the cell being left asks to run after it (a reload, a move of the
    // current cell) runs once the move to the new cell is complete.
    const AfterCommitHold hold(this);
    const EditEvent leaving{EditInput::LeaveCell, previous};
    EditAction action = route(leaving);
    if (action == EditAction::CommitEntry)
        action = acceptEditorLeft() ? route(leaving) : EditAction::Stay;
    if (action == EditAction::Stay) {
        // Refused: the user stays in the cell, ready to correct the entry.
        const RestoringScope restoring(this);
        setCurrentCell(previous.row(), previous.column());
        return;
    }
    // The base accepts a cell still being edited in the row being left, into its buffer.
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || !DataSource() || DataSource()->IsRefreshing())
        return;
    // Moving writes the row being left; a box about its failure must not write it again.
    const auto moveTo = [this](int row) {
        const QScopedValueRollback<bool> writing(edit_.saving, true);
        return DataSource()->MoveTo(row);
    };
    if (current.row() != DataSource()->CurrentRow() && !moveTo(current.row())) {
        // The row being left could not be written: stay on it.
        const RestoringScope restoring(this);
        setCurrentCell(DataSource()->CurrentRow(), previous.isValid() ? previous.column() : 0);
        return;
    }
    currentColumn_ = current.column();
    placeCellButton();
    if (edit_.restoring == 0 && Events().RowColChange)
        Events().RowColChange(previous.row(), previous.column());
}

// Accepts the entry of the editor open on the cell being left and closes it; false when its
// column's check refused it.
bool DataGrid::acceptEditorLeft() {
    QLineEdit* editor = edit_.editor;
    commitData(editor);
    const bool refused = edit_.refusedEditor == editor;
    if (edit_.editor == editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !refused;
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const QString text =
        trigger == AnyKeyPressed && event ? static_cast<QKeyEvent*>(event)->text() : QString();
    const bool opensEditor = (trigger == AllEditTriggers || (editTriggers() & trigger)) &&
                             (trigger != AnyKeyPressed || !text.isEmpty());
    // An editor opens only on the current cell, with the row marker on its row. The second
    // press of a double click reaches the view as the double click alone: on a cell other than
    // the current one (Down pressed between the clicks, say) the grid first moves there, as
    // that press would have, and the window's rules for the row (its locks) apply; a move
    // refused (an entry or a row that cannot be written) keeps the user where he was.
    if (opensEditor && index.isValid() && index != currentIndex() && !takeCurrentCell(index))
        return false;
    EditEvent typed{EditInput::TypeIntoCell, index};
    typed.editable = index.isValid() && model_->IsColumnEditable(index.column());
    typed.typesCharacter = !text.isEmpty() && text.at(0).isPrint();
    typed.opensEditor = opensEditor;
    // A cell Tab moves to, or a double click opens, has its value selected, to be typed over.
    typed.opensText = trigger == EditKeyPressed;
    typed.followsTab = trigger == AllEditTriggers && !event;
    typed.textTooLong =
        typed.editable && LongerThanEditorHolds(index.data(Qt::EditRole).toString());
    const EditAction action = route(typed);
    if (action == EditAction::Beep)
        Beep();
    // The Tab's move is complete: no entry is wanted in this cell.
    if (action == EditAction::None)
        return true;
    if (action == EditAction::KeepLongText) {
        MsgBox(QStringLiteral("This text is longer than the window can edit and is kept as it "
                              "is: type over the cell to replace it."),
               vb::Exclamation | vb::OKOnly);
        return false;
    }
    const bool starts = action == EditAction::StartEdit || action == EditAction::StartEditInPlace;
    if (starts && Events().BeforeColEdit) {
        bool cancel = false;
        Events().BeforeColEdit(index.column(), cancel);
        if (cancel)
            return false;
    }
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (action == EditAction::StartEditInPlace && edit_.editor)
        editInPlace();
    return true;
}

bool DataGrid::takeCurrentCell(const QModelIndex& index) {
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (currentIndex() != index || (DataSource() && CurrentRow() != index.row()))
        return false;
    // A click in the cells drops the rows selected with the record selectors.
    if (selectionModel()->hasSelection())
        selectionModel()->clearSelection();
    return true;
}

// A double click edits the cell it lands on. The view edits only when the first press of the
// double click was on the same cell, and forgets that cell when the rows are laid out or read
// again between the clicks (the row the first click left written, say): the double click then
// went for a press, and the entry typed next went to no editor.
void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPersistentModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    emit doubleClicked(index);
    edit(index, DoubleClicked, event);
}

// A character no cell takes (a locked cell, a view) only beeps (edit): the grid does not jump
// to a row whose value begins with it, which would put the next entry on another line.
void DataGrid::keyboardSearch(const QString&) {}

// The caret at the end of the text, nothing selected: typing adds to the text.
void DataGrid::editInPlace() {
    edit_.inPlace = true;
    edit_.editor->deselect();
    edit_.editor->end(false);
}

bool DataGrid::editorKeyPressed(const QObject* editor, QKeyEvent* key) {
    if (!edit_.editor || editor != edit_.editor)
        return false;
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    EditEvent typed{EditInput::EditorKey};
    typed.opensText = plain && key->key() == Qt::Key_F2;
    typed.alongRow = plain && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right);
    typed.acrossRows = plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down);
    switch (route(typed)) {
    case EditAction::EditInPlace:
        editInPlace();
        return true;
    case EditAction::MoveCell: {
        // The grid's own move: leaving the cell commits the entry, and a refused one keeps
        // the user in its cell. Where no cell lies that way the entry ends in its cell, as
        // with Return.
        const QPointer<QLineEdit> open = edit_.editor;
        keyPressEvent(key);
        if (open && open == edit_.editor && open != edit_.refusedEditor)
            acceptEditorLeft();
        key->accept();
        return true;
    }
    default:
        return false;
    }
}

void DataGrid::editorCreated(QLineEdit* editor, const QModelIndex& index) {
    const int col = index.column();
    edit_.editor = editor;
    edit_.column = col;
    edit_.cell = index;
    edit_.inPlace = false;
    edit_.overLongText = false;
    edit_.refusedEditor.clear();
    connect(editor, &QLineEdit::textEdited, this, [this, col] {
        if (!Events().Change)
            return;
        // The editor's own key handler is running: it is closed only after.
        runAsCommit([this, col] { Events().Change(col); });
    });
}

QString DataGrid::ColumnText(int col) const {
    if (edit_.editor && edit_.column == col)
        return edit_.editor->text();
    if (CurrentRow() < 0)
        return QString();
    return model_->index(CurrentRow(), col).data(Qt::DisplayRole).toString();
}

void DataGrid::SetColumnText(int col, const QString& text) {
    if (edit_.editor && edit_.column == col) {
        edit_.editor->setText(text);
        return;
    }
    const int field = Column(col).field;
    SetColumnValue(col, CellValueFromText(text, DataSource()->FieldDefinition(field)));
}

bool DataGrid::DataChanged() const {
    return (DataSource() && DataSource()->EditPending()) ||
           (edit_.editor && edit_.editor->isModified());
}

bool DataGrid::UpdateRecord() {
    if (route({EditInput::UpdateRecord}) == EditAction::CommitEntry) {
        QLineEdit* editor = edit_.editor;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return !DataSource() || DataSource()->UpdateRecord();
}

bool DataGrid::IsCommitting() const {
    return edit_.commits > 0 || (DataSource() && DataSource()->IsBusy());
}

void DataGrid::RunAfterCommit(const QString& key, std::function<void()> action) {
    if (route({EditInput::RunAfter}) != EditAction::Wait) {
        action();
        return;
    }
    // A later request with the same key replaces an earlier one.
    for (auto& [k, a] : edit_.actionsWaiting)
        if (k == key) {
            a = std::move(action);
            return;
        }
    edit_.actionsWaiting.emplace_back(key, std::move(action));
}

void DataGrid::entryCommitted(QWidget* editor, bool accepted) {
    if (accepted)
        return;
    edit_.refusedEditor = editor;
    // The event that ended the entry (a click on another cell, which took the focus from the
    // editor first) must not move on from the cell either; the next one may.
    edit_.refusedCell = edit_.cell;
    QMetaObject::invokeMethod(
        this, [this] { edit_.refusedCell = QPersistentModelIndex(); }, Qt::QueuedConnection);
}

void DataGrid::commitData(QWidget* editor) {
    // Qt's own guard drops a second commit of an editor while one runs; the editor is also
    // kept (not closed, not deleted) until this commit has returned.
    runAsCommit([this, editor] { QTableView::commitData(editor); });
}

// The editor stays open and the row where it is while the work runs; what waited for it
// runs once after.
void DataGrid::runAsCommit(const std::function<void()>& work) {
    ++edit_.commits;
    {
        const DataControl::BusyScope busy(DataSource());
        work();
    }
    --edit_.commits;
    afterCommit();
}

DataGrid::AfterCommitHold::AfterCommitHold(DataGrid* grid) : grid_(grid) {
    ++grid_->edit_.holds;
}

DataGrid::AfterCommitHold::~AfterCommitHold() {
    if (grid_ && --grid_->edit_.holds == 0)
        grid_->afterCommit();
}

// What waited for the end of a commit or a row write, once each.
void DataGrid::afterCommit() {
    if (route({EditInput::CommitEnded}) == EditAction::Wait)
        return;
    if (edit_.closeWaiting) {
        QWidget* editor = edit_.closeWaiting;
        edit_.closeWaiting.clear();
        if (editor == edit_.editor)
            closeEditor(editor, edit_.closeHint);
    }
    auto actions = std::move(edit_.actionsWaiting);
    edit_.actionsWaiting.clear();
    for (auto& [key, action] : actions)
        action();
    if (std::exchange(edit_.saveWaiting, false))
        QMetaObject::invokeMethod(
            this, [this] { saveOnWindowEvent(); }, Qt::QueuedConnection);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    EditEvent ending{EditInput::CloseEditor};
    ending.editor = editor;
    ending.tabbed = hint == QAbstractItemDelegate::EditNextItem ||
                    hint == QAbstractItemDelegate::EditPreviousItem;
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    ending.leavesGrid = ending.tabbed && tabLeavesGrid(forward);
    const EditAction action = route(ending);
    if (action == EditAction::Wait) {
        edit_.closeWaiting = editor;
        edit_.closeHint = hint;
        return;
    }
    if (ending.tabbed && (action == EditAction::Stay || action == EditAction::LeaveGrid))
        hint = QAbstractItemDelegate::NoHint;
    // An editor closed while a box had the activation did not have the focus itself, but
    // held its window's: the grid takes it, so that typing goes on once the box is gone.
    const bool heldFocus = editor && HoldsWindowFocus(editor);
    if (editor == edit_.editor)
        edit_.editor.clear();
    {
        const QScopedValueRollback<bool> closing(edit_.closing, true);
        QTableView::closeEditor(editor, hint);
    }
    if (heldFocus && !IsEditing())
        setFocus();
    if (action == EditAction::LeaveGrid && hasFocus())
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

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex along = QTableView::moveCursor(action, modifiers);
    const bool sideways = action == MoveLeft || action == MoveRight;
    if (!wrapCellPointer_ || !sideways || along != currentIndex() || !along.isValid())
        return along;
    // At the row's end: on to the next row as Tab goes, but never round from the last cell to
    // the first.
    const bool forward = action == MoveRight;
    if (tabLeavesGrid(forward))
        return along;
    return QTableView::moveCursor(forward ? MoveNext : MovePrevious, modifiers);
}

bool DataGrid::focusNextPrevChild(bool next) {
    // The editor hidden as it closes hands the focus back to the grid, in the same cell.
    if (edit_.closing) {
        setFocus();
        return true;
    }
    if (tabKeyNavigation() && tabLeavesGrid(next))
        return QAbstractScrollArea::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    if (OpenCellList(event))
        return;
    // Ctrl+Tab leaves the grid at once (Ctrl+Shift+Tab backwards).
    EditEvent key{EditInput::GridKey};
    key.leavesGrid = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                     (event->modifiers() & Qt::ControlModifier);
    key.escape = event->key() == Qt::Key_Escape;
    switch (route(key)) {
    case EditAction::LeaveGrid:
        QAbstractScrollArea::focusNextPrevChild(event->key() == Qt::Key_Tab &&
                                                !(event->modifiers() & Qt::ShiftModifier));
        return;
    case EditAction::DropEdits:
        DataSource()->CancelUpdate();
        return;
    default:
        break;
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
    switch (route({EditInput::LeaveWindow})) {
    case EditAction::Wait:
        edit_.saveWaiting = true;
        return false;
    case EditAction::Stay:
        return false;
    case EditAction::Save: {
        const QScopedValueRollback<bool> saving(edit_.saving, true);
        return UpdateRecord();
    }
    default:
        return true;
    }
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_) {
        if (event->type() == QEvent::WindowDeactivate) {
            saveOnWindowEvent();
        } else if (event->type() == QEvent::Close &&
                   route({EditInput::CloseWindow}) == EditAction::Wait) {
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
