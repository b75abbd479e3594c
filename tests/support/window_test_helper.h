#pragma once
// Window tests with real events on a real display (the xcb platform under Xvfb).
//
// A test binary added with corvale_add_xcb_test (tests/CMakeLists.txt, ctest label "xcb")
// links xcb_test_main.cpp, which starts an Xvfb server of its own for each test (or uses
// the display named by CORVALE_TEST_DISPLAY) and runs on the xcb platform. The test
// installs the program's real message box handler (SetMessageBoxHandler(ShowQtMessageBox)),
// so a cell check or a row save opens a real QMessageBox and the X server deactivates the
// grid's window under it, as a user sees. By hand: build/bin/<test> [--gtest_filter=...].
//
// A window's entry test is a table of CellEntry rows run by RunCellEntries: each row clicks
// the cell on the grid's viewport, types the text into the real editor with key events,
// presses the key that ends the entry, answers each box expected by clicking the named
// button in the active modal widget, and checks the value the table's reader then finds:
//
//     const GridUnderTest target{edit->grd, rowOfLine, storedInA};
//     RunCellEntries(target, {
//         // row, column, typed, key, boxes (empty: none), stored value
//         {"25", kOther, "2500.50", Qt::Key_Down, {{"being rounded", "OK"}}, "2501"},
//         {"23", kSalaries, "abc", Qt::Key_Return, {{"being discarded", "OK"}}, ""},
//         // refused: the user stays in the cell, and what is typed next goes there
//         {"23", kOther, "abc", Qt::Key_Tab, {{"being discarded"}}, "", {"23", kOther}, "7", "7"},
//     });
//
// tests/worksheets/a/w_a_xcb_tests.cpp is the model for a worksheet's window: its fixture
// opens the edit window shown and active (OpenActiveWorksheetWindow, worksheet_window_open.h),
// and its GridUnderTest finds rows by line number and reads the stored value from the report
// file.
//
// Other actions (a button that opens a box, a close, a menu command) take a BoxAnswerer:
//
//     BoxAnswerer boxes({{"Save changes", "Yes"}});
//     QTest::mouseClick(edit->cmdClose, Qt::LeftButton);
//     boxes.finish();
//
// Every wait is bounded (kBoxTimeoutMs): an expected box that never opens fails the test
// with its text, and an unexpected box fails the test with its own text and is closed with
// its escape button, so a test never hangs on a box.

#include "tests/support/hang_bound.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DataGrid;
class QAbstractButton;
class QFont;
class QMenuBar;
class QWidget;

namespace wintest {

// How long a box may take to open, and a window to be shown and become active: only a box or
// window that never comes runs the wait to its end (a loaded machine makes it end later).
constexpr int kBoxTimeoutMs = testsupport::kHangBoundMs;
constexpr int kWindowTimeoutMs = testsupport::kHangBoundMs;

// One box expected: a part of its text (empty: any text) and the text of the button that
// answers it ("OK", "Yes", "No", "Cancel", ...; '&' marks are ignored).
// An optional box may open at its place or not (a window that another piece of work brings).
struct Box {
    QString textPart;
    QString button = QStringLiteral("OK");
    bool optional = false;
};

// Answers the real modal boxes that open while it lives, in order, by clicking the named
// button of the active modal widget once that widget is the active window (so that the
// window under it sees its deactivation first, as with a user). It polls from the event
// loop, so it answers boxes opened inside a key or mouse handler too. When a box has gone
// and no window is active, it activates the window the box belonged to, as a window
// manager does (Xvfb has none): late, as on a desktop, once the code that opened the box
// has run on, and while the window's focus widget is hidden when that moment comes.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QList<Box> expected, int timeoutMs = kBoxTimeoutMs);
    ~BoxAnswerer(); // finishes, when finish() was not called
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    // Waits (bounded) for the expected boxes not yet answered, then fails the current test
    // for each one that never opened and each unexpected box, and lets the events that the
    // answers posted run (a save that waited for a commit's end). True when all went as
    // expected. `what` names the step in the failure messages.
    bool finish(const QString& what = QString());
    // The texts (title, a line break, then the text) of every box answered so far.
    const QStringList& seenTexts() const;

    struct State; // shared with the pending polls, which may outlive the answerer

private:
    std::shared_ptr<State> state_;
    int timeoutMs_;
    bool finished_ = false;
};

// Waits until `condition` holds, processing events, for at most timeoutMs. True when it held.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = kBoxTimeoutMs);

// Shows a top-level window, waits for it to be exposed and makes it the active window.
// False (with a test failure) when it did not become active in time.
bool ShowAndActivate(QWidget* window);

// Clicks a grid cell on the viewport (scrolled into view first) with the left button.
// False (with a test failure) when the cell did not become current.
bool ClickCell(DataGrid* grid, int row, int col);

// Chooses a menu item with the mouse, as a user does: clicks the menu bar's menu, each
// submenu on the way, then the item, all given by their captions without the '&' marks
// ({"Report File", "Build an ECR file ...", "Sign Manually"}). The item's command runs
// inside the last click. False (with a test failure) when a caption is missing or disabled
// or a menu did not open.
bool ClickMenuPath(QMenuBar* bar, const QStringList& captions);
// The same choice made with the keyboard through the X server (x_input.h), as a user makes it
// in one go: Alt and the menu's underlined letter, then Down to each item and Return. The
// main window must have the keyboard. Returns once the program has handled the keys.
bool ChooseMenuPathWithKeys(QMenuBar* bar, const QStringList& captions);

// Types text with key events into the focus widget (the grid's editor once the first key
// opened it), and presses one key there.
void TypeText(const QString& text);
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Whether the current cell's value (the editor's text while it is edited) shows whole beside
// the cell's button, as the user sees it: the button within the cell and clear of the editor,
// and the text as painted (painted_text.h) whole, uncut and clear of the button. True where no
// button shows; otherwise each fault fails the current test, named by `what`. RunCellEntries
// checks it for every typed entry.
bool ExpectValueBesideCellButton(DataGrid* grid, const QString& what);

// A grid cell by its row's key and its column; a column below 0: no cell.
struct CellAt {
    QString row;
    int column = -1;
};

// One row of a window's entry table. The last four are optional: a button clicked after the
// key (its boxes follow the entry's in `boxes`), and checks of where the user is then left:
// the current cell, and text typed on with no click (into whatever has the keyboard focus
// once the grid's window is active) and ended with Return, which must land in the current
// cell, so that the cell's value reads `landed`.
struct CellEntry {
    QString row;   // the row's key, found by GridUnderTest::rowOf (a line number, say)
    int column;    // the grid column
    QString typed; // typed into the cell (replacing its text)
    Qt::Key
        key; // the key that ends the entry (Key_Down, Key_Return, Key_Tab...); Key_unknown: none
    QList<Box> boxes;     // the boxes expected, in order, each with its answer; empty: none
    QString stored;       // the value GridUnderTest::storedValue then reads
    CellAt then = {};     // the current cell after the key and its boxes; no cell: not checked
    QString typedOn = {}; // typed next, with no click, then Return; empty: nothing
    QString landed = {};  // the current cell's value in the grid after typedOn
    QAbstractButton* click = nullptr; // clicked with the mouse after the key; none: nothing
};

struct GridUnderTest {
    DataGrid* grid;
    // The grid row of a row key; -1 when absent.
    std::function<int(const QString& rowKey)> rowOf;
    // The value stored for an entry (read from the report file, or the grid's buffer), as text.
    std::function<QString(const CellEntry& entry)> storedValue;
};

// Runs every entry of the table in order on the grid (its window shown and active); each
// failure names the entry.
void RunCellEntries(const GridUnderTest& target, const QList<CellEntry>& table);

} // namespace wintest
