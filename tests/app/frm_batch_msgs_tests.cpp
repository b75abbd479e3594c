/*
 * Checks the message window at three depths: the layout arithmetic in twips, a window filled and
 * resized directly, and the window that the program's hooks open when a message log ends. The hook
 * tests share the open report's database and the global log prefix, so their fixture sets up a
 * report before the main window and clears both afterwards. There a log is begun, messages are
 * shown into it, and ending it with true brings up the window that the test then looks for among
 * the top-level widgets.
 */
#include "app/frm_batch_msgs.h"

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "tests/app/main_window_test_reset.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(LayoutBatchMsgs, PlacesControlsAndSnapsSmallWindows) {
    struct Case {
        QSize window;
        QSize snapped;
        QRect grid;
        int messageWidth;
        QPoint close;
    };
    // Sizes below 2000 x 3000 twips are raised to that, each side on its own: 1500 x 4000 becomes
    // 2000 x 4000. The rest follows from the snapped size. For 9000 x 6000 the grid is 9000 - 300
    // = 8700 wide and 6000 - 1700 = 4300 high, the message column gets 8700 - 600 - 800 - 70 =
    // 7230, and the button sits at 9000 - 1875 = 7125, 6000 - 900 = 5100.
    const Case cases[] = {
        {{9000, 6000}, {9000, 6000}, {100, 500, 8700, 4300}, 7230, {7125, 5100}},
        {{1000, 1000}, {2000, 3000}, {100, 500, 1700, 1300}, 230, {125, 2100}},
        {{1500, 4000}, {2000, 4000}, {100, 500, 1700, 2300}, 230, {125, 3100}},
    };
    for (const Case& c : cases) {
        const BatchMsgsLayout layout = LayoutBatchMsgs(c.window);
        EXPECT_EQ(layout.window, c.snapped);
        EXPECT_EQ(layout.grid, c.grid);
        EXPECT_EQ(layout.levelColumnWidth, 600);
        EXPECT_EQ(layout.formColumnWidth, 800);
        EXPECT_EQ(layout.messageColumnWidth, c.messageWidth);
        EXPECT_EQ(layout.closeButton, c.close);
        EXPECT_EQ(layout.titleWidth, c.snapped.width());
    }
}

const MessagesWindowContent kContent{
    QStringLiteral("The following messages were generated during the NewCRF process."),
    {{"E", "A", "first"}, {"W", "A-1", "second"}}};

TEST(FrmBatchMsgs, ListsMessagesReadOnlyUnderFixedHeadings) {
    FrmBatchMsgs window;
    window.setContent(kContent);
    EXPECT_EQ(window.objectName(), QStringLiteral("frmBatchMsgs"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("View Messages"));
    EXPECT_EQ(window.cmdClose->text(), QStringLiteral("&Close"));
    EXPECT_EQ(window.tbTitle->text(), kContent.title);

    QTableWidget& grid = *window.flxGrid;
    ASSERT_EQ(grid.columnCount(), 3);
    ASSERT_EQ(grid.rowCount(), 2);
    const char* const headings[] = {"Level", "Form", "Message"};
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid.horizontalHeaderItem(column)->text(), QLatin1String(headings[column]));
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("A"));
    EXPECT_EQ(grid.item(1, 2)->text(), QStringLiteral("second"));
    // The missing flag keeps the cell itself from being edited, while the grid's triggers keep a
    // key or click from opening an editor.
    EXPECT_FALSE(grid.item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(grid.currentRow(), 0);
}

TEST(FrmBatchMsgs, ResizeSnapsAndLaysOutInTwips) {
    FrmBatchMsgs window;
    window.show();         // a hidden window gets its resize events only when shown
    window.resize(67, 67); // 1000 x 1000 twips
    // Pixels are 15 twips, so the minimum width of 2000 is no whole number of them: 133 pixels
    // give 1995, 134 give 2010. The width must be rounded up, and by less than one pixel.
    EXPECT_GE(window.width() * 15, 2000);
    EXPECT_GE(window.height() * 15, 3000);
    EXPECT_LT(window.width() * 15, 2000 + 15);

    window.resize(600, 400); // 9000 x 6000 twips
    // The twips of the 9000 x 6000 layout case, rounded to the nearest pixel: 100 / 15 gives 7,
    // 500 / 15 gives 33 and 4300 / 15 gives 287.
    EXPECT_EQ(window.flxGrid->geometry(), QRect(7, 33, 580, 287));
    EXPECT_EQ(window.flxGrid->columnWidth(2), 482);
    EXPECT_EQ(window.cmdClose->pos(), QPoint(475, 340));
    EXPECT_EQ(window.tbTitle->width(), 600);
}

// The hooks as the program's wiring installs them.
class MessagesWindowHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        SetOpenReportDatabase(Database::Create(folder_.filePath(QStringLiteral("TEST.CRF"))));
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
    }
    void TearDown() override {
        ResetProgramWiringAfterTest(main_);
        TakeOpenReportDatabase().reset();
        gMsgLogPrefix.clear();
    }
    static FrmBatchMsgs* openWindow() {
        // A hidden window is passed over, so null means that none is on screen, even if one still
        // awaits deletion.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("frmBatchMsgs") && widget->isVisible())
                return qobject_cast<FrmBatchMsgs*>(widget);
        return nullptr;
    }
    QTemporaryDir folder_;
    std::unique_ptr<frmMain> main_;
};

TEST_F(MessagesWindowHooksTest, EndShowsTheWindowAndTheNextBeginClosesIt) {
    BeginMessageLog(QStringLiteral("NewCRF"));
    // Logged in the reverse of the order expected in the grid, so rows listed simply as they
    // arrived would fail. The form column holds "A-1", without the word "Worksheet".
    ShowMessage(QStringLiteral("second"), vb::Question, QStringLiteral("Worksheet A-1"));
    ShowMessage(QStringLiteral("first"), vb::Critical, QStringLiteral("Worksheet A"));
    EndMessageLog(QStringLiteral("NewCRF"), true);

    QPointer<FrmBatchMsgs> window = openWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->flxGrid->item(0, 0)->text(), QStringLiteral("E"));
    EXPECT_EQ(window->flxGrid->item(1, 1)->text(), QStringLiteral("A-1"));

    BeginMessageLog(QStringLiteral("CalcAll"));
    // No event loop runs here, so a deleteLater would stay queued. Delivering it by hand lets the
    // QPointer turn null if the window was really deleted and not just hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EndMessageLog(QStringLiteral("CalcAll"), false);
}

TEST_F(MessagesWindowHooksTest, CloseButtonUnloadsTheWindow) {
    BeginMessageLog(QStringLiteral("NewCRF"));
    ShowMessage(QStringLiteral("one"));
    EndMessageLog(QStringLiteral("NewCRF"), true);
    QPointer<FrmBatchMsgs> window = openWindow();
    ASSERT_TRUE(window);
    window->cmdClose->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    // Closing the window discards only the view: the log's table stays in the report's database.
    EXPECT_TRUE(gDB->TableExists(QStringLiteral("NewCRFErrLog")));
}

} // namespace
