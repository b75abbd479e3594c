#include "platform/grid/data_grid.h"

#include "platform/grid/cell_value.h"
#include "platform/grid/data_control.h"
#include "platform/grid/grid_geometry.h"
#include "platform/ui_services.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

namespace {
// Whether a widget has the keyboard focus, or will have it when its window is active again.
bool HoldsWindowFocus(const QWidget* widget) {
    return widget->hasFocus() || widget->window()->focusWidget() == widget;
}
} // namespace

// In-place editor of the grid: a plain line edit that reports live typing, word wrap by
// column, and the whole text of a cell too narrow for it as its tool tip.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        grid_->editorCreated(editor, index);
        return editor;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || !isTextCut(option, index)) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        return true;
    }

    // The grid learns whether the entry was taken or refused by its column's check.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        grid_->entryCommitted(editor, model->setData(index, text, Qt::EditRole));
    }

protected:
    // Whether the cell's rectangle cuts its text: the style's own measure of the text in the
    // grid's font, wrapped to the rectangle's width in a word-wrapped column.
    bool isTextCut(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const QSize needed = sizeHint(option, index);
        return grid_->Column(index.column()).wordWrap ? needed.height() > option.rect.height()
                                                      : needed.width() > option.rect.width();
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (grid_->Model().ShownColumn(index.column()).wordWrap)
            option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
    }

private:
    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), model_(new GridTableModel(this)),
      cellButton_(new QToolButton(viewport())) {
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(SelectItems);
    setSelectionMode(ExtendedSelection);
    setVerticalScrollMode(ScrollPerItem);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cellButton_->setObjectName(QStringLiteral("cellButton"));
    cellButton_->setArrowType(Qt::DownArrow);
    cellButton_->setFocusPolicy(Qt::NoFocus);
    cellButton_->hide();
    connect(cellButton_, &QToolButton::clicked, this, [this] {
        if (Events().ButtonClick)
            Events().ButtonClick(currentColumn_);
    });
    connect(model_, &GridTableModel::columnLayoutChanged, this, &DataGrid::applyColumnLayout);
    // The view lets every editor go on a reset; the keys typed next must still reach the
    // grid, not whatever the focus fell to.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { refocusAfterReset_ = editor_ && HoldsWindowFocus(editor_); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (std::exchange(refocusAfterReset_, false))
            setFocus();
        editor_.clear();
        deferredClose_.clear();
        lastSelectedRows_.clear();
        placeCellButton();
        scheduleRowFit();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &DataGrid::scheduleRowFit);
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                for (int col = topLeft.column(); col <= bottomRight.column(); ++col)
                    if (model_->ShownColumn(col).visible && model_->ShownColumn(col).wordWrap) {
                        scheduleRowFit();
                        return;
                    }
            });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::onColumnResized);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &DataGrid::onRowResized);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DataGrid::onSelectionChanged);
    SetRowHeight(255);
    applyHeadLines();
}

DataGrid::~DataGrid() {
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
}

void DataGrid::SetDataSource(DataControl* dat) {
    if (DataSource())
        disconnect(DataSource(), nullptr, this, nullptr);
    model_->SetDataSource(dat);
    if (dat) {
        connect(dat, &DataControl::currentRowChanged, this, &DataGrid::onDataCurrentRowChanged);
        connect(dat, &DataControl::idle, this, &DataGrid::afterCommit);
        connect(dat, &DataControl::refreshed, this, &DataGrid::onDataRefreshed);
        onDataCurrentRowChanged(dat->CurrentRow());
    }
}

void DataGrid::ReBind() {
    const bool inLayout = model_->InColumnLayout();
    model_->ReBind();
    if (DataSource())
        onDataCurrentRowChanged(DataSource()->CurrentRow());
    // Bound again without a reset, the cell stayed: its handlers run as after a reset.
    if (inLayout)
        runRowColChangeInPlace();
}

void DataGrid::EndColumnLayout() {
    const bool reset = model_->EndColumnLayout();
    if (model_->InColumnLayout())
        return;
    applyHeadLines();
    if (currentColumn_ >= ColumnCount())
        currentColumn_ = std::max(0, ColumnCount() - 1);
    if (reset && DataSource())
        onDataCurrentRowChanged(DataSource()->CurrentRow());
    placeCellButton();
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

// The RowColChange handlers after a reload or rebind that left the view's current cell where
// the record is: the window's rules read the rows again.
void DataGrid::runRowColChangeInPlace() {
    if (currentCellMoved_ || CurrentRow() < 0 || !currentIndex().isValid() || restoring_)
        return;
    if (Events().RowColChange)
        Events().RowColChange(-1, -1);
}

// Column layout.

void DataGrid::SetColumnCaption(int col, const QString& caption) {
    model_->UpdateColumn(col, [&](GridColumn& c) { c.caption = caption; });
}
void DataGrid::SetColumnWidth(int col, int twips) {
    model_->UpdateColumn(col, [&](GridColumn& c) { c.widthTwips = twips; });
}
void DataGrid::SetColumnLocked(int col, bool locked) {
    model_->UpdateColumn(col, [&](GridColumn& c) { c.locked = locked; });
}
void DataGrid::SetColumnVisible(int col, bool visible) {
    model_->UpdateColumn(col, [&](GridColumn& c) { c.visible = visible; });
}
void DataGrid::SetColumnAlignment(int col, ColumnAlignment alignment) {
    model_->UpdateColumn(col, [&](GridColumn& c) { c.alignment = alignment; });
}
void DataGrid::SetColumnNumberFormat(int col, const QString& format) {
    model_->UpdateColumn(col, [&](GridColumn& c) { c.numberFormat = format; });
}
void DataGrid::SetColumnWordWrap(int col, bool wrap) {
    model_->UpdateColumn(col, [&](GridColumn& c) { c.wordWrap = wrap; });
}
void DataGrid::SetColumnButton(int col, bool button) {
    model_->UpdateColumn(col, [&](GridColumn& c) { c.button = button; });
}
void DataGrid::RemoveColumn(int col) {
    model_->RemoveColumn(col);
}

void DataGrid::applyColumnLayout(int col) {
    applyingLayout_ = true;
    const int first = col < 0 ? 0 : col;
    const int last = col < 0 ? ColumnCount() - 1 : col;
    for (int c = first; c <= last && c < ColumnCount(); ++c) {
        setColumnHidden(c, !Column(c).visible);
        if (Column(c).visible)
            setColumnWidth(c, TwipsToPixels(Column(c).widthTwips));
    }
    applyingLayout_ = false;
    applyHeadLines();
    scheduleRowFit();
    if (currentColumn_ >= ColumnCount())
        currentColumn_ = std::max(0, ColumnCount() - 1);
    placeCellButton();
}

void DataGrid::onColumnResized(int col, int oldSize, int newSize) {
    if (applyingLayout_ || newSize == 0 || col >= ColumnCount())
        return;
    model_->UpdateColumn(col, [&](GridColumn& c) { c.widthTwips = PixelsToTwips(newSize); });
    bool cancel = false;
    if (Events().ColResize)
        Events().ColResize(col, cancel);
    if (cancel)
        SetColumnWidth(col, PixelsToTwips(oldSize));
}

// Rows and headings.

void DataGrid::SetHeadLines(int lines) {
    headLines_ = std::max(1, lines);
    applyHeadLines();
}

// A caption wrapped to more lines than the heading height set makes the header taller, so
// that no column's number line is cut off.
void DataGrid::applyHeadLines() {
    // A layout being made is applied once, at its end.
    if (model_->InColumnLayout())
        return;
    int lines = headLines_;
    for (int col = 0; col < ColumnCount(); ++col)
        if (Column(col).visible)
            lines = std::max(lines, model_->CaptionLines(col));
    model_->SetHeaderLines(lines);
    // The height the style gives a heading of that many lines, margins included.
    QHeaderView* header = horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = QStringList(lines, QStringLiteral("X")).join(u'\n');
    header->setFixedHeight(
        header->style()
            ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
            .height());
}

void DataGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applyHeadLines();
        scheduleRowFit();
    }
}

void DataGrid::SetRowHeight(int twips) {
    applyingLayout_ = true;
    rowHeightTwips_ = twips;
    verticalHeader()->setDefaultSectionSize(std::max(1, TwipsToPixels(twips)));
    applyingLayout_ = false;
    placeCellButton();
    scheduleRowFit();
}

void DataGrid::scheduleRowFit() {
    if (rowFitPending_)
        return;
    rowFitPending_ = true;
    QMetaObject::invokeMethod(this, &DataGrid::fitRowsToWrappedText, Qt::QueuedConnection);
}

// A row is as high as the grid's row height, or higher where a word-wrapped cell needs more
// lines for its text in the grid's font, so that no description is cut.
void DataGrid::fitRowsToWrappedText() {
    if (!rowFitPending_)
        return;
    rowFitPending_ = false;
    QList<int> wrapped;
    for (int col = 0; col < ColumnCount(); ++col)
        if (Column(col).visible && Column(col).wordWrap)
            wrapped.append(col);
    QHeaderView* rows = verticalHeader();
    const QScopedValueRollback<bool> layout(applyingLayout_, true);
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (isRowHidden(row))
            continue;
        const int height = std::max(rows->defaultSectionSize(), wrappedTextHeight(row, wrapped));
        if (rows->sectionSize(row) != height)
            rows->resizeSection(row, height);
    }
    placeCellButton();
}

// The height the style gives the row's wrapped cells, each laid out in its column's width
// as it is painted (a grid line takes one pixel of the cell).
int DataGrid::wrappedTextHeight(int row, const QList<int>& columns) const {
    if (columns.isEmpty())
        return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int gridLine = showGrid() ? 1 : 0;
    int height = 0;
    for (int col : columns) {
        const QModelIndex index = model_->index(row, col);
        option.rect = QRect(0, 0, columnWidth(col) - gridLine,
                            verticalHeader()->defaultSectionSize() - gridLine);
        height = std::max(height,
                          itemDelegateForIndex(index)->sizeHint(option, index).height() + gridLine);
    }
    return height;
}

// The height as set, while the rows still have the size it gave them.
int DataGrid::RowHeight() const {
    const int pixels = verticalHeader()->defaultSectionSize();
    return TwipsToPixels(rowHeightTwips_) == pixels ? rowHeightTwips_ : PixelsToTwips(pixels);
}

void DataGrid::onRowResized(int, int, int newSize) {
    if (applyingLayout_)
        return;
    // Every row has the one height: the row the user sized sets it for all.
    SetRowHeight(PixelsToTwips(newSize));
    bool cancel = false;
    if (Events().RowResize)
        Events().RowResize(cancel);
}

void DataGrid::SetRecordSelectors(bool show) {
    verticalHeader()->setVisible(show);
}

void DataGrid::SetForeColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

int DataGrid::TextWidthTwips(const QString& text) const {
    return PixelsToTwips(fontMetrics().horizontalAdvance(text));
}

// The current cell.

int DataGrid::CurrentRow() const {
    return DataSource() ? DataSource()->CurrentRow() : -1;
}

bool DataGrid::SetCurrentRow(int row) {
    if (!DataSource() || row < 0 || row >= model_->rowCount())
        return false;
    if (row != CurrentRow() && (IsCommitting() || !UpdateRecord()))
        return false;
    if (!DataSource()->MoveTo(row))
        return false;
    setCurrentCell(row, currentColumn_);
    return true;
}

void DataGrid::SetCurrentColumn(int col) {
    if (col < 0 || col >= ColumnCount())
        return;
    currentColumn_ = col;
    if (CurrentRow() >= 0)
        setCurrentCell(CurrentRow(), col);
}

void DataGrid::setCurrentCell(int row, int col) {
    const QModelIndex index = model_->index(row, col);
    if (index.isValid() && index != currentIndex())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void DataGrid::onDataCurrentRowChanged(int row) {
    currentCellMoved_ = row >= 0 && currentIndex().row() != row;
    if (currentCellMoved_)
        setCurrentCell(row, std::min(currentColumn_, ColumnCount() - 1));
    placeCellButton();
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // What a commit of the cell being left asks to run after it (a reload, a move of the
    // current cell) runs once the move to the new cell is complete.
    ++holdingAfterCommit_;
    const auto release = qScopeGuard([this] {
        if (--holdingAfterCommit_ == 0)
            afterCommit();
    });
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

int DataGrid::FirstVisibleRow() const {
    const int row = rowAt(0);
    return row < 0 && model_->rowCount() > 0 ? 0 : row;
}

void DataGrid::SetFirstVisibleRow(int row) {
    verticalScrollBar()->setValue(row);
    placeCellButton();
}

// Record selectors.

QList<int> DataGrid::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::SelectRow(int row) {
    const QModelIndex index = model_->index(row, 0);
    if (index.isValid())
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DataGrid::ClearSelectedRows() {
    selectionModel()->clearSelection();
}

void DataGrid::onSelectionChanged() {
    const QList<int> rows = SelectedRows();
    // Compared element by element: QList's own comparison hands a null pointer to memcmp
    // when both lists are empty.
    if (std::equal(rows.begin(), rows.end(), lastSelectedRows_.begin(), lastSelectedRows_.end()))
        return;
    lastSelectedRows_ = rows;
    if (Events().SelChange)
        Events().SelChange();
}

QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    // Only the record selectors select (whole rows); a click or a key in the cells just
    // moves the current cell and drops the selected rows.
    if (event)
        return QItemSelectionModel::Clear;
    return QTableView::selectionCommand(index, event);
}

// Editing.

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A character typed into a locked cell of a grid that takes entries is not dropped
    // without a sign.
    if (trigger == AnyKeyPressed && event && index.isValid() && model_->AllowUpdate() &&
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
    ++holdingAfterCommit_;
    const auto release = qScopeGuard([this] {
        if (--holdingAfterCommit_ == 0)
            afterCommit();
    });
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

// The cell button sits at the right edge of the current cell of a column that has one.

void DataGrid::placeCellButton() {
    const QModelIndex index = currentIndex();
    const bool wanted = index.isValid() && index.column() < model_->ShownColumnCount() &&
                        model_->ShownColumn(index.column()).button;
    const QRect cell = wanted ? visualRect(index) : QRect();
    if (!wanted || !cell.intersects(viewport()->rect())) {
        cellButton_->hide();
        return;
    }
    const int width = std::min(cell.height(), cell.width());
    cellButton_->setGeometry(cell.right() - width + 1, cell.top(), width, cell.height());
    cellButton_->show();
    cellButton_->raise();
}

void DataGrid::updateGeometries() {
    QTableView::updateGeometries();
    placeCellButton();
}

void DataGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    placeCellButton();
}
