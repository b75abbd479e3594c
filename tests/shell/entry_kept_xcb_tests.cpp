// No entry typed into a cell is lost without a word, whatever clicks and keys opened its
// editor, with real clicks and keys through the X server.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/globals.h"
#include "tests/shell/whole_report_windows_fixture.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/skip_group.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <functional>

using namespace wintest;

namespace {

// Notes that a double click came from the window system (the second press of one comes as
// the double click itself).
class DoubleClickCatcher : public QObject {
public:
    bool came = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        came = came || (event->spontaneous() && event->type() == QEvent::MouseButtonDblClick);
        return false;
    }
};

class EntryKept : public WholeReportWindows {
protected:
    void SetUp() override {
        WholeReportWindows::SetUp();
        if (!XInputAvailable())
            SKIP_GROUP("xdotool", "xdotool is not installed");
    }

    // The value stored in the report file.
    static QString Stored(const QString& table, const QString& field, const QString& line) {
        return NzText(
            gDB->QueryValue(QStringLiteral("SELECT %1 FROM %2 WHERE LineNum = ?").arg(field, table),
                            {*Currency::parse(line)}));
    }

    // The xdotool steps of a left click at the middle of a cell, with no pause after it.
    static QStringList ClickSteps(DataGrid* grid, int row, int col) {
        const QModelIndex index = grid->model()->index(row, col);
        grid->scrollTo(index);
        QCoreApplication::processEvents();
        const QPoint at = grid->viewport()->mapToGlobal(grid->visualRect(index).center());
        return {QStringLiteral("mousemove"), QString::number(at.x()),   QString::number(at.y()),
                QStringLiteral("click"),     QStringLiteral("--delay"), QStringLiteral("0"),
                QStringLiteral("1")};
    }

    // Gives a double click: its clicks, again when they did not come out as one, after `again`
    // has put back what they changed. A click can miss a window the window manager has only
    // just placed (see XClickCell), and a double click is a pair of clicks within the
    // double-click time as the X server stamps them.
    static bool GiveDoubleClick(DataGrid* grid, const std::function<bool()>& clicks,
                                const std::function<bool()>& again = {}) {
        DoubleClickCatcher catcher;
        grid->viewport()->installEventFilter(&catcher);
        constexpr int kAttempts = 3;
        for (int attempt = 0; attempt < kAttempts && !catcher.came; ++attempt) {
            if (attempt > 0) {
                std::fprintf(stderr, "the double click did not come out; given again\n");
                if (again && !again())
                    return false;
            }
            if (!clicks())
                return false;
        }
        if (!catcher.came)
            ADD_FAILURE() << "the double click did not come out";
        return catcher.came;
    }

    // The two clicks of a double click on a cell, with steps between them: the second is given
    // once the first has come out. A window manager that takes clicks to give the focus keeps
    // now and then the second of two clicks that reach it together (openbox), and holds a click
    // while keys given after it pass (the steps between would come first).
    static bool DoubleClickCell(DataGrid* grid, int row, int col, const QStringList& between) {
        return SendXClicks(ClickSteps(grid, row, col), 1) &&
               SendXClicks(between + ClickAgainSteps(), 1);
    }

    // The xdotool steps of a second click where the pointer stands, with no pause after it.
    static QStringList ClickAgainSteps() {
        return {QStringLiteral("click"), QStringLiteral("--delay"), QStringLiteral("0"),
                QStringLiteral("1")};
    }

    // The editor a double click opened stands on the line's cell with the row marker on its
    // row, and 555 typed into it and ended with the key is stored on that line.
    static void TypeIntoTheEditorOn(WorksheetWindow* edit, const QString& code, const QString& line,
                                    int col, const char* endKey, BoxAnswerer& boxes,
                                    const QString& what) {
        DataGrid* grid = edit->grd;
        const int target = RowOfLine(edit, line);
        ASSERT_TRUE(WaitUntil([&] { return grid->IsEditing(); })) << "no editor opened";
        const QLineEdit* editor = OpenEditor(grid);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(grid->indexAt(editor->geometry().center()).row(), target)
            << "the editor is not on the clicked line";
        EXPECT_EQ(grid->CurrentRow(), target) << "the row marker is not on the editor's row";
        // xdotool types the rest of its line: the key is a step of its own.
        ASSERT_TRUE(SendXSteps({QStringLiteral("type"), QStringLiteral("555")}));
        ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QLatin1String(endKey)}));
        ASSERT_TRUE(WaitForXQueue());
        // Taken into the row: Tab goes on to the next cell's editor, Return stays.
        const int field = grid->Column(col).field;
        EXPECT_TRUE(WaitUntil([&] { return NzText(edit->dat->Value(target, field)) == "555"; }))
            << "the entry was not taken; the cell holds "
            << NzText(edit->dat->Value(target, field)).toStdString();
        EXPECT_TRUE(boxes.finish(what));
        ASSERT_TRUE(grid->UpdateRecord());
        EXPECT_EQ(Stored(code, grid->Column(col).dataField, line).toStdString(), "555");
    }

    static const QLineEdit* OpenEditor(const DataGrid* grid) {
        for (const QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
};

struct DoubleClickRow {
    const char* name;
    const char* code;
    QString line;       // the line double-clicked
    int column;         // its grid column
    const char* endKey; // the key that ends the entry
};

// Click a cell, press Down, click the cell again within the double-click time: the editor
// opens on the clicked cell with the row marker on its row, and the entry is stored there.
TEST_F(EntryKept, ADoubleClickAfterAMoveEditsTheClickedCellAndStoresItsEntry) {
    // A's grid columns 2 and 3 are salaries and other; E-1's grid column 3 is the amount.
    const QList<DoubleClickRow> rows = {
        {"A line 23 salaries, Tab", "A", "23", 2, "Tab"},
        {"A line 23 other, Return", "A", "23", 3, "Return"},
        {"E-1 line 3.02, Tab", "E1", "3.02", 3, "Tab"},
        {"E-1 line 3.52, Return", "E1", "3.52", 3, "Return"},
    };
    for (const DoubleClickRow& row : rows) {
        SCOPED_TRACE(row.name);
        WorksheetWindow* edit = Open("edit", QLatin1String(row.code));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(XActivate(edit));
        DataGrid* grid = edit->grd;
        const int col = row.column;
        const int target = RowOfLine(edit, row.line);
        ASSERT_GE(col, 0);
        ASSERT_GE(target, 0) << "no line " << row.line.toStdString();
        BoxAnswerer boxes({});
        ASSERT_TRUE(GiveDoubleClick(grid, [&] {
            return DoubleClickCell(grid, target, col,
                                   {QStringLiteral("key"), QStringLiteral("Down")});
        }));
        TypeIntoTheEditorOn(edit, QLatin1String(row.code), row.line, col, row.endKey, boxes,
                            QString::fromLatin1(row.name));
        edit->close();
    }
}

struct DoubleClickFromRow {
    const char* name;
    const char* code;
    QString fromLine; // the line stood on
    int fromColumn;
    QString typed; // typed into its cell and not ended; empty: nothing typed
    QString line;  // the line double-clicked
    int column;
    const char* endKey; // the key that ends the entry typed after the double click
    QString refusal;    // a part of the refusal of the text typed first; empty: it is taken
};

// A double click whose first click lands while another row is current: that click moves the
// row marker and writes the row left, with the entry still being typed there; the second
// comes as the double click. The entry typed in the row left is stored there, and the one
// typed after the double click on the clicked line. Refused, the entry typed first keeps the
// user in its cell with the cell's own message: no editor opens on the clicked line while the
// marker stays behind, and what is typed next goes to the refused cell.
TEST_F(EntryKept, ADoubleClickOnAnotherRowStoresTheEntryLeftAndTheOneTypedAfter) {
    const QList<DoubleClickFromRow> rows = {
        {"A 23 to 24, nothing typed", "A", "23", 2, "", "24", 2, "Tab", ""},
        {"A 24 other typed, to 23 salaries", "A", "24", 3, "321", "23", 2, "Return", ""},
        // A cost center's name written reads the window's rows again.
        {"A 12 name typed, to 23 other", "A", "12", 1, "Clinic", "23", 3, "Tab", ""},
        {"E-1 3.02 typed, to 3.52", "E1", "3.02", 3, "77", "3.52", 3, "Tab", ""},
        {"E-1 3.52, to 3.02", "E1", "3.52", 3, "", "3.02", 3, "Return", ""},
        {"A 23 refused, to 24", "A", "23", 3, "abc", "24", 3, "Return", "['abc']"},
        {"E-1 3.52 refused, to 3.02", "E1", "3.52", 3, "x1", "3.02", 3, "Return", "['x1']"},
    };
    for (const DoubleClickFromRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString code = QLatin1String(row.code);
        WorksheetWindow* edit = Open("edit", code);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(XActivate(edit));
        DataGrid* grid = edit->grd;
        const int from = RowOfLine(edit, row.fromLine);
        const int target = RowOfLine(edit, row.line);
        ASSERT_GE(from, 0) << "no line " << row.fromLine.toStdString();
        ASSERT_GE(target, 0) << "no line " << row.line.toStdString();
        const QString fromField = grid->Column(row.fromColumn).dataField;
        const QString targetField = grid->Column(row.column).dataField;
        const QString before = Stored(code, fromField, row.fromLine);
        const QString targetBefore = Stored(code, targetField, row.line);
        // The row stood on, with the entry typed and not ended.
        const auto standOnTheRowLeft = [&] {
            return XClickCell(grid, from, row.fromColumn, row.typed) &&
                   grid->IsEditing() == !row.typed.isEmpty();
        };
        ASSERT_TRUE(standOnTheRowLeft());
        if (row.refusal.isEmpty()) {
            BoxAnswerer boxes({});
            ASSERT_TRUE(GiveDoubleClick(
                grid, [&] { return DoubleClickCell(grid, target, row.column, {}); },
                standOnTheRowLeft));
            TypeIntoTheEditorOn(edit, code, row.line, row.column, row.endKey, boxes,
                                QString::fromLatin1(row.name));
            EXPECT_EQ(Stored(code, fromField, row.fromLine).toStdString(),
                      (row.typed.isEmpty() ? before : row.typed).toStdString());
        } else {
            BoxAnswerer boxes({{row.refusal}});
            // Both clicks given at once, as a user's come before the box: the box opens inside
            // the first, and the second, given to the window it blocks, is dropped.
            ASSERT_TRUE(SendXClicks(ClickSteps(grid, target, row.column) + ClickAgainSteps(), 1));
            EXPECT_TRUE(boxes.finish(QString::fromLatin1(row.name)));
            EXPECT_EQ(grid->CurrentRow(), from) << "the refused entry's row was left";
            if (const QLineEdit* editor = OpenEditor(grid)) {
                EXPECT_EQ(grid->indexAt(editor->geometry().center()).row(), from)
                    << "an editor stands on another row than the refused entry's";
            }
            // The keyboard back on the window: the window manager hands it back from the box a
            // moment after the box has gone.
            ASSERT_TRUE(XActivate(edit));
            BoxAnswerer none({});
            ASSERT_TRUE(SendXSteps({QStringLiteral("type"), QStringLiteral("7")}));
            ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QLatin1String(row.endKey)}));
            ASSERT_TRUE(WaitForXQueue());
            EXPECT_TRUE(none.finish(QString::fromLatin1(row.name)));
            ASSERT_TRUE(grid->UpdateRecord());
            EXPECT_EQ(Stored(code, fromField, row.fromLine).toStdString(), "7");
            EXPECT_EQ(Stored(code, targetField, row.line).toStdString(),
                      targetBefore.toStdString());
        }
        edit->close();
    }
}

// ---- Characters counted as the file counts them ------------------------------------------

struct LimitEntry {
    const char* name;
    QString line;
    QStringList keys; // "type:<text>", "paste:<text>" or an xdotool key
    QString held;     // the cell's value afterwards, as stored
};

// A-1's Explanation (grid column 1) holds 40 characters; a character outside the basic plane
// is one of them and is stored whole. (xdotool cannot type one into the program under Xvfb:
// the unit tests of the limit type it with key events.)
TEST_F(EntryKept, ACharacterOutsideTheBasicPlaneAtAColumnsLimitIsStoredWhole) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString letters = QStringLiteral("x").repeated(39);
    for (const int line : {1, 2, 3})
        gDB->Execute(QStringLiteral("INSERT INTO A1 (LineNum) VALUES (?)"),
                     {Currency::fromWhole(line)});
    const QList<LimitEntry> rows = {
        {"pasted, then a letter typed",
         "1",
         {"paste:" + letters + smile, "type:b", "Return"},
         letters + smile},
        {"pasted", "2", {"paste:" + letters + smile + smile, "Return"}, letters + smile},
        {"forty of them pasted",
         "3",
         {"paste:" + smile.repeated(41), "Return"},
         smile.repeated(40)},
    };
    constexpr int kExplanation = 1;
    for (const LimitEntry& row : rows) {
        SCOPED_TRACE(row.name);
        WorksheetWindow* edit = Open("edit", QStringLiteral("A1"));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(XActivate(edit));
        DataGrid* grid = edit->grd;
        const int target = RowOfLine(edit, row.line);
        ASSERT_TRUE(XClickCell(grid, target, kExplanation));
        BoxAnswerer boxes({});
        for (const QString& key : row.keys) {
            if (key.startsWith(QLatin1String("type:"))) {
                ASSERT_TRUE(SendXSteps({QStringLiteral("type"), key.mid(5)}));
            } else if (key.startsWith(QLatin1String("paste:"))) {
                QGuiApplication::clipboard()->setText(key.mid(6));
                if (!grid->IsEditing()) {
                    ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("F2")}));
                }
                ASSERT_TRUE(WaitUntil([&] { return OpenEditor(grid) != nullptr; }));
                ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
            } else {
                ASSERT_TRUE(SendXSteps({QStringLiteral("key"), key}));
            }
            ASSERT_TRUE(WaitForXQueue());
        }
        EXPECT_TRUE(WaitUntil([&] { return !grid->IsEditing(); })) << "the entry did not end";
        EXPECT_TRUE(boxes.finish(QString::fromLatin1(row.name)));
        ASSERT_TRUE(grid->UpdateRecord());
        EXPECT_EQ(Stored(QStringLiteral("A1"), grid->Column(kExplanation).dataField, row.line)
                      .toStdString(),
                  row.held.toStdString());
        edit->close();
    }
}

} // namespace
