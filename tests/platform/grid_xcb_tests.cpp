// The data-bound grid with real keys on the xcb platform: a box that a cell check opens while
// the entry is written deactivates the window; the entry is still written when it closes. A
// refused entry keeps the user in its cell, and the keyboard leaves the grid for the window's
// buttons.

#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "tests/platform/grid_fixture.h"
#include "tests/support/window_test_helper.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace wintest;

namespace {

class GridEntries : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        previous_ = SetMessageBoxHandler(ShowQtMessageBox);
        auto* layout = new QVBoxLayout(&window_);
        grid_ = new DataGrid(&window_);
        layout->addWidget(grid_);
        grid_->SetDataSource(&dat);
        grid_->ReBind();
        // The check of the amount column warns of every entry, as a rounding check does.
        grid_->Events().BeforeColUpdate = [](BeforeColUpdateArgs& args) {
            MsgBox(QStringLiteral("Your entry is being rounded."), vb::Information | vb::OKOnly,
                   QStringLiteral("Entry Warning"));
            args.newValue = 42.0;
        };
        window_.resize(600, 300);
        ASSERT_TRUE(ShowAndActivate(&window_));
    }
    void TearDown() override {
        SetMessageBoxHandler(previous_);
        GridFixture::TearDown();
    }
    QWidget window_;
    DataGrid* grid_ = nullptr;
    MessageBoxHandler previous_;
};

TEST_F(GridEntries, ABoxOfTheCellCheckDoesNotLoseTheEditor) {
    const GridUnderTest target{
        grid_, [](const QString& line) { return line.toInt() - 1; },
        [this](const CellEntry& entry) { return stored(entry.row.toInt(), "Col_2").toText(); }};
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(ShowAndActivate(&window_));
        RunCellEntries(target, {{"2", kCol2, "41.7", key, {{"being rounded", "OK"}}, "42"}});
        db->Execute("UPDATE A SET Col_2 = NULL");
        dat.Refresh();
    }
}

// An entry that the window's deactivation commits (another window of the program comes to
// the front, a menu's dialog opens) keeps the user in its cell, with a box of its check and
// without one: hiding its editor does not pass the focus on as Tab does.
TEST_F(GridEntries, AnEntryCommittedByDeactivationStaysInItsCell) {
    for (const bool box : {true, false}) {
        SCOPED_TRACE(box ? "with a box" : "without a box");
        if (!box)
            grid_->Events().BeforeColUpdate = {};
        ASSERT_TRUE(ShowAndActivate(&window_));
        ASSERT_TRUE(ClickCell(grid_, 1, kCol1));
        TypeText(QStringLiteral("5"));
        ASSERT_TRUE(grid_->IsEditing());
        QWidget other;
        other.resize(200, 100);
        BoxAnswerer answers(box ? QList<Box>{{QStringLiteral("being rounded")}} : QList<Box>{});
        ASSERT_TRUE(ShowAndActivate(&other));
        EXPECT_TRUE(answers.finish());
        ASSERT_TRUE(ShowAndActivate(&window_));
        EXPECT_EQ(grid_->CurrentRow(), 1);
        EXPECT_EQ(grid_->CurrentColumn(), kCol1);
        EXPECT_FALSE(stored(2, "Col_1").isNull());
        db->Execute("UPDATE A SET Col_1 = NULL");
        dat.Refresh();
    }
}

// A check that refuses letters after its box, as the worksheets' numeric checks do.
class GridRefusals : public GridEntries {
protected:
    void SetUp() override {
        GridEntries::SetUp();
        if (HasFatalFailure())
            return;
        grid_->Events().BeforeColUpdate = [](BeforeColUpdateArgs& args) {
            if (args.newValue.toText().contains(u'x')) {
                MsgBox(QStringLiteral("Entry refused."), vb::Critical | vb::OKOnly,
                       QStringLiteral("Entry Error"));
                args.cancel = true;
            }
        };
        button_ = new QPushButton(QStringLiteral("Button"), &window_);
        window_.layout()->addWidget(button_);
    }
    GridUnderTest Target() {
        return {grid_, [](const QString& line) { return line.toInt() - 1; },
                [this](const CellEntry& entry) {
                    return stored(entry.row.toInt(), entry.column == kCol1 ? "Col_1" : "Col_2")
                        .toText();
                }};
    }
    QPushButton* button_ = nullptr;
};

// Whatever key ends the refused entry, the user is left in its cell with the old value, no
// editor open elsewhere, and what is typed next goes into that cell.
TEST_F(GridRefusals, ARefusedEntryKeepsTheUserInItsCell) {
    const Box refused{QStringLiteral("Entry refused.")};
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Down, Qt::Key_Up,
                              Qt::Key_Return, Qt::Key_PageDown}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(ShowAndActivate(&window_));
        RunCellEntries(Target(),
                       {{"2", kCol1, "1x", key, {refused}, "200", {"2", kCol1}, "7", "7"}});
        EXPECT_EQ(grid_->CurrentRow(), 1);
        dat.CancelUpdate();
    }
}

// A click on another cell is refused the same way.
TEST_F(GridRefusals, AClickElsewhereAfterARefusedEntryStaysInItsCell) {
    ASSERT_TRUE(ClickCell(grid_, 1, kCol1));
    TypeText(QStringLiteral("x"));
    BoxAnswerer answers({{QStringLiteral("Entry refused.")}});
    const QModelIndex other = grid_->model()->index(2, kCol2);
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid_->visualRect(other).center());
    EXPECT_TRUE(answers.finish());
    EXPECT_EQ(grid_->CurrentRow(), 1);
    EXPECT_EQ(grid_->CurrentColumn(), kCol1);
}

// Tab on the last cell, Shift+Tab on the first and Ctrl+Tab anywhere leave the grid for the
// window's other controls, from the grid or from a cell being typed.
TEST_F(GridRefusals, TheKeyboardLeavesTheGridForTheButtons) {
    const int lastRow = grid_->model()->rowCount() - 1;
    const int lastCol = grid_->ColumnCount() - 1;
    ASSERT_TRUE(ClickCell(grid_, lastRow, lastCol));
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(WaitUntil([&] { return button_->hasFocus(); })) << "Tab on the last cell";
    PressKey(Qt::Key_Backtab);
    EXPECT_TRUE(WaitUntil([&] { return grid_->hasFocus(); })) << "Shift+Tab back";

    ASSERT_TRUE(ClickCell(grid_, lastRow, lastCol));
    TypeText(QStringLiteral("5"));
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(WaitUntil([&] { return button_->hasFocus(); })) << "Tab from the editor";
    EXPECT_EQ(grid_->ColumnValue(lastCol).toText(), QStringLiteral("5"));

    ASSERT_TRUE(ClickCell(grid_, 0, 0));
    PressKey(Qt::Key_Backtab);
    EXPECT_TRUE(WaitUntil([&] { return button_->hasFocus(); })) << "Shift+Tab, first cell";

    ASSERT_TRUE(ClickCell(grid_, 1, kCol1));
    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return button_->hasFocus(); })) << "Ctrl+Tab";

    // Tab inside the grid still goes from cell to cell.
    ASSERT_TRUE(ClickCell(grid_, 1, kCol1));
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(grid_->CurrentColumn(), kCol2);
    EXPECT_TRUE(grid_->hasFocus());
}

// A character typed into a locked cell beeps and the current cell stays, though it begins
// another row's value ("N" of "Name 3"); a key that types nothing does not beep.
TEST_F(GridRefusals, TypingIntoALockedCellBeeps) {
    grid_->SetColumnLocked(kCostCenter, true);
    ASSERT_TRUE(ClickCell(grid_, 1, kCostCenter));
    BeepCounter beeps;
    TypeText(QStringLiteral("Nab"));
    EXPECT_EQ(grid_->CurrentRow(), 1);
    PressKey(Qt::Key_Right);
    EXPECT_EQ(beeps.count(), 3);
    EXPECT_FALSE(grid_->IsEditing());
    EXPECT_EQ(grid_->CurrentRow(), 1);
    EXPECT_EQ(grid_->ColumnValue(kCostCenter).toText(), QStringLiteral("Name 2"));
}

} // namespace
