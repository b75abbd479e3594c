#include "grid_fixture.h"
#include "platform/grid/data_grid.h"
#include "tests/platform/shown_grid.h"
#include "tests/support/test_responder.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

class DataGridTest : public GridFixture {
protected:
    void SetUp() override {
        rows = 30;
        GridFixture::SetUp();
        ASSERT_TRUE(ShowBoundGrid(window, grid, dat));
    }

    QPoint cellCenter(int row, int col) {
        return grid.visualRect(grid.model()->index(row, col)).center();
    }
    void clickCell(int row, int col) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(row, col));
    }
    // Opens the editor on a cell and types into it, as the user does.
    QLineEdit* typeInto(int row, int col, const QString& text) {
        grid.SetCurrentRow(row);
        grid.SetCurrentColumn(col);
        QTest::keyClick(&grid, Qt::Key_F2);
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }
    QToolButton* cellButton() { return grid.viewport()->findChild<QToolButton*>("cellButton"); }

    QWidget window;
    DataGrid grid{&window};
    QAbstractItemModelTester tester{grid.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(DataGridTest, CellEditedThenLeftByTheUserIsInTheTable) {
    QStringList changes;
    grid.Events().Change = [&](int col) { changes << grid.ColumnText(col); };
    ASSERT_TRUE(typeInto(0, kCol1, "512"));
    EXPECT_TRUE(grid.DataChanged());
    EXPECT_EQ(changes, QStringList({"5", "51", "512"}));
    EXPECT_EQ(stored(1, "Col_1"), FieldValue(Currency::fromWhole(100)));

    clickCell(1, kCol1);
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(stored(1, "Col_1"), FieldValue(Currency::fromWhole(512)));
    EXPECT_EQ(storedType(1, "Col_1"), "integer");
}

// A cell shows one line, so its editor stores one: a line break pasted into it is a blank, any
// other control character (which the cell would not show) is left out with a beep.
TEST_F(DataGridTest, PastedControlCharactersNeverReachTheTable) {
    const struct {
        const char* what;
        QString pasted;
        int column;
        const char* field;
        FieldValue stored;
        int beeps;
    } cases[] = {
        {"a line feed", QStringLiteral("Ann\nLee"), kCostCenter, "CostCenter",
         FieldValue("Ann Lee"), 0},
        {"a carriage return", QStringLiteral("Ann\rLee"), kCostCenter, "CostCenter",
         FieldValue("Ann Lee"), 0},
        {"CR LF", QStringLiteral("Ann\r\nLee"), kCostCenter, "CostCenter", FieldValue("Ann Lee"),
         0},
        {"a tab", QStringLiteral("Ann\tLee"), kCostCenter, "CostCenter", FieldValue("AnnLee"), 1},
        {"a NUL", QStringLiteral("Ann") + QChar(0) + QStringLiteral("Lee"), kCostCenter,
         "CostCenter", FieldValue("AnnLee"), 1},
        {"an ESC", QStringLiteral("Ann\x1b"), kCostCenter, "CostCenter", FieldValue("Ann"), 1},
        {"a tab in a number", QStringLiteral("\t51\t2"), kCol1, "Col_1",
         FieldValue(Currency::fromWhole(512)), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The editor of the row before is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLineEdit* editor = typeInto(0, c.column, QString());
        ASSERT_NE(editor, nullptr);
        QGuiApplication::clipboard()->setText(c.pasted);
        const BeepCounter beeps;
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(beeps.count(), c.beeps);
        clickCell(1, c.column);
        EXPECT_EQ(stored(1, c.field), c.stored);
    }
}

TEST_F(DataGridTest, CancelledColumnUpdateKeepsTheOldValue) {
    grid.Events().BeforeColUpdate = [](BeforeColUpdateArgs& a) { a.cancel = true; };
    ASSERT_TRUE(typeInto(0, kCostCenter, "Refused"));
    // The refusal keeps the user in the cell: the click that ended the entry does not move.
    clickCell(1, kCostCenter);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(stored(1, "CostCenter"), FieldValue("Name 1"));
    EXPECT_EQ(grid.model()->index(0, kCostCenter).data().toString(), "Name 1");
}

TEST_F(DataGridTest, HandlerThatReloadsAfterAnEntryKeepsIt) {
    // Windows reload every open grid after some entries, from inside the column event.
    grid.Events().AfterColUpdate = [&](int) { dat.Refresh(); };
    ASSERT_TRUE(typeInto(1, kCol1, "77"));
    clickCell(3, kCol1);
    EXPECT_EQ(stored(2, "Col_1"), FieldValue(Currency::fromWhole(77)));
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(grid.CurrentRow(), 3);
}

TEST_F(DataGridTest, BeforeColEditCanRefuseAndChangeCanCompleteTheTypedWord) {
    bool refuse = true;
    int edits = 0;
    grid.Events().BeforeColEdit = [&](int, bool& cancel) {
        ++edits;
        cancel = refuse;
    };
    EXPECT_EQ(typeInto(0, kCostCenter, "x"), nullptr);
    EXPECT_EQ(edits, 1);

    refuse = false;
    grid.Events().Change = [&](int col) {
        if (grid.ColumnText(col).startsWith(u'y', Qt::CaseInsensitive))
            grid.SetColumnText(col, "Yes");
    };
    ASSERT_TRUE(typeInto(0, kCostCenter, "y"));
    EXPECT_EQ(grid.ColumnText(kCostCenter), "Yes");
    EXPECT_TRUE(grid.UpdateRecord());
    EXPECT_EQ(stored(1, "CostCenter"), FieldValue("Yes"));
}

TEST_F(DataGridTest, RowThatCannotBeWrittenHoldsTheUserAndTheWindow) {
    // The editor takes no more than the column holds: a value set from code is too long.
    clickCell(0, kCostCenter);
    grid.SetColumnValue(kCostCenter, QStringLiteral("Far too long a name"));
    boxes.expect(QString());
    clickCell(2, kCostCenter);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(grid.ColumnValue(kCostCenter), FieldValue("Far too long a name"));

    boxes.expect(QString());
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    grid.SetColumnValue(kCostCenter, QStringLiteral("Fits"));
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&window, &deactivate);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(stored(1, "CostCenter"), FieldValue("Fits"));
    EXPECT_TRUE(window.close());
}

TEST_F(DataGridTest, PositionFollowsTheDataControlAndCanBeSetFromCode) {
    std::vector<std::pair<int, int>> changes;
    grid.Events().RowColChange = [&](int row, int col) { changes.emplace_back(row, col); };
    grid.SetCurrentColumn(kCol1);
    ASSERT_TRUE(dat.FindFirst("LineNum = ?", {Currency::fromWhole(20)}));
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(19, kCol1));
    EXPECT_EQ(changes.back(), std::make_pair(0, int(kCol1)));

    grid.SetFirstVisibleRow(10);
    EXPECT_EQ(grid.FirstVisibleRow(), 10);
    EXPECT_EQ(grid.VisibleRow(), 9);

    dat.Refresh(); // back on the first row, in the same column
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, kCol1));
}

TEST_F(DataGridTest, RecordSelectorsSelectRowsAndReportTheChange) {
    int selChanges = 0;
    grid.Events().SelChange = [&] { ++selChanges; };
    const int y = grid.verticalHeader()->sectionViewportPosition(2) + grid.rowHeight(2) / 2;
    QTest::mouseClick(grid.verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.verticalHeader()->width() / 2, y));
    EXPECT_EQ(grid.SelectedRows(), QList<int>({2}));
    EXPECT_EQ(selChanges, 1);
    EXPECT_EQ(grid.CurrentRow(), 2);

    clickCell(4, kCol1); // a cell click drops the selected rows
    EXPECT_TRUE(grid.SelectedRows().isEmpty());
    EXPECT_EQ(selChanges, 2);
    clickCell(5, kCol1);
    EXPECT_EQ(selChanges, 2);
}

TEST_F(DataGridTest, CellButtonShowsOnTheCurrentCellOfItsColumn) {
    std::vector<int> clicks;
    grid.Events().ButtonClick = [&](int col) { clicks.push_back(col); };
    grid.SetColumnButton(kCol1, true);
    grid.SetCurrentColumn(kCostCenter);
    ASSERT_TRUE(cellButton());
    EXPECT_FALSE(cellButton()->isVisible());

    grid.SetCurrentColumn(kCol1);
    ASSERT_TRUE(cellButton()->isVisible());
    EXPECT_TRUE(grid.visualRect(grid.currentIndex()).contains(cellButton()->geometry().center()));
    QTest::mouseClick(cellButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, std::vector<int>({int(kCol1)}));
}

// In a row grown high and a column too narrow for it, the button stays a one-line square and
// the column widens to hold its widest word beside it.
TEST_F(DataGridTest, ACellButtonLeavesItsColumnsWidestWordReadable) {
    grid.SetRowHeight(1500);
    grid.SetColumnWidth(kCostCenter, 150);
    grid.SetColumnButton(kCostCenter, true);
    grid.SetCurrentColumn(kCostCenter);
    QApplication::processEvents();
    ASSERT_TRUE(cellButton()->isVisible());
    const QRect cell = grid.visualRect(grid.currentIndex());
    const QRect button = cellButton()->geometry();
    EXPECT_EQ(button.width(), button.height());
    EXPECT_LT(button.height(), cell.height() / 2);
    EXPECT_TRUE(cell.contains(button));
    // The word with its margins, less the grid line the measure counts in.
    const int wordPixels = grid.LongestWordWidth(kCostCenter, 15000) / 15 - 1;
    EXPECT_GT(wordPixels, 0);
    EXPECT_GE(button.left() - cell.left(), wordPixels);
    // The editor keeps to the cell beside the button.
    QLineEdit* editor = typeInto(0, kCostCenter, "x");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->geometry().intersects(cellButton()->geometry()));
}

TEST_F(DataGridTest, PopupMenuShowsOnlyVisibleItemsAndAnswersTheSlot) {
    PopupMenu menu =
        PopupMenu::FromCaptions("Basis", {"A - Cost", "Hidden", "B - Amounts Received"});
    menu.items[1].visible = false;
    QStringList shown;
    // Answers the menu once it is up; closes whatever popup is left after a second, so a
    // failure cannot hang the run.
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMenu* popup = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                popup = m;
        if (popup) {
            poll.stop();
            for (QAction* action : popup->actions())
                shown << action->text();
            popup->setActiveAction(popup->actions().last());
            QTest::keyClick(popup, Qt::Key_Return);
        } else if (++ticks > 100) {
            poll.stop();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMenu*>(w))
                    w->close();
        }
    });
    poll.start(10);
    EXPECT_EQ(grid.ShowPopupMenu(menu), 2);
    EXPECT_EQ(shown, QStringList({"A - Cost", "B - Amounts Received"}));

    const auto previous = SetPopupMenuHandler([](const PopupMenu& m) { return m.Count() - 3; });
    EXPECT_EQ(grid.ShowPopupMenu(menu), 0);
    SetPopupMenuHandler(previous);
}

// The text color paints the cells and the editor, and leaves every grid the palette it
// inherits: the style keeps the pieces it paints for a header or a scroll bar by palette, and
// a palette of each grid's own would add pieces with every grid shown, kept after it is gone.
TEST_F(DataGridTest, ForeColorPaintsTheCellsAndTheEditorWithTheInheritedPalette) {
    const QColor blue(0, 0, 255);
    DataGrid other(&window);
    other.SetDataSource(&dat);
    grid.SetForeColor(blue);
    other.SetForeColor(blue);
    EXPECT_EQ(grid.horizontalHeader()->palette().cacheKey(),
              other.horizontalHeader()->palette().cacheKey());
    EXPECT_EQ(grid.verticalScrollBar()->palette().cacheKey(),
              other.verticalScrollBar()->palette().cacheKey());

    const QRect cell = grid.visualRect(grid.model()->index(0, kCostCenter));
    const QImage painted = grid.viewport()->grab(cell).toImage();
    int bluePixels = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            const QColor pixel = painted.pixelColor(x, y);
            bluePixels += pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100;
        }
    EXPECT_GT(bluePixels, 0) << "the cell's text is painted in the grid's color";

    const QLineEdit* editor = typeInto(0, kCostCenter, QStringLiteral("X"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->palette().color(QPalette::Text), blue);
}

TEST_F(DataGridTest, LayoutIsInTwipsAndUserResizesRaiseEvents) {
    grid.SetColumnWidth(kCostCenter, 3500);
    EXPECT_EQ(grid.columnWidth(kCostCenter), 233);
    EXPECT_EQ(grid.ColumnWidth(kCostCenter), 3500);

    std::vector<int> resized;
    bool refuse = false;
    grid.Events().ColResize = [&](int col, bool& cancel) {
        resized.push_back(col);
        cancel = refuse;
    };
    grid.horizontalHeader()->resizeSection(kCostCenter, 100);
    EXPECT_EQ(grid.ColumnWidth(kCostCenter), 1500);
    refuse = true;
    grid.horizontalHeader()->resizeSection(kCostCenter, 50);
    EXPECT_EQ(grid.ColumnWidth(kCostCenter), 1500);
    EXPECT_EQ(resized, std::vector<int>({int(kCostCenter), int(kCostCenter)}));

    grid.Events().RowResize = [&](bool&) {
        if (grid.RowHeight() < 230)
            grid.SetRowHeight(230);
    };
    grid.verticalHeader()->resizeSection(3, 6);
    EXPECT_EQ(grid.RowHeight(), 230);
    EXPECT_EQ(grid.rowHeight(7), 15); // one height for every row
    grid.verticalHeader()->resizeSection(3, 30);
    EXPECT_EQ(grid.RowHeight(), 450);

    grid.SetColumnVisible(kLineNum, false);
    EXPECT_TRUE(grid.isColumnHidden(kLineNum));
    grid.RemoveColumn(kLineNum);
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_FALSE(grid.isColumnHidden(0));
}

// Captions end each line with a carriage return; the last line is the column number.
TEST_F(DataGridTest, HeaderGrowsToAWrappedCaptionAndKeepsTheNumbersLevel) {
    const auto shownLines = [&](int col) {
        return grid.model()->headerData(col, Qt::Horizontal).toString().split(u'\n');
    };
    grid.SetHeadLines(2);
    for (int col : {kLineNum, kCostCenter, kCol1, kCol2})
        grid.SetColumnCaption(col, QStringLiteral("Name\r%1\r").arg(col));
    const int twoLines = grid.horizontalHeader()->height();

    grid.SetColumnCaption(kCol1, QStringLiteral("Incr\rLine\rNo.\r3\r"));
    EXPECT_GT(grid.horizontalHeader()->height(), twoLines);
    EXPECT_EQ(shownLines(kCol1), QStringList({"Incr", "Line", "No.", "3"}));
    EXPECT_EQ(shownLines(kCol2), QStringList({"", "", "Name", "3"}));
    // A hidden column's caption does not count.
    grid.SetColumnVisible(kCol1, false);
    EXPECT_EQ(grid.horizontalHeader()->height(), twoLines);
    EXPECT_EQ(shownLines(kCol2), QStringList({"Name", "3"}));

    // A blank number line past the heading height is not worth a line of its own.
    grid.SetHeadLines(1);
    for (int col : {kLineNum, kCostCenter, kCol2})
        grid.SetColumnCaption(col, QStringLiteral("Level\r"));
    const int oneLine = grid.horizontalHeader()->height();
    EXPECT_LT(oneLine, twoLines);
    grid.SetColumnCaption(kLineNum, QStringLiteral("Level\r   \r"));
    EXPECT_EQ(grid.horizontalHeader()->height(), oneLine);
    EXPECT_EQ(shownLines(kLineNum).first(), QStringLiteral("Level"));
}

// Heights of wrapped texts are kept for every grid by text, width and font: each row must
// still follow its own text, its column's width and the grid's font.
TEST_F(DataGridTest, WrappedRowsGrowToTheirTextInTheirWidthAndFont) {
    const auto setName = [&](int line, const char* name) {
        db->Execute("UPDATE A SET CostCenter = ? WHERE LineNum = ?",
                    {QString::fromLatin1(name), Currency::fromWhole(line)});
    };
    setName(2, "Ww Ww");
    setName(3, "Ww Ww Ww");
    dat.Refresh();
    grid.SetColumnWordWrap(kCostCenter, true);
    grid.SetColumnWidth(kCostCenter, grid.TextWidthTwips(QStringLiteral("Ww Ww")) + 300);
    grid.FittedRowsHeight();
    const int one = grid.rowHeight(0), two = grid.rowHeight(1), three = grid.rowHeight(2);
    EXPECT_EQ(one, grid.verticalHeader()->defaultSectionSize());
    EXPECT_EQ(two, one) << "two words fit the width";
    EXPECT_GT(three, two);

    // A row's new text, not the height of its old one.
    setName(2, "Ww Ww Ww");
    setName(3, "Ww");
    dat.Refresh();
    grid.FittedRowsHeight();
    EXPECT_EQ(grid.rowHeight(1), three);
    EXPECT_EQ(grid.rowHeight(2), one);

    // Another grid on the same rows, in the same font and widths, has the same heights; in a
    // wider column or a larger font they differ.
    DataGrid other(&window);
    other.setFont(grid.font());
    other.SetDataSource(&dat);
    other.SetColumnWordWrap(kCostCenter, true);
    other.SetColumnWidth(kCostCenter, grid.ColumnWidth(kCostCenter));
    other.FittedRowsHeight();
    EXPECT_EQ(other.rowHeight(1), three);
    other.SetColumnWidth(kCostCenter, other.TextWidthTwips(QStringLiteral("Ww Ww Ww")) + 300);
    other.FittedRowsHeight();
    EXPECT_EQ(other.rowHeight(1), one);
    other.SetColumnWidth(kCostCenter, grid.ColumnWidth(kCostCenter));
    QFont larger = grid.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    other.setFont(larger);
    other.FittedRowsHeight();
    EXPECT_GT(other.rowHeight(1), three);
}

} // namespace
