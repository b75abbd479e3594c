// Typing as a user types, with real keys through the X server: a text column takes no more
// characters than it holds, typed, pasted or added in place (F2), in a plain and in a
// word-wrapped cell; and every pick list of the edit windows opens under its cell with
// Alt+Down, its present answer marked and active, takes an item's first letter as the choice
// and closes with Escape leaving the cell as it was. Each row sets its own cell up first.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/cbsa_table.h"
#include "shell/globals.h"
#include "tests/shell/whole_report_windows_fixture.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/skip_group.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"
#include "worksheets/s1/w_s1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTimer>

using namespace wintest;

namespace {

class CellKeyboard : public WholeReportWindows {
protected:
    void SetUp() override {
        WholeReportWindows::SetUp();
        if (!XInputAvailable())
            SKIP_GROUP("xdotool", "xdotool is not installed");
    }
    void TearDown() override {
        gCBSA.clear();
        WholeReportWindows::TearDown();
    }

    // The cell's value set in the report file and read again by the window, nothing pending,
    // then the cell clicked.
    static bool SetUpCell(WorksheetWindow* window, const QString& line, int col,
                          const QString& value) {
        window->dat->CancelUpdate();
        const QString table = window->windowTitle().mid(15);
        gDB->Execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE LineNum = ?")
                .arg(table, window->grd->Column(col).dataField),
            {value.isEmpty() ? FieldValue::null() : FieldValue(value), *Currency::parse(line)});
        window->dat->Refresh(DataControl::RefreshPlace::KeepCurrent);
        if (!ShowAndActivate(window))
            return false;
        const int row = RowOfLine(window, line);
        EXPECT_GE(row, 0) << "no line " << line.toStdString();
        return row >= 0 && ClickCell(window->grd, row, col);
    }

    // The cell's value as the grid holds it: the row's buffer, or what is stored.
    static QString Held(WorksheetWindow* window, const QString& line, int col) {
        const int row = RowOfLine(window, line);
        return row < 0 ? QStringLiteral("<no line>")
                       : NzText(window->dat->Value(row, window->grd->Column(col).field));
    }

    static QLineEdit* OpenEditor(DataGrid* grid) {
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
};

// ---- A text never longer than its column ----------------------------------------------------

struct LongEntry {
    const char* name;
    const char* code;
    QString line;
    int column;
    int size;         // the column's size in characters
    QString before;   // the cell's value first
    QStringList keys; // what the user does: "type:<text>", "paste:<text>" or an xdotool key
    QString held;     // the cell's value afterwards
};

QString Letters(int count, char first = 'a') {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(first + i % 26);
    return text;
}

TEST_F(CellKeyboard, NoTextLongerThanItsColumn) {
    const QString fortyFour = Letters(44);
    const QString long255 = Letters(254, 'A');
    for (const int line : {1, 2, 3})
        gDB->Execute(QStringLiteral("INSERT INTO A1 (LineNum) VALUES (?)"),
                     {Currency::fromWhole(line)});
    const QList<LongEntry> rows = {
        {"A-1 Explanation typed, then Right and Up",
         "A1",
         "1",
         1,
         40,
         "",
         {"type:" + fortyFour, "Right", "Up"},
         fortyFour.left(40)},
        {"A-1 Explanation pasted",
         "A1",
         "2",
         1,
         40,
         "",
         {"paste:" + fortyFour, "Return"},
         fortyFour.left(40)},
        {"A-1 code typed", "A1", "3", 2, 2, "", {"type:abc", "Return"}, "AB"},
        {"S-2 line 17 (wrapped) with F2 and more, then Up",
         "S2",
         "17",
         2,
         255,
         long255,
         {"F2", "type:xyz", "Up"},
         long255 + "x"},
        {"S-2 line 18 (wrapped) pasted in place",
         "S2",
         "18",
         2,
         255,
         long255,
         {"F2", "paste:pq", "Return"},
         long255 + "p"},
        {"S-2 line 19 (wrapped) typed over",
         "S2",
         "19",
         3,
         255,
         "",
         {"type:" + Letters(258), "Return"},
         Letters(255)},
    };
    for (const LongEntry& row : rows) {
        SCOPED_TRACE(row.name);
        WorksheetWindow* edit = Open("edit", QLatin1String(row.code));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(SetUpCell(edit, row.line, row.column, row.before));
        BoxAnswerer boxes({});
        for (const QString& key : row.keys) {
            if (key.startsWith(QLatin1String("type:"))) {
                ASSERT_TRUE(SendXInput({"type", "--delay", "2", key.mid(5)}, XInputPace::Live));
            } else if (key.startsWith(QLatin1String("paste:"))) {
                QGuiApplication::clipboard()->setText(key.mid(6));
                if (!edit->grd->IsEditing()) {
                    ASSERT_TRUE(SendXInput({"key", "F2"}, XInputPace::Live));
                }
                ASSERT_TRUE(WaitUntil([&] { return OpenEditor(edit->grd) != nullptr; }));
                ASSERT_TRUE(SendXInput({"key", "ctrl+v"}, XInputPace::Live));
            } else {
                ASSERT_TRUE(SendXInput({"key", key}, XInputPace::Live));
            }
            // The key handled before its check, whatever the load.
            ASSERT_TRUE(WaitForXQueue());
            if (const QLineEdit* editor = OpenEditor(edit->grd)) {
                EXPECT_LE(editor->text().size(), row.size)
                    << "after " << key.left(12).toStdString();
            }
        }
        EXPECT_TRUE(WaitUntil([&] { return !edit->grd->IsEditing(); })) << "the entry did not end";
        EXPECT_TRUE(boxes.finish(QString::fromLatin1(row.name)));
        EXPECT_EQ(Held(edit, row.line, row.column).toStdString(), row.held.toStdString());
        ASSERT_TRUE(edit->grd->UpdateRecord()) << "the row is written whole";
    }
}

// ---- Pick lists by keyboard --------------------------------------------------------------

struct ListRow {
    const char* name;
    const char* code;
    QString line;
    int column;
    QString before;   // the cell's answer first
    QString marked;   // the item marked and active when the list opens; empty: none
    QStringList keys; // xdotool keys answering the list
    QString held;     // the cell's value afterwards
};

class PickLists : public CellKeyboard {
protected:
    // What the open list shows, checked from inside its own event loop (a poll that waits for
    // it without a loop of its own), where the keys that answer it are then given.
    static void CheckAndAnswer(DataGrid* grid, const ListRow& row, QMenu* list, bool& answered) {
        const QRect cell = grid->visualRect(grid->currentIndex())
                               .translated(grid->viewport()->mapToGlobal(QPoint()));
        // Under the cell or over it; a list taller than the room on either side stands where
        // the screen has room for it, and the screen's right edge may push it to the left.
        const QRect shown = list->geometry();
        const QRect screen = list->screen()->availableGeometry();
        const bool fitsBeside = shown.height() <= screen.bottom() - cell.bottom() ||
                                shown.height() <= cell.top() - screen.top();
        EXPECT_TRUE(shown.top() == cell.bottom() + 1 || shown.bottom() + 1 == cell.top() ||
                    !fitsBeside)
            << "the list (top " << shown.top() << ") is not at the cell (" << cell.top() << " to "
            << cell.bottom() << ")";
        EXPECT_TRUE(shown.left() == cell.left() ||
                    (shown.left() < cell.left() && shown.right() == screen.right()))
            << "the list (left " << shown.left() << ") is not at the cell (" << cell.left() << ")";
        const QAction* active = list->activeAction();
        if (row.marked.isEmpty()) {
            EXPECT_EQ(active, nullptr) << "an item is active with no answer";
        } else if (!active) {
            ADD_FAILURE() << "no item active";
        } else {
            EXPECT_EQ(active->text().toStdString(), row.marked.toStdString());
            EXPECT_TRUE(active->isChecked()) << "the answer is not marked";
        }
        answered = SendXInput(QStringList{"key"} + row.keys);
    }

    void RunLists(const QList<ListRow>& rows, const char* mode = "edit") {
        for (const ListRow& row : rows) {
            SCOPED_TRACE(std::string(row.code) + ", " + row.name);
            WorksheetWindow* window = Open(mode, QLatin1String(row.code));
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(SetUpCell(window, row.line, row.column, row.before));
            DataGrid* grid = window->grd;
            BoxAnswerer boxes({});
            bool answered = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, grid, [&] {
                if (auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    poll.stop();
                    CheckAndAnswer(grid, row, list, answered);
                }
            });
            poll.start(20);
            ASSERT_TRUE(SendXInput({"key", "alt+Down"}));
            EXPECT_TRUE(WaitUntil([&] {
                return answered && QApplication::activePopupWidget() == nullptr;
            })) << (answered ? "the list stayed open" : "Alt+Down opened no list");
            boxes.finish(QString::fromLatin1(row.name));
            EXPECT_EQ(Held(window, row.line, row.column).toStdString(), row.held.toStdString());
            EXPECT_EQ(grid->CurrentRow(), RowOfLine(window, row.line));
            EXPECT_EQ(grid->CurrentColumn(), row.column);
        }
    }
};

// Grid columns 2 to 6 show Col_1 to Col_5.
TEST_F(PickLists, SOnePartOne) {
    gCBSA = {{QStringLiteral("IL"), QStringLiteral("COOK").leftJustified(36), 16984, "U"},
             {QStringLiteral("IL"), QStringLiteral("CHAMPAIGN").leftJustified(36), 16580, "U"},
             {QStringLiteral("IL"), QStringLiteral("CLAY").leftJustified(36), 99914, "R"}};
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_2 = 'IL' WHERE LineNum = ?"),
                 {Currency::fromWhole(3)});
    RunLists({
        {"Yes/No by letter", "S1p1", "5", 2, "No", "No", {"y"}, "Yes"},
        {"Yes/No, Escape", "S1p1", "5", 2, "Yes", "Yes", {"Escape"}, "Yes"},
        {"type", "S1p1", "15", 2, "", "", {"2"}, "2"},
        {"claims-made or occurrence", "S1p1", "20", 2, "1", "1 - Claims-made", {"2"}, "2"},
        {"owned or leased", "S1p1", "27", 2, "2", "2 - Leased", {"1"}, "1"},
        {"type of control", "S1p1", "1", 6, "3", "3 - Proprietary - Individual", {"5"}, "5"},
        {"type of control, a letter of several items then Return",
         "S1p1",
         "1",
         6,
         "",
         "",
         {"1", "1", "Return"},
         "10"},
        {"type of control, Escape",
         "S1p1",
         "1",
         6,
         "4",
         "4 - Proprietary - Corporation",
         {"Escape"},
         "4"},
        {"state", "S1p1", "8", 3, "", "", {"f"}, "FL"},
        {"state, a letter of several items twice then Return",
         "S1p1",
         "12",
         3,
         "ME",
         "ME - Maine",
         {"m", "Return"},
         "MD"},
        {"county", "S1p1", "3", 5, "CLAY", "CLAY", {"c", "Return"}, "COOK"},
    });
}

// Grid columns 2 to 7 show Col_1 to Col_6.
TEST_F(PickLists, SOnePartTwo) {
    gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum) VALUES (?)"),
                 {*Currency::parse(u"14.01")});
    MakeTableS1p2(0);
    RunLists({
        {"Yes/No by letter", "S1p2r00", "5", 2, "Yes", "Yes", {"n"}, "No"},
        {"type", "S1p2r00", "4", 2, "1", "1 - Receiving a grant", {"3"}, "3"},
        {"claims-made or occurrence", "S1p2r00", "9", 2, "", "", {"1"}, "1"},
        {"owned or leased", "S1p2r00", "15", 2, "", "", {"2"}, "2"},
        {"type of control", "S1p2r00", "1", 4, "", "", {"7"}, "7"},
        {"voluntary", "S1p2r00", "1", 6, "V", "V - Voluntary", {"i"}, "I"},
        {"voluntary, Escape", "S1p2r00", "1", 6, "I", "I - Involuntary", {"Escape"}, "I"},
    });
}

// Grid columns 2 to 5 show Col_1 to Col_4.
TEST_F(PickLists, STwo) {
    // Line 2's column 4 is open to an answer once line 2 is answered Yes.
    gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = 'Yes' WHERE LineNum = ?"),
                 {Currency::fromWhole(2)});
    RunLists({
        {"Yes/No by letter", "S2", "3", 2, "No", "N - No", {"y"}, "Yes"},
        {"Yes/No, Escape", "S2", "3", 2, "Yes", "Y - Yes", {"Escape"}, "Yes"},
        {"voluntary or involuntary", "S2", "2", 4, "", "", {"v"}, "Voluntary"},
        {"audited, compiled or reviewed",
         "S2",
         "4",
         3,
         "Audited",
         "A - Audited",
         {"r"},
         "Reviewed"},
        {"line 4's Yes/No", "S2", "4", 5, "No", "N - No", {"y"}, "Yes"},
    });
}

// The view window opens the same list, and a choice there changes nothing.
TEST_F(PickLists, STwoView) {
    RunLists({{"Yes/No by letter", "S2", "3", 2, "No", "N - No", {"y"}, "No"}}, "view");
}

// Grid column 2 is the basis.
TEST_F(PickLists, ATwoBasis) {
    RunLists({
        {"by letter", "A2", "1", 2, "A", "A - Cost", {"b"}, "B"},
        {"Escape", "A2", "1", 2, "B", "B - Amounts Received", {"Escape"}, "B"},
    });
}

// Alt+Down on a cell with no list moves down a row, as before.
TEST_F(PickLists, AltDownWithoutAListMovesDown) {
    WorksheetWindow* edit = Open("edit", QStringLiteral("S2"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(SetUpCell(edit, "17", 2, "Ann"));
    ASSERT_TRUE(SendXInput({"key", "alt+Down"}, XInputPace::Live));
    EXPECT_TRUE(WaitUntil([&] { return edit->grd->CurrentRow() == RowOfLine(edit, "18"); }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
