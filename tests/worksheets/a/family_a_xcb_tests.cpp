// The edit windows of and A-2-1 on a real display, typed into and clicked as a
// user does: each cell check with its real box, and (in A-1's) every way a pending entry
// meets a button, another window or the end of the program.

#include "app/report_file_commands.h"
#include "platform/file_dialogs.h"
#include "platform/qt/qt_handlers.h"
#include "tests/support/window_test_helper.h"
#include "tests/worksheets/a/family_a_window_fixture.h"
#include "worksheets/worksheet_modules.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace wintest;

namespace {

enum A1Column {
    kExplanation = 1,
    kCode = 2,
    kIncreaseName = 3,
    kIncreaseLine = 4,
    kIncreaseAmount = 5,
    kDecreaseLine = 7
};

class EditWindowsOnADisplay : public FamilyAWindowFixture {
protected:
    void SetUp() override {
        FamilyAWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        for (int line = 1; line <= 3; ++line)
            AddA1(line, QStringLiteral("A"), Line("23"), 10 * line, Line("24"), 10 * line,
                  QStringLiteral("entry %1").arg(line));
        edit_ = OpenWindow("edit", "A1");
        ASSERT_NE(edit_, nullptr);
        ASSERT_TRUE(ShowAndActivate(edit_));
    }
    void TearDown() override {
        SetMessageBoxHandler(previousBoxes_);
        FamilyAWindowFixture::TearDown();
    }
    GridUnderTest Target() {
        return TargetOf(edit_, "A1",
                        {"LineNum", "Explanation", "Col_1", "Col_2", "Col_3", "Col_4", "Col_5",
                         "Col_6", "Col_7"});
    }
    // The grid of a window whose rows are keyed by line number, and the fields of its
    // columns as stored in the table.
    GridUnderTest TargetOf(WorksheetWindow* window, const char* table, QStringList fields) {
        return {window->grd,
                [window](const QString& line) { return RowOf(window, qPrintable(line)); },
                [this, table, fields](const CellEntry& entry) {
                    const FieldValue value = Cell(QString::fromLatin1(table), qPrintable(entry.row),
                                                  fields.at(entry.column));
                    return value.isNull() ? QStringLiteral("~") : value.toText();
                }};
    }
    // Runs each entry on the window made active again: without a window manager nothing
    // gives it back its activation when a box closes (a user's click would). A refused
    // entry keeps the user in the cell; Escape then gives it up.
    void RunEntries(WorksheetWindow* window, const GridUnderTest& target,
                    const QList<CellEntry>& entries) {
        for (const CellEntry& entry : entries) {
            ASSERT_TRUE(ShowAndActivate(window));
            RunCellEntries(target, {entry});
            if (window->grd->IsEditing())
                PressKey(Qt::Key_Escape);
            if (window->dat->EditPending())
                PressKey(Qt::Key_Escape);
        }
    }
    // Opens the editor of a cell with typed text, left pending.
    void StartEntry(const char* line, int column, const QString& typed) {
        ASSERT_TRUE(ClickCell(edit_->grd, RowOf(edit_, line), column));
        TypeText(typed);
        ASSERT_TRUE(edit_->grd->IsEditing());
    }
    QString Stored(const char* line, const char* field) {
        return Cell(QStringLiteral("A1"), line, QString::fromLatin1(field)).toText();
    }

    WorksheetWindow* edit_ = nullptr;
    MessageBoxHandler previousBoxes_;
};

TEST_F(EditWindowsOnADisplay, CellChecksWithTheirBoxes) {
    const QString subtotal =
        QStringLiteral("Invalid Cost Center number, Subtotal - Total Overhead is not allowed.");
    const QList<CellEntry> entries{
        {"1", kIncreaseAmount, "100.4", Qt::Key_Down, {{"being rounded"}}, "100"},
        {"2", kIncreaseAmount, "abc", Qt::Key_Return, {{"only accepts numeric"}}, "20"},
        {"2", kIncreaseLine, "13.0", Qt::Key_Return, {{subtotal}}, "23"},
        {"2", kDecreaseLine, "999", Qt::Key_Return, {{"Invalid Cost Center number"}}, "24"},
        {"3", kCode, "ab", Qt::Key_Up, {}, "AB"},
        {"1", kExplanation, "never kept", Qt::Key_Escape, {}, "entry 1"},
        {"1", kDecreaseLine, "26", Qt::Key_Down, {}, "26"},
    };
    RunEntries(edit_, Target(), entries);
    EXPECT_EQ(Stored("1", "Col_5"), QStringLiteral("Nurse Practitioner"));
}

TEST_F(EditWindowsOnADisplay, APendingEntryIsWrittenBeforeEachButtonsAction) {
    StartEntry("2", kExplanation, QStringLiteral("typed"));
    edit_->grd->SelectRow(RowOf(edit_, "2"));
    {
        BoxAnswerer boxes({});
        QTest::mouseClick(edit_->cmdAdd, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish(QStringLiteral("Add")));
    }
    EXPECT_EQ(Stored("2", "Explanation"), QStringLiteral("typed"));
    EXPECT_EQ(CurrentLine(edit_), QStringLiteral("3"));

    StartEntry("4", kExplanation, QStringLiteral("moved up"));
    {
        BoxAnswerer boxes({});
        QTest::mouseClick(edit_->cmdDelete, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish(QStringLiteral("Delete")));
    }
    EXPECT_EQ(Rows("SELECT LineNum, Explanation FROM A1 WHERE LineNum < ? ORDER BY LineNum",
                   {Line("100")}),
              QStringList({"1|entry 1", "2|typed", "3|~"}));

    StartEntry("1", kExplanation, QStringLiteral("before the view"));
    {
        BoxAnswerer boxes({});
        QTest::mouseClick(edit_->cmdOpenView, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish(QStringLiteral("Open View")));
    }
    EXPECT_EQ(Stored("1", "Explanation"), QStringLiteral("before the view"));
    EXPECT_NE(FindWorksheetForm(QStringLiteral("view"), QStringLiteral("A1")), nullptr);
}

TEST_F(EditWindowsOnADisplay, ARefusedPendingEntryShowsItsBoxOnceAndTheActionGoesOn) {
    // Recalculate runs on a whole report only.
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    StartEntry("1", kIncreaseAmount, QStringLiteral("abc"));
    {
        BoxAnswerer boxes({{"only accepts numeric"}});
        QTest::mouseClick(edit_->cmdRecalculate, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish(QStringLiteral("Recalculate")));
    }
    // The calculation numbers the lines anew; the amount refused is not among them.
    EXPECT_EQ(Rows("SELECT Col_4 FROM A1 WHERE LineNum < ? ORDER BY Col_4", {Line("100")}),
              QStringList({"10", "20", "30"}));
    EXPECT_EQ(Stored("100", "Col_4"), QStringLiteral("60")) << "calculated";
    EXPECT_NE(FindWorksheetForm(QStringLiteral("view"), QStringLiteral("A1")), nullptr);
}

TEST_F(EditWindowsOnADisplay, ANeighbourOrAnotherWindowTakesThePendingEntryAlong) {
    StartEntry("1", kExplanation, QStringLiteral("to the next"));
    {
        BoxAnswerer boxes({});
        QTest::mouseClick(edit_->cmdNext, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish(QStringLiteral("Next")));
    }
    QWidget* next = FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A2"));
    ASSERT_NE(next, nullptr);
    // A window manager activates the new window; here the test does.
    ASSERT_TRUE(ShowAndActivate(next));
    EXPECT_TRUE(WaitUntil([&] { return Stored("1", "Explanation") == u"to the next"; }));

    ASSERT_TRUE(ShowAndActivate(edit_));
    StartEntry("2", kExplanation, QStringLiteral("switched"));
    ASSERT_TRUE(ShowAndActivate(next));
    EXPECT_TRUE(WaitUntil([&] { return Stored("2", "Explanation") == u"switched"; }));

    ASSERT_TRUE(ShowAndActivate(edit_));
    StartEntry("3", kExplanation, QStringLiteral("at close"));
    {
        BoxAnswerer boxes({});
        QTest::mouseClick(edit_->cmdClose, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish(QStringLiteral("Close")));
    }
    EXPECT_EQ(Stored("3", "Explanation"), QStringLiteral("at close"));
    EXPECT_EQ(FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A1")), nullptr);
}

TEST_F(EditWindowsOnADisplay, ExitWritesThePendingEntry) {
    StartEntry("1", kExplanation, QStringLiteral("at exit"));
    BoxAnswerer boxes({});
    main_->ExitProgram();
    EXPECT_TRUE(boxes.finish(QStringLiteral("Exit")));
    EXPECT_EQ(Stored("1", "Explanation"), QStringLiteral("at exit"));
}

// An entry left in its row by any way the user leaves it is in the file after every way out
// of the window: Close, Open (which closes the worksheet windows first, as New does; its file
// dialog is cancelled here), the main window's close and Exit.
TEST_F(EditWindowsOnADisplay, NoTypedEntryIsLostWhateverTheRouteOut) {
    const FileDialogHandler previousDialogs =
        SetFileDialogHandler([](const FileDialogRequest&) { return QString(); });
    struct Leave {
        const char* name;
        const char* line;
        std::function<void()> keys;
    };
    const QList<Leave> leaves{
        {"an open editor", "1", [] {}},
        {"Tab", "2", [] { PressKey(Qt::Key_Tab); }},
        {"Down on the last row", "3", [] { PressKey(Qt::Key_Down); }},
        {"a click on another cell of the row", "2",
         [this] { ClickCell(edit_->grd, RowOf(edit_, "2"), kIncreaseName); }},
    };
    struct Route {
        const char* name;
        QList<Box> boxes;
        std::function<void()> run;
    };
    // Exit and the main window's close end the event loop: no box can open after them.
    const QList<Route> routes{
        {"Close", {}, [this] { QTest::mouseClick(edit_->cmdClose, Qt::LeftButton); }},
        {"Open", {{"requires all forms to be closed"}}, [] { mnuReportOpen_Click(); }},
        {"the main window's close", {}, [this] { main_->close(); }},
        {"Exit", {}, [this] { main_->ExitProgram(); }},
    };
    int n = 0;
    for (const Route& route : routes)
        for (const Leave& leave : leaves) {
            const QString typed = QStringLiteral("entry %1").arg(++n);
            SCOPED_TRACE(std::string(route.name) + ", left by " + leave.name);
            if (!FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A1")))
                edit_ = OpenWindow("edit", "A1");
            ASSERT_NE(edit_, nullptr);
            ASSERT_TRUE(ShowAndActivate(edit_));
            StartEntry(leave.line, kExplanation, typed);
            leave.keys();
            BoxAnswerer boxes(route.boxes);
            route.run();
            EXPECT_TRUE(boxes.finish(QString::fromLatin1(route.name)));
            EXPECT_EQ(Stored(leave.line, "Explanation"), typed);
        }
    SetFileDialogHandler(previousDialogs);
}

// Recalculate brings the view window to the front; what is typed next goes to its read-only
// grid, and a character there beeps as in a locked cell instead of vanishing unseen.
TEST_F(EditWindowsOnADisplay, TypingIntoTheViewThatRecalculateBroughtBeeps) {
    // Recalculate runs on a whole report only.
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    gDB->Execute("INSERT INTO A21p1 (LineNum) VALUES (?), (?), (?)",
                 {Line("1"), Line("2"), Line("3")});
    WorksheetWindow* a21p1 = OpenWindow("edit", "A21p1");
    ASSERT_NE(a21p1, nullptr);
    ASSERT_TRUE(ShowAndActivate(a21p1));
    {
        BoxAnswerer boxes({});
        QTest::mouseClick(a21p1->cmdRecalculate, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish(QStringLiteral("Recalculate")));
    }
    auto* view = qobject_cast<WorksheetWindow*>(
        FindWorksheetForm(QStringLiteral("view"), QStringLiteral("A21p1")));
    ASSERT_NE(view, nullptr);
    // Brought to the front as the window manager does after the recalculation.
    ASSERT_TRUE(ShowAndActivate(view));
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == view->grd; }));
    BeepCounter beeps;
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Right);
    TypeText(QStringLiteral("15000"));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(beeps.count(), 5);
    EXPECT_FALSE(view->grd->IsEditing());
}

TEST_F(EditWindowsOnADisplay, A2AndA21CellChecksWithTheirBoxes) {
    WorksheetWindow* a2 = OpenWindow("edit", "A2");
    ASSERT_NE(a2, nullptr);
    RunEntries(
        a2, TargetOf(a2, "A2", {"LineNum", "Description", "Col_1", "Col_2", "Col_3", "Col_4"}),
        {
            {"14", 2, "b", Qt::Key_Up, {}, "B"},
            {"14", 2, "x", Qt::Key_Return, {{"Basis/Code may only 'A' or 'B'"}}, "B"},
            {"14", 3, "12.5", Qt::Key_Up, {{"being rounded"}}, "13"},
            {"14", 1, "Parking", Qt::Key_Up, {}, "Parking"},
            {"14", 5, "13", Qt::Key_Return, {{"Subtotal - Total Overhead is not allowed."}}, "~"},
            {"14", 5, "23", Qt::Key_Up, {}, "23"},
            {"14", 5, "0", Qt::Key_Up, {}, "~"},
            // Refused: the user stays in the cell, and the correction typed next lands there.
            {"8", 2, "x", Qt::Key_Tab, {{"Basis/Code may only"}}, "~", {"8", 2}, "b", "B"},
            {"8", 5, "13", Qt::Key_Down, {{"is not allowed."}}, "~", {"8", 5}, "23", "23"},
            {"8",
             5,
             "99",
             Qt::Key_Tab,
             {{"Invalid Cost Center number"}},
             "~",
             {"8", 5},
             "24",
             "24"},
        });
    EXPECT_TRUE(Cell("A2", "14", "Col_3").isNull());
    a2->close();

    gDB->Execute("INSERT INTO A21p1 (LineNum) VALUES (?), (?)", {Line("1"), Line("2")});
    WorksheetWindow* a21p1 = OpenWindow("edit", "A21p1");
    ASSERT_NE(a21p1, nullptr);
    RunEntries(a21p1,
               TargetOf(a21p1, "A21p1", {"LineNum", "Col_1", "Col_2", "Col_3", "Col_4", "Col_5"}),
               {
                   {"1", 1, "23", Qt::Key_Down, {}, "23"},
                   {"2", 1, "37", Qt::Key_Return, {{" is not allowed."}}, "~"},
                   {"2", 1, " ", Qt::Key_Return, {{"Invalid Cost Center number"}}, "~"},
                   {"2", 4, "1234.5", Qt::Key_Up, {{"being rounded"}}, "1235"},
                   {"2", 1, "abc", Qt::Key_Tab, {{""}}, "~", {"2", 1}, "23", "23"},
               });
    EXPECT_EQ(Cell("A21p1", "1", "Col_2").toText(), QStringLiteral("Physician"));
    a21p1->close();

    gDB->Execute("INSERT INTO A21p2 (LineNum) VALUES (?), (?)", {Line("6"), Line("7")});
    WorksheetWindow* a21p2 = OpenWindow("edit", "A21p2");
    ASSERT_NE(a21p2, nullptr);
    RunEntries(
        a21p2,
        TargetOf(a21p2, "A21p2",
                 {"LineNum", "Col_0", "Col_1", "Col_2", "Col_3", "Col_4", "Col_5", "Col_6"}),
        {
            {"6", 2, "g", Qt::Key_Down, {}, "G"},
            {"7", 2, "H", Qt::Key_Return, {{"letters 'A' through 'G'"}}, "~"},
            {"7", 2, "AB", Qt::Key_Return, {{"letters 'A' through 'G'"}}, "~"},
            {"7", 2, "H", Qt::Key_Tab, {{"letters 'A' through 'G'"}}, "~", {"7", 2}, "g", "G"},
            // The editor takes no more than the column's 36 characters.
            {"6", 1, QString(36, u'd'), Qt::Key_Down, {}, QString(36, u'd')},
            {"6", 4, "33.333", Qt::Key_Down, {{"being rounded"}}, "33.33"},
        });
}

} // namespace
