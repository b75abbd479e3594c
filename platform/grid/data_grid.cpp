#include "platform/grid/data_grid.h"

#include "platform/grid/data_control.h"
#include "platform/grid/grid_delegate.h"
#include "platform/grid/grid_geometry.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <algorithm>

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
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::editorAboutToReset);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        editorReset();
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
    // An editor still open is deleted with the grid's children, once this grid is gone: its
    // last focus event must not reach the delegate, which would run the edit cycle of a
    // grid no longer there.
    for (QWidget* child : findChildren<QWidget*>())
        child->removeEventFilter(itemDelegate());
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

// The RowColChange handlers after a reload or rebind that left the view's current cell where
// the record is: the window's rules read the rows again.
void DataGrid::runRowColChangeInPlace() {
    if (currentCellMoved_ || CurrentRow() < 0 || !currentIndex().isValid() || edit_.restoring > 0)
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
    if (!button || col < 0 || col >= ColumnCount())
        return;
    // Room beside the button for a few typed characters, and for the column's widest word up
    // to a county's name; a longer word breaks within its row.
    const int margin = GridDelegate::TextMargin(this);
    const auto charactersWide = [&](int count) {
        return PixelsToTwips(count * fontMetrics().averageCharWidth() + 2 * margin);
    };
    constexpr int kLongestWordBesideButton = 24;
    const int widest = charactersWide(kLongestWordBesideButton);
    const int needed = PixelsToTwips(cellButtonSide()) +
                       std::clamp(LongestWordWidth(col, widest), charactersWide(3), widest);
    if (ColumnWidth(col) < needed)
        SetColumnWidth(col, needed);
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
    } else if (event->type() == QEvent::StyleChange) {
        // A style sheet may change a cell's margins under the same style object.
        forgetWrappedTextHeights();
        scheduleRowFit();
    }
}

void DataGrid::SetRecordSelectors(bool show) {
    verticalHeader()->setVisible(show);
}

void DataGrid::SetForeColor(const QColor& color) {
    foreColor_ = color;
    viewport()->update();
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
    if (row != CurrentRow() && (route({EditInput::MoveRow}) == EditAction::Stay || !UpdateRecord()))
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

// The cell button sits at the right edge of the current cell of a column that has one,
// a square as wide as a row of one text line however high the row has grown, so that the
// value beside it stays readable.

int DataGrid::cellButtonSide() const {
    constexpr int kOneLineRowTwips = 255;
    return std::max(TwipsToPixels(kOneLineRowTwips), fontMetrics().height() + 2);
}

int DataGrid::CellButtonRoom(const QModelIndex& index) const {
    if (cellButton_->isHidden() || index != currentIndex())
        return 0;
    return cellButton_->width();
}

void DataGrid::placeCellButton() {
    const QModelIndex index = currentIndex();
    const bool wanted = index.isValid() && index.column() < model_->ShownColumnCount() &&
                        model_->ShownColumn(index.column()).button;
    const QRect cell = wanted ? visualRect(index) : QRect();
    if (!wanted || !cell.intersects(viewport()->rect())) {
        if (!cellButton_->isHidden()) {
            cellButton_->hide();
            updateEditorGeometries();
            viewport()->update();
        }
        return;
    }
    const int side = std::min({cellButtonSide(), cell.width(), cell.height()});
    const QRect button(cell.right() - side + 1, cell.top() + (cell.height() - side) / 2, side,
                       side);
    if (!cellButton_->isHidden() && cellButton_->geometry() == button)
        return;
    cellButton_->setGeometry(button);
    cellButton_->show();
    cellButton_->raise();
    // The editor and the cell's text give the button its room.
    updateEditorGeometries();
    viewport()->update();
}

void DataGrid::updateGeometries() {
    QTableView::updateGeometries();
    placeCellButton();
}

void DataGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    placeCellButton();
}
