// The windows of worksheet S Parts I and III and of S-3 Parts I to III as a user meets them:
// opened through the framework, keys typed into the real grid on a real display, the real
// boxes answered by clicking, the pick list answered for the user.

#include "tests/support/qstring_printer.h"
#include "tests/worksheets/s/family_s_window_fixture.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace wintest;

namespace {

// Grid column 0 holds the line number and column 1 the description, so the entry columns start at
// 2. Grid column 2 therefore shows the table's Col_1.
constexpr int kFirstEntry = 2;
constexpr int kSecondEntry = 3;

// Each test opens windows through the fixture, types or clicks in the grid, then compares the
// grid, the headings and the stored cells. RunEntries takes rows of line, column, typed text, the
// key that ends the entry, the boxes expected and the value expected afterwards. Rows run in order
// on the same table, so a refused entry is expected to show what an earlier row left. Headings,
// locks and the pick-list button follow the current line, which is why tests click a line before
// they look at them.
class WorksheetSPartsOnScreen : public FamilySWindowsOnScreen {};

TEST_F(WorksheetSPartsOnScreen, PartOneEditChecksTheResubmissionsAndKeepsASavedUtilization) {
    // The view is opened first and stays open during the edits, because the end of the test checks
    // that saved rows reach it.
    WorksheetWindow* view = Open("view", "Sp1");
    WorksheetWindow* edit = Open("edit", "Sp1");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(edit->dat->RecordCount(), 2);
    EXPECT_FALSE(edit->grd->Column(3).visible);
    EXPECT_FALSE(edit->grd->Column(4).visible);
    EXPECT_FALSE(edit->cmdAdd->isEnabled());
    EXPECT_TRUE(edit->cmdOpenView->isEnabled());
    // Switched on by hand so that finding it off after the entries can only come from the editing.
    BuildMenu()->setEnabled(true);
    RunEntries(edit, "Sp1",
               {
                   {"3", kFirstEntry, " ", Qt::Key_Down, {}, "0"},
                   {"3", kFirstEntry, "2.6", Qt::Key_Down, {{"being rounded"}}, "3"},
                   {"3",
                    kFirstEntry,
                    "12",
                    Qt::Key_Return,
                    {{"Enter a number between zero and nine (0-9)."}},
                    "3"},
                   {"3", kFirstEntry, "-1", Qt::Key_Return, {{"between zero and nine"}}, "3"},
                   {"3", kFirstEntry, "abc", Qt::Key_Return, {{"only accepts numeric data"}}, "3"},
                   {"4", kFirstEntry, "L", Qt::Key_Up, {}, "L"},
                   {"4", kFirstEntry, "x", Qt::Key_Up, {{"This field may only be"}}, "L"},
               });
    EXPECT_FALSE(BuildMenu()->isEnabled()) << "an edit turns the build menu off";
    // The saved rows reached the open view window.
    EXPECT_EQ(view->dat->StoredValue(2, view->dat->FieldIndex("Col_1")), FieldValue("3"));
    EXPECT_EQ(view->dat->StoredValue(3, view->dat->FieldIndex("Col_1")), FieldValue("L"));
}

TEST_F(WorksheetSPartsOnScreen, PartOneUtilizationTakesOneLetterAsTypedOrPicked) {
    WorksheetWindow* edit = Open("edit", "Sp1");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(ClickLine(edit, "3", kFirstEntry));
    EXPECT_TRUE(Heading(edit, kFirstEntry).startsWith("Resub-"))
        << Heading(edit, kFirstEntry).toStdString();
    EXPECT_FALSE(edit->grd->Column(kFirstEntry).button);
    const struct {
        const char* typed;
        const char* stored;
    } typings[] = {{"v", "V"}, {"Vaccines", "V"}, {"n", "N"}, {"full", "F"}};
    for (const auto& [typed, stored] : typings) {
        ASSERT_TRUE(ShowAndActivate(edit));
        ASSERT_TRUE(ClickLine(edit, "4", kFirstEntry));
        TypeText(QString::fromLatin1(typed));
        // The cell already shows the single capital letter before the row is left, so the
        // shortening happens during typing and not on saving. "full" shows as "F" at this point.
        EXPECT_EQ(edit->grd->ColumnText(kFirstEntry), QString::fromLatin1(stored)) << typed;
        PressKey(Qt::Key_Up);
        EXPECT_EQ(Cell("Sp1", "4", "Col_1"), FieldValue(stored)) << typed;
    }
    ASSERT_TRUE(ClickLine(edit, "4", kFirstEntry));
    EXPECT_EQ(Heading(edit, kFirstEntry), QStringLiteral("Utilization|(F/L/N/V)|1"));
    ASSERT_TRUE(edit->grd->Column(kFirstEntry).button);
    auto* button = edit->grd->findChild<QToolButton*>(QStringLiteral("cellButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitUntil([button] { return button->isVisible(); }));
    // Has to be set before the click, since the menu is answered while it is being shown. The
    // index counts from 0, so 2 picks "Vaccines". The cell holds "F" from the last typing, so the
    // "V" stored below must come from the pick.
    popupAnswer_ = 2;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(shownMenus_.size(), 1u);
    EXPECT_EQ(shownMenus_.at(0).items.at(2).caption, QStringLiteral("Vaccines"));
    PressKey(Qt::Key_Up);
    EXPECT_EQ(Cell("Sp1", "4", "Col_1"), FieldValue("V"));
    EXPECT_FALSE(edit->grd->Column(kFirstEntry).button) << "line 3 has no pick list";

    // A column resize gives the column its heading from the heading table again.
    QHeaderView* header = edit->grd->horizontalHeader();
    // The width has to change really, because a header reports no resize when the size stays the
    // same.
    header->resizeSection(kFirstEntry, header->sectionSize(kFirstEntry) + 20);
    EXPECT_EQ(Heading(edit, kFirstEntry), QStringLiteral("Resubmittions|1"));
}

TEST_F(WorksheetSPartsOnScreen, S3PartTwoStoresClearedAndFractionalAmountsWhole) {
    SetCell("S3p2", "3", "Col_1", 500);
    WorksheetWindow* edit = Open("edit", "S3p2");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->grd->ColumnValue(0).toCurrency(), Currency::fromWhole(2)) << "starts at 2";
    EXPECT_EQ(edit->grd->CurrentColumn(), kFirstEntry);
    RunEntries(edit, "S3p2",
               {
                   {"3", kFirstEntry, " ", Qt::Key_Down, {}, "0"},
                   {"4", kFirstEntry, "12.5", Qt::Key_Down, {}, "12"},
                   {"5", kFirstEntry, "13.5", Qt::Key_Down, {}, "14"},
                   {"15", kSecondEntry, "40", Qt::Key_Up, {}, "40"},
                   // Text is refused when the row is written, and nothing is stored.
                   {"6", kSecondEntry, "abc", Qt::Key_Down, {{"Data type conversion error."}}, ""},
               });
    ASSERT_TRUE(ShowAndActivate(edit));
    ASSERT_TRUE(ClickLine(edit, "15", kFirstEntry));
    EXPECT_TRUE(edit->grd->Column(kFirstEntry).locked) << "interns have no contract labor";
    ASSERT_TRUE(ClickLine(edit, "14", kFirstEntry));
    EXPECT_FALSE(edit->grd->Column(kFirstEntry).locked);
}

TEST_F(WorksheetSPartsOnScreen, S3PartThreeRoundsTypedFtesAndRefusesTextAndWhatItsFieldCannotHold) {
    WorksheetWindow* edit = Open("edit", "S3p3");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->grd->Column(4).visible) << "the total is never shown";
    // Halves go to the even digit in decimal: 0.125 becomes 0.12 and 0.375 becomes 0.38. 2.675
    // must give 2.68 although the nearest double lies slightly below it, so rounding the raw
    // binary value would wrongly give 2.67. The largest amount fills the field exactly, with 13
    // digits, the point and 2 decimals making 16; one more whole digit makes 17.
    RunEntries(
        edit, "S3p3",
        {
            {"16", kFirstEntry, "2.1234", Qt::Key_Down, {}, "2.12"},
            {"17", kFirstEntry, "0.125", Qt::Key_Down, {}, "0.12"},
            {"18", kSecondEntry, "0.375", Qt::Key_Down, {}, "0.38"},
            {"19", kSecondEntry, "2.675", Qt::Key_Down, {}, "2.68"},
            {"16", kFirstEntry, "abc", Qt::Key_Return, {{"only accepts numeric data"}}, "2.12"},
            // Filed with two decimals in 16 positions: 13 whole digits at most.
            {"18", kFirstEntry, "9999999999999.99", Qt::Key_Down, {}, "9999999999999.99"},
            {"19",
             kFirstEntry,
             "10000000000000",
             Qt::Key_Return,
             {{"10000000000000.00 takes 17 positions where its field F16.2 has 16"}},
             ""},
        });
    ASSERT_TRUE(ShowAndActivate(edit));
    // The last entry was refused, so Escape is pressed before the click moves on to another row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(ClickLine(edit, "0", kFirstEntry));
    EXPECT_TRUE(edit->grd->Column(kSecondEntry).locked);
    EXPECT_EQ(Heading(edit, kSecondEntry), QString());
    EXPECT_EQ(Heading(edit, 1), QStringLiteral("Description|0"));
    ASSERT_TRUE(ClickLine(edit, "29", kFirstEntry));
    EXPECT_TRUE(edit->grd->Column(kSecondEntry).locked);
    EXPECT_EQ(Heading(edit, kSecondEntry), QStringLiteral("Contract|2"));
    ASSERT_TRUE(ClickLine(edit, "28", kFirstEntry));
    EXPECT_FALSE(edit->grd->Column(kSecondEntry).locked);
}

TEST_F(WorksheetSPartsOnScreen, ViewWindowsShowTheirPartsAndOpenTheirEditWindows) {
    WorksheetWindow* s3p3 = Open("view", "S3p3");
    ASSERT_NE(s3p3, nullptr);
    EXPECT_EQ(s3p3->grd->ColumnValue(0).toCurrency(), Currency()) << "line 0 comes first";
    EXPECT_EQ(Heading(s3p3, 3), QString());
    EXPECT_EQ(Heading(s3p3, 4), QString());
    ASSERT_TRUE(ClickLine(s3p3, "16", kFirstEntry));
    EXPECT_EQ(Heading(s3p3, 3), QStringLiteral("Contract|2"));
    EXPECT_EQ(Heading(s3p3, 4), QStringLiteral("Total|3"));
    EXPECT_EQ(Heading(s3p3, 1), QStringLiteral("Description|0"));
    // Narrowing the column replaces the line's heading "Description|0" with the plain
    // "Description", without the number part.
    s3p3->grd->horizontalHeader()->resizeSection(1, s3p3->grd->horizontalHeader()->sectionSize(1) -
                                                        20);
    EXPECT_EQ(Heading(s3p3, 1), QStringLiteral("Description"));

    WorksheetWindow* sp3 = Open("view", "Sp3");
    ASSERT_NE(sp3, nullptr);
    EXPECT_FALSE(sp3->cmdOpenEdit->isEnabled());
    EXPECT_EQ(Heading(sp3, 2), QStringLiteral("Title XVIII|1"));

    WorksheetWindow* sp1 = Open("view", "Sp1");
    ASSERT_NE(sp1, nullptr);
    EXPECT_EQ(sp1->dat->RecordCount(), 12);
    EXPECT_EQ(Heading(sp1, 3), QStringLiteral("Creation|Date|2"));
    QTest::mouseClick(sp1->cmdOpenEdit, Qt::LeftButton);
    EXPECT_NE(FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("Sp1")), nullptr);

    // The edit windows are opened by the view's button and not by Open, so they have to be looked
    // up by mode and code afterwards.
    for (const char* code : {"S3p1", "S3p2"}) {
        WorksheetWindow* view = Open("view", code);
        ASSERT_NE(view, nullptr) << code;
        QTest::mouseClick(view->cmdOpenEdit, Qt::LeftButton);
        EXPECT_NE(FindWorksheetForm(QStringLiteral("edit"), QLatin1String(code)), nullptr) << code;
    }
    auto* s3p1Edit = dynamic_cast<WorksheetWindow*>(
        FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("S3p1")));
    ASSERT_NE(s3p1Edit, nullptr);
    EXPECT_TRUE(s3p1Edit->cmdOpenView->isEnabled());
}

// Each window from its menu entry. Screenshots for a look by eye: CORVALE_SCREENSHOT_DIR
// names the folder.
TEST_F(WorksheetSPartsOnScreen, EveryWindowOpensFromItsMenuEntry) {
    // Empty when the variable is not set, and then no picture is saved and the test only checks
    // the windows.
    const QString folder = qEnvironmentVariable("CORVALE_SCREENSHOT_DIR");
    const char* const windows[][2] = {{"Edit", "Sp1"},  {"View", "Sp1"},  {"View", "Sp3"},
                                      {"View", "S3p1"}, {"View", "S3p2"}, {"View", "S3p3"},
                                      {"Edit", "S3p2"}, {"Edit", "S3p3"}};
    for (const auto& [mode, code] : windows) {
        // The entry's name is built from mode and code, so "Edit" with "Sp1" looks for
        // mnuEditOpenSp1.
        QAction* entry = main_->Menu(
            QStringLiteral("mnu%1Open%2").arg(QLatin1String(mode), QLatin1String(code)));
        ASSERT_NE(entry, nullptr) << mode << code;
        entry->trigger();
        // The mode is capitalised here and lower case in the other tests, so the lookup has to
        // find a window under either spelling.
        auto* window = dynamic_cast<WorksheetWindow*>(
            FindWorksheetForm(QLatin1String(mode), QLatin1String(code)));
        ASSERT_NE(window, nullptr) << mode << code;
        ASSERT_TRUE(ShowAndActivate(window));
        EXPECT_EQ(window->windowTitle(),
                  QStringLiteral("%1 Worksheet %2").arg(QLatin1String(mode), QLatin1String(code)));
        if (!folder.isEmpty())
            window->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(mode, code)));
        // Closed before the next round, so the windows of this list are opened one at a time.
        window->close();
    }
}

} // namespace
