#include "shell/worksheet_window.h"

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_geometry.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "shell/screen_fit.h"
#include "shell/window_layout.h"
#include "shell/worksheet_refresh.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace {

// Design sizes of the bar's buttons, in twips.
constexpr int kEdgeButtonWidth = 495;
constexpr int kButtonTop = 30;
constexpr int kButtonHeight = 315;
const QColor kGridTextColor(0, 0, 255);

QString ModeWord(WorksheetWindow::Mode mode) {
    return mode == WorksheetWindow::Mode::Edit ? QStringLiteral("Edit") : QStringLiteral("View");
}

// Grid events and button actions come from the event loop, which must not see an
// exception: a failure reaches the user in a box instead.
void ShowFailure(const std::exception& error) {
    MsgBox(QString::fromUtf8(error.what()), vb::OKOnly | vb::Critical);
}

template <typename Action> void Guarded(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        ShowFailure(error);
    }
}

QPushButton* AddButton(QWidget* bar, const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, bar);
    button->setObjectName(name);
    return button;
}

QToolButton* AddEdgeButton(QWidget* bar, Qt::ArrowType arrow, const QString& name) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setGeometry(0, TwipsToPixels(kButtonTop), TwipsToPixels(kEdgeButtonWidth),
                        TwipsToPixels(kButtonHeight));
    return button;
}

double HeaderTextWidthTwips(const DataGrid* grid, const QString& text) {
    return PixelsToTwips(grid->horizontalHeader()->fontMetrics().horizontalAdvance(text));
}

} // namespace

QFont MsSansSerifFont(double pointSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// The column widths and the wrapping of the headings assume this face.
QFont WorksheetGridFont() {
    return MsSansSerifFont(8);
}

void AddWorksheetGrid(QWidget* window, DataControl*& dat, DataGrid*& grd) {
    dat = new DataControl(window);
    dat->setObjectName(QStringLiteral("dat"));
    grd = new DataGrid(window);
    grd->setObjectName(QStringLiteral("grd"));
    grd->SetDataSource(dat);
    grd->SetRecordSelectors(true);
    grd->SetForeColor(kGridTextColor);
    grd->setFont(WorksheetGridFont());
    grd->Events().RowResize = [grid = grd](bool&) {
        if (grid->RowHeight() < kMinGridRowHeight)
            grid->SetRowHeight(kMinGridRowHeight);
    };
}

FormSizes MeasureFormSizes(const QWidget* window, const QWidget* buttonBar) {
    FormSizes sizes;
    sizes.minimized = window->isMinimized();
    // A window not yet framed gets the frame the manager gives the others.
    const QSize outer = window->size().grownBy(KnownFrameMargins(window));
    sizes.outerWidth = PixelsToTwips(outer.width());
    sizes.outerHeight = PixelsToTwips(outer.height());
    sizes.innerWidth = PixelsToTwips(window->width());
    sizes.innerHeight = PixelsToTwips(window->height());
    sizes.barHeight = PixelsToTwips(buttonBar->height());
    return sizes;
}

void SetOuterSize(QWidget* window, std::optional<int> widthTwips, std::optional<int> heightTwips) {
    const QRect outer = window->frameGeometry();
    const QSize frame = outer.size() - window->size();
    const int width = widthTwips ? TwipsToPixels(*widthTwips) : outer.width();
    const int height = heightTwips ? TwipsToPixels(*heightTwips) : outer.height();
    window->resize(width - frame.width(), height - frame.height());
}

namespace {
// Where an outer frame of that size stands centred on the window's screen; none without one.
std::optional<QPoint> CentredFramePosition(const QWidget* window, const QSize& outer) {
    const QScreen* screen = window->screen();
    if (!screen)
        return std::nullopt;
    const QRect usable = screen->availableGeometry();
    return QPoint(usable.x() + std::max(0, (usable.width() - outer.width()) / 2),
                  usable.y() + std::max(0, (usable.height() - outer.height()) / 2));
}
} // namespace

void CentreOnScreen(QWidget* window) {
    if (const auto frame = CentredFramePosition(window, window->frameGeometry().size()))
        window->move(*frame);
}

void CentreInsideFrameOnScreen(QWidget* window, const QMargins& frame) {
    if (const auto outer = CentredFramePosition(window, window->size().grownBy(frame)))
        window->setGeometry(QRect(*outer + QPoint(frame.left(), frame.top()), window->size()));
}

void KeepTopOnScreen(QWidget* window) {
    if (!(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) &&
        window->frameGeometry().top() < 0)
        window->move(window->frameGeometry().left(), 0);
}

void ApplyHeadingEntry(DataGrid* grid, int col, WorksheetWindow::HeadingEntry& entry) {
    entry.HeadingNumber = entry.HeadingNumber.trimmed();
    entry.HeadingText = entry.HeadingText.trimmed();
    SetGridColumnCaption(grid, col, entry.HeadingNumber, entry.HeadingText);
}

void SetGridColumnCaption(DataGrid* grid, int col, const QString& columnNumber,
                          const QString& headingText) {
    const GridColumn& column = grid->Column(col);
    HeadingCell heading;
    heading.text = headingText;
    heading.number = columnNumber;
    heading.columnWidth = column.widthTwips;
    heading.rightAligned = column.alignment == ColumnAlignment::Right;
    heading.headLines = grid->HeadLines();
    grid->SetColumnCaption(col, BuildColumnCaption(heading, [grid](const QString& text) {
                               return HeaderTextWidthTwips(grid, text);
                           }));
}

WorksheetWindow::WorksheetWindow(Mode mode, const QString& windowName, const QString& itemCode)
    : mode_(mode), itemCode_(itemCode) {
    setObjectName(windowName);
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    ConnectGridEvents();
}

// Hiding the window on its way out deactivates it, and the grid would then write a pending
// row through this window's handlers, which are already gone.
WorksheetWindow::~WorksheetWindow() {
    grd->SetAutoSave(false);
    grd->Events() = GridEvents{};
}

void WorksheetWindow::BuildControls() {
    AddWorksheetGrid(this, dat, grd);
    grd->SetAllowUpdate(mode_ == Mode::Edit);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->setFixedHeight(TwipsToPixels(kButtonBarHeight));
    cmdPrevious = AddEdgeButton(picButtons, Qt::LeftArrow, QStringLiteral("cmdPrevious"));
    cmdNext = AddEdgeButton(picButtons, Qt::RightArrow, QStringLiteral("cmdNext"));
    if (mode_ == Mode::Edit) {
        cmdAdd = AddButton(picButtons, QStringLiteral("&Add"), QStringLiteral("cmdAdd"));
        cmdDelete = AddButton(picButtons, QStringLiteral("&Delete"), QStringLiteral("cmdDelete"));
        cmdOpenView =
            AddButton(picButtons, QStringLiteral("&Open View"), QStringLiteral("cmdOpenView"));
        cmdRecalculate =
            AddButton(picButtons, QStringLiteral("&Recalculate"), QStringLiteral("cmdRecalculate"));
        // Rows come and go only through Add and Delete, where the window's line rules allow.
        cmdAdd->setEnabled(false);
        cmdDelete->setEnabled(false);
        connect(cmdAdd, &QPushButton::clicked, this, &WorksheetWindow::cmdAdd_Click);
        connect(cmdDelete, &QPushButton::clicked, this, &WorksheetWindow::cmdDelete_Click);
        connect(cmdOpenView, &QPushButton::clicked, this, &WorksheetWindow::cmdOpenView_Click);
    } else {
        cmdRecalculate =
            AddButton(picButtons, QStringLiteral("&ReCalculate"), QStringLiteral("cmdRecalculate"));
        cmdPrint = AddButton(picButtons, QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
        cmdOpenEdit =
            AddButton(picButtons, QStringLiteral("&Open Edit"), QStringLiteral("cmdOpenEdit"));
        connect(cmdPrint, &QPushButton::clicked, this, &WorksheetWindow::cmdPrint_Click);
        connect(cmdOpenEdit, &QPushButton::clicked, this, &WorksheetWindow::cmdOpenEdit_Click);
    }
    cmdClose = AddButton(picButtons, QStringLiteral("&Close"), QStringLiteral("cmdClose"));
    connect(cmdRecalculate, &QPushButton::clicked, this, &WorksheetWindow::cmdRecalculate_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { RunAsCommand([this] { close(); }); });
    connect(cmdNext, &QToolButton::clicked, this, &WorksheetWindow::cmdNext_Click);
    connect(cmdPrevious, &QToolButton::clicked, this, &WorksheetWindow::cmdPrevious_Click);
    SetUpKeyboardOrder();
}

// The picture buttons have no caption to carry an Alt letter: they take the keys that move
// between sheets in a spreadsheet, and Tab reaches every button from the grid in the order
// they stand, left to right.
void WorksheetWindow::SetUpKeyboardOrder() {
    cmdPrevious->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    cmdNext->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    QList<QWidget*> order{grd, cmdPrevious};
    if (mode_ == Mode::Edit)
        order << cmdAdd << cmdDelete << cmdOpenView << cmdRecalculate;
    else
        order << cmdRecalculate << cmdPrint << cmdOpenEdit;
    order << cmdClose << cmdNext;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void WorksheetWindow::ConnectGridEvents() {
    GridEvents& events = grd->Events();
    events.ColResize = [this](int col, bool&) { Guarded([&] { ApplyColumnHeading(col); }); };
    events.RowColChange = [this](int, int) { Guarded([&] { RowColChange(); }); };
    // A view window's pick lists show what an entry may be, and change nothing; an edit
    // window's write the choice and may reload every window: each is a command.
    events.ButtonClick = [this](int col) {
        RunAsCommand([&] { Guarded([&] { ButtonClick(col); }); });
    };
    if (mode_ != Mode::Edit)
        return;
    events.Change = [this](int col) { Guarded([&] { Change(col); }); };
    events.BeforeColEdit = [this](int col, bool& cancel) {
        Guarded([&] { BeforeColEdit(col, cancel); });
    };
    events.BeforeColUpdate = [this](BeforeColUpdateArgs& args) {
        try {
            BeforeColUpdate(args);
            RefuseEntryBeyondItsField(args);
        } catch (const std::exception& error) {
            args.cancel = true;
            ShowFailure(error);
        }
    };
    events.AfterColUpdate = [this](int col) { Guarded([&] { AfterColUpdate(col); }); };
    events.AfterUpdate = [this] { Guarded([&] { AfterRowSaved(); }); };
    events.SelChange = [this] { Guarded([&] { SelChange(); }); };
}

void WorksheetWindow::Form_Load() {
    ColumnHeadings = InitialHeadings();
    FormSetup();
}

void WorksheetWindow::FormSetup() {
    if (setupMinimumWidth_ > 0 && !isMinimized() &&
        PixelsToTwips(frameGeometry().width()) < setupMinimumWidth_)
        resize(TwipsToPixels(setupMinimumWidth_), height());
    setWindowTitle(ModeWord(mode_) + QStringLiteral(" Worksheet ") + itemCode_);
    if (mode_ == Mode::View) {
        SetGrd();
        SetUpNeighbourButton(cmdPrevious, true);
        SetUpNeighbourButton(cmdNext, false);
    } else {
        SetUpNeighbourButton(cmdNext, false);
        SetUpNeighbourButton(cmdPrevious, true);
        SetGrd();
        if (firstLineButtons_) {
            cmdAdd->setEnabled(firstLineButtons_->add);
            cmdDelete->setEnabled(firstLineButtons_->del);
        }
        // A worksheet whose view window is not built yet has nothing to open.
        cmdOpenView->setEnabled(HasViewWindow());
    }
}

bool WorksheetWindow::HasViewWindow() const {
    return IsWorksheetFormRegistered(QStringLiteral("view"), itemCode_);
}

// The tooltip names the neighbour ("Open A-1 For View"). A button once disabled stays so:
// a click looks the neighbour up again.
void WorksheetWindow::SetUpNeighbourButton(QToolButton* button, bool previous) {
    const QString code = GetAdjacentWorksheet(windowTitle(), previous, false);
    button->setToolTip(code);
    if (code.isEmpty()) {
        button->setEnabled(false);
        return;
    }
    button->setToolTip(QStringLiteral("Open ") + GetWorksheetTitle(code) + QStringLiteral(" For ") +
                       windowTitle().left(4));
}

void WorksheetWindow::SetGrd() {
    LoadGrid(keepPlace_);
}

double WorksheetWindow::LeastOpeningWidth() const {
    const FormKind kind = mode_ == Mode::Edit ? FormKind::Edit : FormKind::View;
    return std::max(MinimumFormWidth(kind, PixelsToTwips(cmdPrevious->width())),
                    setupMinimumWidth_);
}

// Through SetGrd, which a window may extend.
void WorksheetWindow::ReloadRows() {
    const QScopedValueRollback<bool> keepPlace(keepPlace_, true);
    SetGrd();
}

void WorksheetWindow::LoadGrid(bool keepPlace) {
    // A reload asked for by a handler of the grid's running commit waits for its end.
    if (grd->IsCommitting()) {
        grd->RunAfterCommit(QStringLiteral("SetGrd"), [this, keepPlace] { LoadGrid(keepPlace); });
        return;
    }
    // A cell being typed is accepted and the row written first; a row the database refuses
    // stays pending on its record through the reload.
    if (grd->IsEditing())
        grd->UpdateRecord();
    const int userColumn = grd->CurrentColumn();
    const RecordSource source = Query();
    dat->SetDatabase(gDB);
    dat->SetRecordSource(source.sql, source.params);
    dat->Refresh(keepPlace ? DataControl::RefreshPlace::KeepCurrent
                           : DataControl::RefreshPlace::FirstRow);
    {
        const DataGrid::ColumnLayoutScope layout(grd);
        grd->ReBind();
        FormatColumns();
        WrapTextColumns();
        if (mode_ == Mode::View)
            for (int col = 0; col < grd->ColumnCount(); ++col)
                grd->SetColumnLocked(col, true);
        for (int col = 0; col < grd->ColumnCount(); ++col)
            ApplyColumnHeading(col);
        // The window's rules (locks by line) end the layout: a lock the rebind dropped and
        // the rules give back is no change.
        AfterSetGrd();
    }
    // The window's rules start the user in its first entry column; a reload behind the
    // user's back leaves the user in the column where he was.
    if (keepPlace && userColumn < grd->ColumnCount() && grd->Column(userColumn).visible)
        grd->SetCurrentColumn(userColumn);
}

// Descriptions, names and addresses wrap, their rows growing to the text: no text is cut. A
// column is widened to its longest word (an e-mail address) as far as the screen leaves the
// window room; a word longer still breaks within its row.
void WorksheetWindow::WrapTextColumns() {
    const double room =
        gMaxFormWidth > 0 ? gMaxFormWidth : PixelsToTwips(AvailableArea(this).width());
    double spare = room - RequestedFormWidth(VisibleColumnWidths(grd), 1, room + 1);
    for (int col = 0; col < grd->ColumnCount(); ++col) {
        const GridColumn& column = grd->Column(col);
        if (!column.visible || column.field < 0)
            continue;
        const std::optional<FieldDef> field = dat->FieldDefinition(column.field);
        if (!field || (field->type != DaoType::Text && field->type != DaoType::Memo))
            continue;
        grd->SetColumnWordWrap(col, true);
        const int widest = grd->ColumnWidth(col) + static_cast<int>(std::max(0.0, spare));
        const double wider = grd->LongestWordWidth(col, widest) - grd->ColumnWidth(col);
        if (wider > 0) {
            grd->SetColumnWidth(col, grd->ColumnWidth(col) + static_cast<int>(wider));
            spare -= wider;
        }
    }
}

void WorksheetWindow::ApplyColumnHeading(int col) {
    if (col < 0 || col >= ColumnHeadings.size() || col >= grd->ColumnCount())
        return;
    ApplyHeadingEntry(grd, col, ColumnHeadings[col]);
}

void WorksheetWindow::SetColumnWidths(const QList<int>& twips) {
    for (int col = 0; col < twips.size() && col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, twips[col]);
}

bool WorksheetWindow::CheckNumericCell(BeforeColUpdateArgs& args, int places) {
    // The grid hands an emptied cell over as Null; the check takes it as typed, blank.
    FieldValue entry = args.newValue.isNull() ? FieldValue(QString()) : args.newValue;
    int16_t checkedPlaces = static_cast<int16_t>(places);
    const QString message = CheckNumericEntry(entry, checkedPlaces);
    if (!message.isEmpty() && checkedPlaces == -1) {
        MsgBox(message, vb::Critical | vb::OKOnly, QStringLiteral("Entry Error"));
        args.cancel = true;
        return false;
    }
    if (!message.isEmpty())
        MsgBox(message, vb::Information | vb::OKOnly, QStringLiteral("Entry Warning"));
    args.newValue = entry;
    return true;
}

void WorksheetWindow::RefuseEntryBeyondItsField(BeforeColUpdateArgs& args) {
    if (args.cancel || args.col < 0 || args.col >= grd->ColumnCount() || grd->CurrentRow() < 0)
        return;
    // The row's line as its table keeps it; a grid laid out otherwise has cells of no line.
    std::optional<Currency> line;
    for (int col = 0; col < grd->ColumnCount() && !line; ++col)
        if (grd->Column(col).dataField.compare(u"LineNum", Qt::CaseInsensitive) == 0 &&
            grd->ColumnValue(col).isNumber())
            line = grd->ColumnValue(col).toCurrency();
    if (!line)
        return;
    const QString field = FormFieldOf(itemCode_, *line, grd->Column(args.col).dataField);
    const std::optional<QString> problem = FormFieldProblem(args.newValue, field);
    if (!problem)
        return;
    MsgBox(QStringLiteral("You're attempting to enter invalid data ['%1'].  The cell you're "
                          "attempting to input or modify is filed in a field of the electronic "
                          "cost report that cannot hold it: %2.  Your entry or modification is "
                          "being discarded.")
               // Quoted as typed, not as the column's kind read it (1e16 for 17 nines).
               .arg(args.typed.isNull() ? args.newValue.toDisplayText() : args.typed, *problem),
           vb::Critical | vb::OKOnly, QStringLiteral("Entry Error"));
    args.cancel = true;
}

void WorksheetWindow::BeforeColEdit(int, bool&) {
    DisableBuildMenu();
}

void WorksheetWindow::AfterRowSaved() {
    if (rowSavedThroughFramework_) {
        RefreshWorksheetView(QStringLiteral("View"), itemCode_);
        return;
    }
    if (auto* view =
            dynamic_cast<WorksheetForm*>(FindWorksheetForm(QStringLiteral("View"), itemCode_)))
        view->SetGrd();
}

// Buttons.

void WorksheetWindow::RunAction(const std::function<void()>& action, bool hourglass) {
    RunAsCommand([&] { RunActionOfCommand(action, hourglass); });
}

void WorksheetWindow::RunActionOfCommand(const std::function<void()>& action, bool hourglass) {
    setEnabled(false);
    std::optional<HourglassCursor> busy;
    if (hourglass)
        busy.emplace();
    Guarded(action);
    busy.reset();
    setEnabled(true);
    // Disabling the window took the keyboard focus away: typing goes on in the grid.
    grd->setFocus();
}

void WorksheetWindow::cmdOpenEdit_Click() {
    RunAction([this] { OpenWorksheetForm(QStringLiteral("edit"), itemCode_); });
}

void WorksheetWindow::cmdOpenView_Click() {
    RunAction([this] { OpenViewWindow(); });
}

void WorksheetWindow::OpenViewWindow() {
    // A row that cannot be written does not stop the view from opening.
    bool cancel = false;
    SaveGridEdits(grd, dat, cancel);
    OpenWorksheetForm(QStringLiteral("view"), itemCode_);
}

void WorksheetWindow::cmdRecalculate_Click() {
    if (mode_ == Mode::View && recalculateInPlace_) {
        RunAsCommand([] {
            HourglassCursor busy;
            Guarded([] { CalcWholeReport(); });
        });
        return;
    }
    if (mode_ == Mode::View) {
        RunAction([] { CalcWholeReport(); });
        activateWindow();
        return;
    }
    RunAsCommand([this] {
        RunActionOfCommand([this] {
            bool cancel = false;
            SaveGridEdits(grd, dat, cancel);
            CalcWholeReport();
        });
        if (HasViewWindow())
            RunActionOfCommand([this] { OpenViewWindow(); });
    });
}

void WorksheetWindow::cmdPrint_Click() {
    RunAction([this] { PrintWorksheet(); });
}

void WorksheetWindow::cmdAdd_Click() {
    RunLineChange([this] { AddLine(); });
}

void WorksheetWindow::cmdDelete_Click() {
    RunLineChange([this] { DeleteLine(); });
}

// Inserting or deleting a line changes the report as a cell edit does: it may not be filed
// until it is calculated again. A refused start leaves the build menu as it was.
void WorksheetWindow::RunLineChange(const std::function<void()>& change) {
    const bool ran = RunAsCommand([&] {
        DisableBuildMenu();
        RunActionOfCommand(change, /*hourglass=*/false);
    });
    if (!ran)
        return;
    activateWindow();
    grd->setFocus();
}

// The frame of Add and Delete.

std::optional<Currency> WorksheetWindow::CurrentLine() const {
    const FieldValue line = grd->CurrentRow() < 0 ? FieldValue::null() : grd->ColumnValue(0);
    if (line.isNull())
        return std::nullopt;
    return line.toCurrency();
}

int WorksheetWindow::RowOfLine(const Currency& line, FindLine find) const {
    const int field = dat->FieldIndex(QStringLiteral("LineNum"));
    int found = -1;
    for (int row = 0; row < dat->RecordCount(); ++row) {
        const Currency rowLine = dat->StoredValue(row, field).toCurrency();
        if (rowLine == line)
            return row;
        if (find == FindLine::LastAtOrBefore && rowLine < line)
            found = row;
    }
    return found;
}

std::optional<WorksheetWindow::LineChange> WorksheetWindow::BeginLineChange() {
    bool cancel = false;
    SaveGridEdits(grd, dat, cancel);
    if (cancel)
        return std::nullopt;
    LineChange change;
    change.line = CurrentLine();
    const int top = grd->FirstVisibleRow();
    if (change.line && top >= 0)
        change.topLine =
            dat->StoredValue(top, dat->FieldIndex(QStringLiteral("LineNum"))).toCurrency();
    return change;
}

void WorksheetWindow::EndLineChange(const LineChange& change, FindLine topFind,
                                    const std::optional<Currency>& current, FindLine currentFind,
                                    int column) {
    RefreshWorksheetForms(QString());
    DoEvents();
    if (change.topLine && *change.topLine > Currency()) {
        const int row = RowOfLine(*change.topLine, topFind);
        if (row >= 0)
            grd->SetFirstVisibleRow(row);
    }
    DoEvents();
    if (current) {
        const int row = RowOfLine(*current, currentFind);
        if (row >= 0)
            grd->SetCurrentRow(row);
    }
    grd->SetCurrentColumn(column);
}

void WorksheetWindow::cmdNext_Click() {
    RunAsCommand([this] { Guarded([this] { GetAdjacentWorksheet(windowTitle(), false, true); }); });
}

void WorksheetWindow::cmdPrevious_Click() {
    RunAsCommand([this] { Guarded([this] { GetAdjacentWorksheet(windowTitle(), true, true); }); });
}

// Window events.

bool WorksheetWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && keepTopOnScreen_)
        KeepTopOnScreen(this);
    // The grid writes a pending row itself when the window loses the activation.
    return QWidget::event(event);
}

void WorksheetWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void WorksheetWindow::LayOut() {
    FormSizes sizes = MeasureFormSizes(this, picButtons);
    sizes.kind = mode_ == Mode::Edit ? FormKind::Edit : FormKind::View;
    sizes.previousWidth = PixelsToTwips(cmdPrevious->width());
    sizes.nextWidth = PixelsToTwips(cmdNext->width());
    const FormLayout layout = LayoutWorksheetForm(sizes);
    if (layout.skip)
        return;
    if (layout.snapWidth || layout.snapHeight) {
        SetOuterSize(this, layout.snapWidth, layout.snapHeight);
        return;
    }
    grd->setGeometry(0, 0, width(), TwipsToPixels(layout.gridHeight));
    picButtons->setGeometry(0, height() - picButtons->height(), width(), picButtons->height());
    QList<QPushButton*> middle;
    if (mode_ == Mode::Edit)
        middle = {cmdAdd, cmdDelete, cmdOpenView, cmdRecalculate, cmdClose};
    else
        middle = {cmdRecalculate, cmdPrint, cmdOpenEdit, cmdClose};
    for (qsizetype i = 0; i < middle.size() && i < layout.middleButtons.size(); ++i)
        middle[i]->setGeometry(
            TwipsToPixels(layout.middleButtons[i].left), TwipsToPixels(kButtonTop),
            TwipsToPixels(layout.middleButtons[i].width), TwipsToPixels(kButtonHeight));
    if (layout.previousLeft)
        cmdPrevious->move(TwipsToPixels(*layout.previousLeft), cmdPrevious->y());
    if (layout.nextLeft)
        cmdNext->move(TwipsToPixels(*layout.nextLeft), cmdNext->y());
}

void WorksheetWindow::ForceClose() {
    forceClose_ = true;
    close();
}

// The window manager's close reaches here as a command of its own (the input gate).
void WorksheetWindow::closeEvent(QCloseEvent* event) {
    // An edit window whose pending row cannot be written stays open.
    // A forced close writes what it can and asks nothing.
    bool cancel = false;
    if (mode_ == Mode::Edit)
        SaveGridEdits(grd, dat, cancel);
    if (!forceClose_ && (cancel || (mode_ == Mode::Edit && !QueryClose()))) {
        event->ignore();
        return;
    }
    // The rows go now: the report file may be closed before the window is deleted.
    dat->SetDatabase(nullptr);
    QWidget::closeEvent(event);
}
