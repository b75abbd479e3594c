// A click through the X server that misses its cell names what took it: a window that stands
// over the grid takes the clicks, and the failure says which, as a soak's failure must.

#include "platform/grid/data_grid.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_on_display.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/support/x_steps.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

using MissedClick = MainWindowOnNewReport;

TEST_F(MissedClick, NamesTheWindowThatTookTheClicks) {
    WorksheetWindow* edit = OpenActiveWorksheetWindow("edit", "A");
    ASSERT_TRUE(edit);
    DataGrid* grid = edit->grd;
    // A window of no manager's placing, over the whole grid.
    QWidget cover(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                               Qt::WindowStaysOnTopHint);
    cover.setObjectName(QStringLiteral("coverOverTheGrid"));
    cover.setGeometry(QRect(grid->viewport()->mapToGlobal(QPoint()), grid->viewport()->size()));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    ASSERT_TRUE(WaitForXQueue());
    const int row = grid->CurrentRow() + 2;
    EXPECT_NONFATAL_FAILURE(XClickCell(grid, row, 2),
                            "its press went to QWidget \"coverOverTheGrid\"");
}

} // namespace
