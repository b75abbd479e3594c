// A key typed right after a button's Alt key, with real keys through the X server, both
// queued before the program sees the first: the button's click comes first, and the key
// lands in the row it made, never in the row the user was on before it.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/globals.h"
#include "tests/shell/whole_report_windows_fixture.h"
#include "tests/support/skip_group.h"
#include "tests/support/test_responder.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QPushButton>

using namespace wintest;

namespace {

class ButtonKeys : public WholeReportWindows {
protected:
    void SetUp() override {
        WholeReportWindows::SetUp();
        if (!XInputAvailable())
            SKIP_GROUP("xdotool", "xdotool is not installed");
    }
};

// A-1's Code column.
constexpr int kCode = 2;

// On A-1's first line, its code A typed, Alt+A and at once B: Add makes the second line
// first, and the letter, kept while Add runs, is typed into the new line; the first line
// keeps its code.
TEST_F(ButtonKeys, AKeyTypedRightAfterAddNeverLandsInTheRowBefore) {
    WorksheetWindow* edit = Open("edit", QStringLiteral("A1"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(XActivate(edit));
    DataGrid* grid = edit->grd;
    const int before = grid->model()->rowCount();
    ASSERT_TRUE(XClick(edit->cmdAdd));
    ASSERT_TRUE(WaitUntil([&] { return grid->model()->rowCount() == before + 1; }));
    ASSERT_TRUE(XActivate(edit));
    ASSERT_TRUE(XClickCell(grid, before, kCode, QStringLiteral("A")));
    ASSERT_TRUE(XPressKey(Qt::Key_Return));
    ASSERT_EQ(grid->CurrentRow(), before);
    ASSERT_EQ(grid->ColumnText(kCode), QStringLiteral("A"));

    BoxAnswerer boxes({});
    ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("alt+a"), QStringLiteral("B")}));
    ASSERT_TRUE(WaitForXQueue());
    ASSERT_TRUE(WaitUntil([&] { return grid->model()->rowCount() == before + 2; }))
        << "Add made no line";
    EXPECT_EQ(NzText(edit->dat->Value(before, grid->Column(kCode).field)), QStringLiteral("A"))
        << "the key typed after Alt+A went into the line before";
    EXPECT_EQ(grid->CurrentRow(), before + 1);
    EXPECT_EQ(grid->ColumnText(grid->CurrentColumn()), QStringLiteral("B"))
        << "the key after Alt+A was lost";
    EXPECT_TRUE(boxes.finish(QStringLiteral("Alt+A then B")));
}

} // namespace
