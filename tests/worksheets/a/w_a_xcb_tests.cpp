// Worksheet A's edit window on a real display (xcb under Xvfb): cells clicked, typed and
// left with real key and mouse events, the program's real message boxes answered by
// clicking their buttons (tests/support/window_test_helper.h).

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/qt/qt_handlers.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_refresh.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/failing_trigger.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/family_a.h"
#include "worksheets/a/family_a_windows.h"
#include "worksheets/worksheet_modules.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace wintest;

namespace {

enum EditColumn { kLine = 0, kName = 1, kSalaries = 2, kOther = 3 };

const QString kRounded = QStringLiteral("Your entry or modification is being rounded.");
const QString kDiscarded = QStringLiteral("Your entry or modification is being discarded.");
const QString kNameTooLong = QStringLiteral("Descriptions must be 36 characters or less.");

class WorksheetAOnDisplay : public FamilyAFixture {
protected:
    void SetUp() override {
        FamilyAFixture::SetUp();
        if (HasFatalFailure())
            return;
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        InstallWorksheetFamilyA();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
    }
    void TearDown() override {
        ResetProgramWiringAfterTest(main_);
        SetMessageBoxHandler(previousBoxes_);
        FamilyAFixture::TearDown();
    }

    // Opens the edit window, shown and active.
    static WorksheetWindow* OpenEdit() { return OpenActiveWorksheetWindow("edit", "A"); }

    // Opens the view window (shown, not activated).
    static WorksheetWindow* View() {
        return dynamic_cast<WorksheetWindow*>(
            FindWorksheetForm(QStringLiteral("view"), QStringLiteral("A")));
    }
    // Sub-lines 12.01 upward, named after their number.
    void AddGroup12SubLines(int count) {
        for (int i = 1; i <= count; ++i) {
            const Currency line = Currency::fromWhole(12) + Currency::fromTicks(100 * i);
            gDB->Execute("INSERT INTO A (LineNum, CCGroup, CostCenter) VALUES (?, ?, ?)",
                         {line, static_cast<int32_t>(line.ticks() / 100),
                          QStringLiteral("Sub %1").arg(line.toString())});
        }
    }
    // Clicks a cell and types into it, leaving the editor open (an entry still pending).
    static void TypePending(WorksheetWindow* edit, const QString& line, int col,
                            const QString& text) {
        ASSERT_TRUE(ClickCell(edit->grd, RowOf(edit, line), col));
        TypeText(text);
        ASSERT_TRUE(edit->grd->IsEditing());
    }
    // A cell of table A as text ("" for Null).
    QString StoredA(const char* line, const char* field) {
        return Cell(QStringLiteral("A"), line, QLatin1String(field)).toText();
    }
    static QString ViewValue(const char* line, const char* field) {
        WorksheetWindow* view = View();
        if (!view)
            return QStringLiteral("(no view)");
        const int row = RowOf(view, QLatin1String(line));
        return row < 0 ? QStringLiteral("(no row)")
                       : view->dat->StoredValue(row, view->dat->FieldIndex(QLatin1String(field)))
                             .toText();
    }

    static int RowOf(const WorksheetWindow* window, const QString& line) {
        return RowOfLine(window, line);
    }
    // The grid of an edit window, its rows found by line number, the value stored in A.
    GridUnderTest Target(WorksheetWindow* edit) {
        return {edit->grd, [edit](const QString& line) { return RowOf(edit, line); },
                [edit](const CellEntry& entry) {
                    const QString field = edit->grd->Column(entry.column).dataField;
                    return gDB
                        ->QueryValue(QStringLiteral("SELECT %1 FROM A WHERE LineNum = ?")
                                         .arg(Database::QuoteIdentifier(field)),
                                     {*Currency::parse(entry.row)})
                        .toText();
                }};
    }

    // The main window reads the program's settings whenever it is activated.
    TemporarySettings settings_;
    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
};

// A cents entry in a whole-dollar cell, left with Down, opens the rounding
// box; answering it must not take the editor away under the running commit.
TEST_F(WorksheetAOnDisplay, CentsEntryLeftWithDownIsRoundedAndStored) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    RunCellEntries(Target(edit), {
                                     {"25", kOther, "2500.50", Qt::Key_Down, {{kRounded}}, "2501"},
                                 });
    EXPECT_EQ(RowOf(edit, "26"), edit->grd->CurrentRow());
}

// Each way an entry ends with a box or none: rounding (Down, Enter, Tab), text that is not a
// number, a name that is too long (its row is written and the other windows reloaded by
// the cell's own commit), Escape, and plain entries.
TEST_F(WorksheetAOnDisplay, EntryTable) {
    AddGroup12SubLines(0);
    const QString longName(40, u'n');
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    RunCellEntries(
        Target(edit),
        {
            {"25", kOther, "2500.50", Qt::Key_Down, {{kRounded, "OK"}}, "2501"},
            // Enter keeps the row; the save asked for while the box was up runs after it.
            {"23", kSalaries, "1234.56", Qt::Key_Return, {{kRounded}}, "1235"},
            {"23", kOther, "abc", Qt::Key_Return, {{kDiscarded}}, ""},
            {"23", kOther, "-0.5", Qt::Key_Tab, {{kRounded}}, "-1"},
            {"24", kSalaries, "300", Qt::Key_Down, {}, "300"},
            {"12", kName, longName, Qt::Key_Down, {{kNameTooLong}}, QString(36, u'n')},
            {"26", kSalaries, "555", Qt::Key_Escape, {}, ""},
            {"26", kOther, "42", Qt::Key_Up, {}, "42"},
        });
}

// A write the database refuses: the box names the reason, the row stays pending with the
// values typed, and Escape twice drops them.
TEST_F(WorksheetAOnDisplay, RefusedRowKeepsTheEntryUntilCancelled) {
    AddFailingTrigger(
        *gDB, "CREATE TRIGGER RefuseAmount BEFORE UPDATE OF Col_1 ON A WHEN NEW.Col_1 = 777 "
              "BEGIN SELECT RAISE(ABORT, 'amount refused'); END");
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    RunCellEntries(Target(edit),
                   {
                       {"23", kSalaries, "777", Qt::Key_Down, {{"amount refused"}}, ""},
                   });
    EXPECT_EQ(edit->grd->CurrentRow(), RowOf(edit, "23"));
    EXPECT_TRUE(edit->dat->EditPending());
    EXPECT_EQ(edit->grd->ColumnValue(kSalaries).toText(), QStringLiteral("777"));
    BoxAnswerer none({});
    PressKey(Qt::Key_Escape);
    none.finish(QStringLiteral("Escape"));
    EXPECT_FALSE(edit->dat->EditPending());
    EXPECT_EQ(StoredA("23", "Col_1"), QString());
}

// Buttons pressed while a cell is being typed: the click takes the focus from the editor,
// whose commit opens the rounding box inside the click; the button's action then runs.
TEST_F(WorksheetAOnDisplay, AddWithAPendingCentsEntry) {
    AddGroup12SubLines(0);
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    TypePending(edit, "12", kSalaries, "100.40");
    BoxAnswerer boxes({{kRounded}});
    QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
    boxes.finish(QStringLiteral("Add"));
    EXPECT_EQ(StoredA("12", "Col_1"), QStringLiteral("100"));
    EXPECT_NE(RowOf(edit, "12.01"), -1);
    EXPECT_EQ(edit->grd->CurrentRow(), RowOf(edit, "12.01"));
}

TEST_F(WorksheetAOnDisplay, DeleteWithAPendingCentsEntry) {
    AddGroup12SubLines(2);
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    TypePending(edit, "12.01", kOther, "9.99");
    BoxAnswerer boxes({{kRounded}});
    QTest::mouseClick(edit->cmdDelete, Qt::LeftButton);
    boxes.finish(QStringLiteral("Delete"));
    EXPECT_EQ(Cell(QStringLiteral("A"), "12.01", QStringLiteral("CostCenter")).toText(),
              QStringLiteral("Sub 12.02"));
    EXPECT_EQ(RowOf(edit, "12.02"), -1);
}

// Enter, then Recalculate; the view shows the entry and the total.
TEST_F(WorksheetAOnDisplay, EnterThenRecalculate) {
    // Recalculate runs on a whole report only.
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    RunCellEntries(Target(edit),
                   {
                       {"25", kOther, "2500.50", Qt::Key_Return, {{kRounded}}, "2501"},
                   });
    BoxAnswerer boxes({});
    QTest::mouseClick(edit->cmdRecalculate, Qt::LeftButton);
    boxes.finish(QStringLiteral("Recalculate"));
    EXPECT_EQ(StoredA("25", "Col_2"), QStringLiteral("2501"));
    EXPECT_EQ(StoredA("25", "Col_3"), QStringLiteral("2501"));
    EXPECT_EQ(ViewValue("25", "Col_2"), QStringLiteral("2501"));
}

TEST_F(WorksheetAOnDisplay, RecalculateWithAPendingCentsEntry) {
    // Recalculate runs on a whole report only.
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    TypePending(edit, "25", kOther, "2500.50");
    BoxAnswerer boxes({{kRounded}});
    QTest::mouseClick(edit->cmdRecalculate, Qt::LeftButton);
    boxes.finish(QStringLiteral("Recalculate"));
    EXPECT_EQ(StoredA("25", "Col_3"), QStringLiteral("2501"));
    EXPECT_EQ(ViewValue("25", "Col_3"), QStringLiteral("2501"));
}

TEST_F(WorksheetAOnDisplay, OpenViewWithAPendingCentsEntry) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    TypePending(edit, "25", kOther, "2500.50");
    BoxAnswerer boxes({{kRounded}});
    QTest::mouseClick(edit->cmdOpenView, Qt::LeftButton);
    boxes.finish(QStringLiteral("Open View"));
    EXPECT_EQ(ViewValue("25", "Col_2"), QStringLiteral("2501"));
}

// Tab, then Close.
TEST_F(WorksheetAOnDisplay, TabThenClose) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    QPointer<QWidget> window = edit;
    RunCellEntries(Target(edit), {
                                     {"25", kSalaries, "10.5", Qt::Key_Tab, {{kRounded}}, "11"},
                                 });
    TypeText(QStringLiteral("20.5")); // the Other cell, reached with Tab
    BoxAnswerer boxes({{kRounded}});
    QTest::mouseClick(edit->cmdClose, Qt::LeftButton);
    boxes.finish(QStringLiteral("Close"));
    EXPECT_TRUE(WaitUntil([&] { return !window || !window->isVisible(); }));
    EXPECT_EQ(StoredA("25", "Col_1"), QStringLiteral("11"));
    EXPECT_EQ(StoredA("25", "Col_2"), QStringLiteral("21"));
}

TEST_F(WorksheetAOnDisplay, CloseWithARefusedRowStaysOpen) {
    AddFailingTrigger(
        *gDB, "CREATE TRIGGER RefuseAmount BEFORE UPDATE OF Col_1 ON A WHEN NEW.Col_1 = 777 "
              "BEGIN SELECT RAISE(ABORT, 'amount refused'); END");
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    TypePending(edit, "23", kSalaries, "777");
    BoxAnswerer boxes({{"amount refused"}});
    QTest::mouseClick(edit->cmdClose, Qt::LeftButton);
    boxes.finish(QStringLiteral("Close"));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->grd->ColumnValue(kSalaries).toText(), QStringLiteral("777"));
    edit->dat->CancelUpdate();
}

TEST_F(WorksheetAOnDisplay, NextWithAPendingCentsEntry) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->cmdNext->isEnabled());
    TypePending(edit, "25", kOther, "2500.50");
    // Edit A's deactivation writes the pending entry, through its box, once: a window
    // manager activates the new window as it opens; on a bare server the test does.
    BoxAnswerer boxes({{kRounded}});
    QTest::mouseClick(edit->cmdNext, Qt::LeftButton);
    QWidget* next = FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A1"));
    ASSERT_NE(next, nullptr);
    next->show();
    next->activateWindow();
    boxes.finish(QStringLiteral("Next, A-1 activated"));
    EXPECT_TRUE(WaitUntil([&] { return StoredA("25", "Col_2") == QLatin1String("2501"); }))
        << StoredA("25", "Col_2").toStdString();
}

// Another window taken to the front while a cell is typed: the window's deactivation saves
// the row, through the rounding box.
TEST_F(WorksheetAOnDisplay, SwitchingWindowsWithAPendingCentsEntry) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    TypePending(edit, "25", kOther, "2500.50");
    BoxAnswerer boxes({{kRounded}});
    main_->show();
    main_->activateWindow();
    boxes.finish(QStringLiteral("switch to the main window"));
    EXPECT_TRUE(WaitUntil([&] { return StoredA("25", "Col_2") == QLatin1String("2501"); }))
        << StoredA("25", "Col_2").toStdString();
    // And back: the edit window takes the keys again.
    ASSERT_TRUE(ShowAndActivate(edit));
    RunCellEntries(Target(edit), {
                                     {"24", kOther, "7", Qt::Key_Down, {}, "7"},
                                 });
}

// Exit with an entry pending saves it (through its box) before it ends.
// Ctrl+Tab leaves the grid for the buttons, which Tab then takes in the order they stand (a
// disabled one skipped) and back to the grid; Ctrl+Page Down opens the next worksheet.
TEST_F(WorksheetAOnDisplay, TheKeyboardReachesEveryButton) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(ClickCell(edit->grd, RowOf(edit, "25"), kOther));
    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    QList<QWidget*> expected;
    for (QWidget* button : std::initializer_list<QWidget*>{
             edit->cmdPrevious, edit->cmdAdd, edit->cmdDelete, edit->cmdOpenView,
             edit->cmdRecalculate, edit->cmdClose, edit->cmdNext})
        if (button->isEnabled())
            expected << button;
    expected << edit->grd;
    QList<QWidget*> reached{QApplication::focusWidget()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        PressKey(Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    EXPECT_EQ(reached, expected);

    ASSERT_TRUE(edit->cmdNext->isEnabled());
    PressKey(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil(
        [] { return FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A1")) != nullptr; }));
}

TEST_F(WorksheetAOnDisplay, ExitWithAPendingCentsEntry) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    TypePending(edit, "25", kOther, "2500.50");
    BoxAnswerer boxes({{kRounded}});
    main_->Menu(QStringLiteral("mnuReportExit"))->trigger();
    boxes.finish(QStringLiteral("Exit"));
    EXPECT_EQ(StoredA("25", "Col_2"), QStringLiteral("2501"));
}

} // namespace
