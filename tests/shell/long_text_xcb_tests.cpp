// A description of any length opens its windows about as soon as an ordinary one: S-2's
// Description column has no size, so another tool may write 10 MB into it. Its row shows the
// text's start, no taller than the screen.

#include "platform/grid/data_grid.h"
#include "shell/globals.h"
#include "tests/shell/whole_report_windows_fixture.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/painted_text.h"

#include <QElapsedTimer>
#include <QScreen>
#include <algorithm>
#include <limits>

using namespace wintest;

namespace {

class LongText : public WholeReportWindows {
protected:
    // How long the window takes to open with its rows laid out, in milliseconds; the window
    // is left open.
    static qint64 OpenedIn(const char* mode, WorksheetWindow** window) {
        QElapsedTimer timer;
        timer.start();
        *window = Open(mode, QStringLiteral("S2"));
        // The rows are fitted to their text before they are first painted.
        QCoreApplication::processEvents();
        return timer.elapsed();
    }
};

TEST_F(LongText, ATenMegabyteDescriptionOpensItsWindowsAsAnOrdinaryOne) {
    // Each window once first: the first window of a run measures the screen.
    for (const char* mode : {"edit", "view"}) {
        WorksheetWindow* window = nullptr;
        OpenedIn(mode, &window);
        ASSERT_NE(window, nullptr);
        window->close();
    }
    const QString text = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing. ")
                             .repeated(10 * 1024 * 1024 / 52);
    for (const char* mode : {"edit", "view"}) {
        SCOPED_TRACE(mode);
        const FieldValue line = Currency::fromWhole(18);
        gDB->Execute(QStringLiteral("UPDATE S2 SET Description = 'Employer.' WHERE LineNum = ?"),
                     {line});
        WorksheetWindow* window = nullptr;
        // The quickest of three ordinary opens: a loaded machine slows some.
        qint64 ordinary = std::numeric_limits<qint64>::max();
        for (int open = 0; open < 3; ++open) {
            ordinary = std::min(ordinary, OpenedIn(mode, &window));
            ASSERT_NE(window, nullptr);
            window->close();
        }
        gDB->Execute(QStringLiteral("UPDATE S2 SET Description = ? WHERE LineNum = ?"),
                     {text, line});
        const qint64 opened = OpenedIn(mode, &window);
        ASSERT_NE(window, nullptr);
        // A generous ratio: reading the 10 MB from the file is the dearest step left, a few
        // times an ordinary open; measuring the whole text took minutes.
        EXPECT_LT(opened, 20 * ordinary) << "an ordinary open took " << ordinary << " ms";

        // The row is no taller than the screen and shows the text's start, cut with an
        // ellipsis.
        DataGrid* grid = window->grd;
        const int row = RowOfLine(window, QStringLiteral("18"));
        ASSERT_GE(row, 0);
        EXPECT_LE(grid->rowHeight(row), grid->screen()->availableGeometry().height() * 11 / 10);
        int col = 0;
        while (col < grid->ColumnCount() && grid->Column(col).dataField != u"Description")
            ++col;
        ASSERT_LT(col, grid->ColumnCount());
        const QModelIndex cell = grid->model()->index(row, col);
        grid->scrollTo(cell, QAbstractItemView::PositionAtTop);
        QString painted;
        for (const PaintedRun& run : PaintedRuns(grid->viewport(), grid->visualRect(cell)))
            painted += run.text;
        EXPECT_TRUE(painted.startsWith(QLatin1String("Lorem ipsum")))
            << painted.left(80).toStdString();
        window->close();
    }
}

} // namespace
