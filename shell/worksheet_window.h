#pragma once
// WorksheetWindow: the one base of every worksheet view and edit window. It owns the
// controls every such window has (the data control `dat`, the grid `grd`, the button bar
// `picButtons` with the buttons of its mode), the load, setup and reload steps, the layout
// on resize, the buttons' actions, the grid events that are alike everywhere and the save
// of a pending row before the window closes.
//
// A worksheet window adds only its own data and rules: its heading table, its query, its
// column widths, locks and heading height (FormatColumns), and, for an edit window, its
// cell checks and line rules through the hooks below. frmViewA and frmEditA show how.
//
// Add and Delete share one frame: BeginLineChange writes the pending row and remembers
// the current and top lines; the window renumbers its table (shell/line_bands.h) and
// inserts or deletes; EndLineChange reloads every open worksheet window and puts the grid
// back on the top line and the changed line.

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/grid/grid_model.h"
#include "shell/window_layout.h"
#include "shell/worksheet_forms.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class DataControl;
class DataGrid;
class QPushButton;
class QToolButton;

// Sets a grid column's caption to its heading, word-wrapped to the column's width in the
// grid's header font, with the column number on the last line.
void SetGridColumnCaption(DataGrid* grid, int col, const QString& columnNumber,
                          const QString& headingText);

// The program's face at a size: MS Sans Serif, or the nearest sans-serif face.
QFont MsSansSerifFont(double pointSize, bool bold = false);
// The face of the worksheet grids: 8-point MsSansSerifFont.
QFont WorksheetGridFont();
// Adds the data control `dat` and the grid `grd` bound to it to a window, with what every
// grid that shows a report table shares: record selectors, blue text, the grids' font, and
// rows dragged lower than 230 twips snapping back.
void AddWorksheetGrid(QWidget* window, DataControl*& dat, DataGrid*& grd);

class WorksheetWindow : public QWidget, public WorksheetForm {
    Q_OBJECT
public:
    enum class Mode { View, Edit };
    // One column's heading: its number on the form ("1", "8.01"; blank for the line-number
    // and description columns) and its text, word-wrapped by SetGridColumnCaption.
    struct HeadingEntry {
        QString HeadingNumber;
        QString HeadingText;
    };

    WorksheetWindow(Mode mode, const QString& windowName, const QString& itemCode);
    ~WorksheetWindow() override;

    // The load step: fills the heading table, then runs FormSetup.
    void Form_Load();
    // Caption "View Worksheet <code>" or "Edit Worksheet <code>", the neighbour buttons and
    // the grid (view windows load the grid first, edit windows last).
    void FormSetup() override;
    // Saves a pending row, reads the query again and formats the grid; the first row
    // becomes current. The grid changes only where its rows or layout differ.
    void SetGrd() override;
    // As SetGrd, keeping the current record and the first visible row.
    void ReloadRows() override;
    // The layout's least width, or the window's setup width where that is larger.
    double LeastOpeningWidth() const override;

    Mode FormMode() const { return mode_; }
    const QString& ItemCode() const { return itemCode_; }

    DataControl* dat;
    DataGrid* grd;
    QWidget* picButtons;
    QToolButton* cmdPrevious;
    QToolButton* cmdNext;
    QPushButton* cmdRecalculate;
    QPushButton* cmdClose;
    // View windows only.
    QPushButton* cmdOpenEdit = nullptr;
    QPushButton* cmdPrint = nullptr;
    // Edit windows only.
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOpenView = nullptr;

    QList<HeadingEntry> ColumnHeadings;

    void cmdOpenEdit_Click();
    void cmdOpenView_Click();
    void cmdRecalculate_Click();
    void cmdPrint_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();

protected:
    struct RecordSource {
        QString sql;
        SqlParams params;
    };
    // What each window gives.
    virtual QList<HeadingEntry> InitialHeadings() const = 0;
    virtual RecordSource Query() const = 0;
    // After the grid was bound again, one column per field: the window's removals,
    // widths, locks, alignment and heading height. View windows then lock every column.
    virtual void FormatColumns() = 0;
    // After the headings were set: an edit window's current cell and its rules.
    virtual void AfterSetGrd() {}
    // The Print button of a view window: the worksheet's print routine, own print file.
    virtual void PrintWorksheet() {}
    // Add and Delete of an edit window; without them the buttons stay disabled.
    virtual void AddLine() {}
    virtual void DeleteLine() {}

    // Grid events of edit windows. Starting a cell edit turns the build menu off.
    virtual void BeforeColEdit(int col, bool& cancel);
    virtual void BeforeColUpdate(BeforeColUpdateArgs& args) { (void)args; }
    virtual void AfterColUpdate(int col) { (void)col; }
    // The set of rows selected with the record selectors changed.
    virtual void SelChange() {}
    // The cell button of a column was clicked (view and edit windows).
    virtual void ButtonClick(int col) { (void)col; }
    // The text of the cell being typed changed.
    virtual void Change(int col) { (void)col; }
    // A row was written: the worksheet's view window, when open, shows it.
    virtual void AfterRowSaved();
    // Asked before an edit window closes, once its pending row is written; false keeps the
    // window open (the window tells the user why).
    virtual bool QueryClose() { return true; }
    // The current cell moved (view and edit windows).
    virtual void RowColChange() {}

    // The state Add and Delete take at the end of FormSetup, after the grid was loaded;
    // without it they keep the state the grid's rules gave them.
    void SetFirstLineButtons(bool addEnabled, bool deleteEnabled) {
        firstLineButtons_ = {addEnabled, deleteEnabled};
    }
    // A view window whose ReCalculate neither disables the window nor gives it the focus.
    void SetRecalculateInPlace(bool inPlace) { recalculateInPlace_ = inPlace; }
    // An edit window whose saved rows reload the view window through the framework, which
    // also turns the build menu off (a row a pick list wrote started no cell edit).
    void SetRowSavedRefreshesThroughFramework(bool on) { rowSavedThroughFramework_ = on; }
    // Closes the window without QueryClose; a pending row is written when it can be.
    void ForceClose();

    // The frame of Add and Delete. Column 0 of every edit grid is the line number.
    struct LineChange {
        std::optional<Currency> line;    // the current row's; none when the grid shows no rows
        std::optional<Currency> topLine; // the first visible row's
    };
    // How a line is found among the grid's rows after the change.
    enum class FindLine { Equal, LastAtOrBefore };
    // Writes the pending row and remembers the lines; nothing when the row is refused
    // (the change must not go on).
    std::optional<LineChange> BeginLineChange();
    // After the tables changed: every open worksheet window reloads, the top line becomes
    // the first visible row again (when above 0), and the line `current` becomes the
    // current row (none: the row stays as the reload left it), in the column.
    void EndLineChange(const LineChange& change, FindLine topFind,
                       const std::optional<Currency>& current, FindLine currentFind, int column);
    // The current row's line number; none when the grid shows no rows.
    std::optional<Currency> CurrentLine() const;
    // The row of the line (or of the last line at or before it); -1 when none.
    int RowOfLine(const Currency& line, FindLine find) const;

    // Departures of some windows: a width an edit window is widened to when it is set up,
    // and keeping the window's top on the screen when it is activated.
    void SetSetupMinimumWidth(int twips) { setupMinimumWidth_ = twips; }
    void SetKeepTopOnScreen(bool keep) { keepTopOnScreen_ = keep; }

    // The numeric cell check of the edit windows' amount cells: a blank entry becomes 0, an
    // entry with more decimals than places is rounded after an "Entry Warning" box, one that
    // is not a number is refused after an "Entry Error" box (args.cancel). False when refused.
    static bool CheckNumericCell(BeforeColUpdateArgs& args, int places);
    // After the window's own check: an entry its cell's filed field cannot carry
    // (shell/form_fields.h) is refused after an "Entry Error" box naming the field's limit.
    void RefuseEntryBeyondItsField(BeforeColUpdateArgs& args);

    // Trims the heading entry of a column, stores it back and sets the column's caption.
    void ApplyColumnHeading(int col);
    // Sets the widths of the first columns, in twips.
    void SetColumnWidths(const QList<int>& twips);

    // Runs a button's action as a command (shell/command_runner.h) with the window disabled
    // (and the hourglass, when asked); a failure is shown in a message box.
    void RunAction(const std::function<void()>& action, bool hourglass = true);
    // The same inside the command that runs.
    void RunActionOfCommand(const std::function<void()>& action, bool hourglass = true);

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool HasViewWindow() const;
    void OpenViewWindow();
    void RunLineChange(const std::function<void()>& change);
    void LoadGrid(bool keepPlace);
    void BuildControls();
    void ConnectGridEvents();
    void SetUpKeyboardOrder();
    void SetUpNeighbourButton(QToolButton* button, bool previous);
    void LayOut();
    void WrapTextColumns();

    Mode mode_;
    QString itemCode_;
    int setupMinimumWidth_ = 0;
    bool keepTopOnScreen_ = false;
    bool recalculateInPlace_ = false;
    bool rowSavedThroughFramework_ = false;
    bool forceClose_ = false;
    bool keepPlace_ = false; // SetGrd runs for ReloadRows
    struct LineButtons {
        bool add;
        bool del;
    };
    std::optional<LineButtons> firstLineButtons_;
};

// A window's present sizes in twips, with its button bar's height, as its layout takes them.
FormSizes MeasureFormSizes(const QWidget* window, const QWidget* buttonBar);

// Gives a window the outer width and height in twips that are set, keeping the others: the
// snap back to a window's minimum size.
void SetOuterSize(QWidget* window, std::optional<int> widthTwips, std::optional<int> heightTwips);

// Centres a window's outer frame on the usable area of its screen (never left of or above it).
void CentreOnScreen(QWidget* window);
// The same for a window about to be shown that expects the frame `frame`, by placing its
// inside within that frame. Placed by its frame instead, a window shown before would have its
// inside put where its frame belongs, off by the frame's border and title bar.
void CentreInsideFrameOnScreen(QWidget* window, const QMargins& frame);
// A window in its normal state whose top edge lies above the screen's is moved down to 0, so
// that its title bar shows again; run at each activation.
void KeepTopOnScreen(QWidget* window);

// Trims a column's heading entry, stores it back and sets the column's caption from it.
void ApplyHeadingEntry(DataGrid* grid, int col, WorksheetWindow::HeadingEntry& entry);

// Makes a worksheet window and runs its load step; the window is deleted when that fails.
// The arguments go to the window's constructor (an S-1 Part II window takes its code).
template <typename Window, typename... Args> QWidget* LoadWorksheetWindow(Args&&... args) {
    auto* window = new Window(std::forward<Args>(args)...);
    try {
        window->Form_Load();
    } catch (...) {
        delete window;
        throw;
    }
    return window;
}
