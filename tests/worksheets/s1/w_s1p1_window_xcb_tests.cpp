// The S-1 Part I edit window as a user meets it: real clicks and keys on a real display,
// real boxes answered by clicking their buttons.

#include "app/frm_main.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/qt/qt_handlers.h"
#include "shell/worksheet_window.h"
#include "tests/shell/worksheet_windows_cleanup.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/worksheets/s1/s1_window_fixture.h"
#include "worksheets/s1/family_s1_windows.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using namespace wintest;

namespace {

// Replaces the scripted boxes with real Qt message boxes for each test. The handler is swapped
// after the base SetUp and put back after the base TearDown, so boxes stay real while the fixture
// cleans up.
class S1p1EditXcb : public S1WindowFixture {
protected:
    void SetUp() override {
        S1WindowFixture::SetUp();
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
    }
    void TearDown() override {
        S1WindowFixture::TearDown();
        SetMessageBoxHandler(previousBoxes_);
    }
    static WorksheetWindow* OpenEdit() { return OpenActiveWorksheetWindow("edit", "S1p1"); }
    // Gives the shared entry helpers two lookups: from a line number to its row, and from an entry
    // to the text of its cell. Rows are searched anew on each call, because adding or removing
    // sites shifts them. The lookups hold a plain pointer to the window, so they must not be used
    // after it is gone.
    static GridUnderTest Target(WorksheetWindow* edit) {
        return {edit->grd,
                [edit](const QString& line) {
                    const int field = edit->dat->FieldIndex(QStringLiteral("LineNum"));
                    for (int row = 0; row < edit->dat->RecordCount(); ++row)
                        if (edit->dat->StoredValue(row, field).toCurrency().toString() == line)
                            return row;
                    return -1;
                },
                [edit](const CellEntry& entry) {
                    // Translates the grid column into the data field behind it, as the two need
                    // not have the same number.
                    const int field = edit->grd->Column(entry.column).field;
                    const int field0 = edit->dat->FieldIndex(QStringLiteral("LineNum"));
                    for (int row = 0; row < edit->dat->RecordCount(); ++row)
                        if (edit->dat->StoredValue(row, field0).toCurrency().toString() ==
                            entry.row)
                            return NzText(edit->dat->Value(row, field));
                    // A visible marker, so that a missing line is not mistaken for an empty cell.
                    return QStringLiteral("<no row>");
                }};
    }

    // Each entry starts with the window active again: a box closed under Xvfb, which has no
    // window manager, leaves no window active.
    static void RunEntries(WorksheetWindow* edit, const QList<CellEntry>& table) {
        for (const CellEntry& entry : table) {
            ASSERT_TRUE(ShowAndActivate(edit));
            RunCellEntries(Target(edit), {entry});
        }
    }
    // Types a first letter; the cell shows the completed word at once.
    static void TypeCompleted(WorksheetWindow* edit, const char* line, int col, const char* typed,
                              const char* shown) {
        ASSERT_TRUE(ShowAndActivate(edit));
        ASSERT_TRUE(ClickCell(edit->grd, Target(edit).rowOf(QLatin1String(line)), col));
        TypeText(QLatin1String(typed));
        // Read before Tab is pressed, so the completion must come from typing itself and not from
        // leaving the cell.
        EXPECT_EQ(edit->grd->ColumnText(col), QLatin1String(shown)) << line;
        PressKey(Qt::Key_Tab);
    }

    MessageBoxHandler previousBoxes_;
};

TEST_F(S1p1EditXcb, TypedEntriesAreCheckedCompletedOrRefused) {
    SetS1("16", 1, "Yes");
    SetS1("19", 1, "Yes");
    SetS1("15", 1, "1");
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    const Box cut{QStringLiteral("Too many characters")};
    const Qt::Key tab = Qt::Key_Tab;
    // The order counts where a cell is used twice: ABA is refused and the earlier AB must still be
    // there, and 1/1/2025 must leave 12/31/2024 in place.
    RunEntries(
        edit,
        {
            {"21", kCol1, "1,234.6", tab, {{"1234.6 has been rounded."}}, "1235"},
            {"25", kCol2, "1.50", tab, {{"1.50 has been rounded."}}, "1.5"},
            {"15", kCol2, "A, B, C", tab, {cut}, "AB"},
            {"15", kCol2, "ABA", tab, {{"Duplicate sub-types(A)"}}, "AB"},
            {"17", kCol2, "12/31/2024", tab, {}, "12/31/2024"},
            {"17", kCol2, "1/1/2025", tab, {{"must be less than (12/31/2024)"}}, "12/31/2024"},
            {"3", kCol2, "tx", tab, {{"does not match the CCN 14-xxxx"}}, "IL"},
        });
    // One letter is enough for Yes or No in either case of typing, while "x" fits neither and
    // stays as typed.
    TypeCompleted(edit, "5", kCol1, "n", "No");
    TypeCompleted(edit, "9", kCol1, "y", "Yes");
    TypeCompleted(edit, "16", kCol1, "x", "x");
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(S1("5", 1), QStringLiteral("No"));
    EXPECT_EQ(S1("9", 1), QStringLiteral("Yes"));
}

TEST_F(S1p1EditXcb, TheCountyShowsWholeBesideItsPickListButton) {
    SetS1("3", 4, "FRANKLIN");
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    // The button appears inside the current cell and takes some of its width, so the cell is
    // clicked first and the county must then still be readable in what is left.
    ASSERT_TRUE(ClickCell(edit->grd, Target(edit).rowOf(QStringLiteral("3")), kCol4));
    EXPECT_EQ(edit->grd->ColumnText(kCol4), QStringLiteral("FRANKLIN"));
    EXPECT_TRUE(edit->grd->findChild<QWidget*>(QStringLiteral("cellButton"))->isVisible());
    EXPECT_TRUE(ExpectValueBesideCellButton(edit->grd, QStringLiteral("line 3 County")));
}

TEST_F(S1p1EditXcb, Line13LeavesYesOnlyWhenConfirmedAndClosingWantsEveryCCN) {
    MakeSites(2);
    SetS1("14.02", 2, FieldValue::null());
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    // Each box is given as part of its message and the button to press. After No the cell must
    // show Yes again.
    RunEntries(edit, {{"13", kCol1, "No", Qt::Key_Tab, {{"Proceed?", "No"}}, "Yes"}});
    EXPECT_EQ(SiteTables().size(), 2);
    {
        // Set up before the click, since the box keeps mouseClick from returning until it is
        // answered. The block ends this answerer before the next entry brings its own.
        BoxAnswerer boxes({{QStringLiteral("line 14.02 and all subscripts of 14 must be "
                                           "completed.")}});
        QTest::mouseClick(edit->cmdClose, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish(QStringLiteral("close")));
    }
    EXPECT_TRUE(edit->isVisible());
    RunEntries(edit, {{"13", kCol1, "No", Qt::Key_Tab, {{"Proceed?", "Yes"}}, "No"}});
    EXPECT_TRUE(SiteTables().isEmpty());
    EXPECT_EQ(S1("13", 4), QStringLiteral("0"));
}

// Yes on line 13 left with Down makes the first site line; the reload keeps the user where
// the Down took him, as on every other line.
TEST_F(S1p1EditXcb, Line13YesLeftWithDownMovesDown) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    RunEntries(edit, {{"13", kCol1, "Yes", Qt::Key_Down, {}, "Yes", {"14", kCol1}}});
    EXPECT_GE(Target(edit).rowOf(QStringLiteral("14.01")), 0);
}

// The reload that an entry on line 13 brings does not undo the user's own move: Tab goes on
// to the next cell, where the next entry lands.
TEST_F(S1p1EditXcb, Line13TabAfterAnEntryMovesOn) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    // Y, completed to Yes, makes the first site line.
    ASSERT_TRUE(ClickCell(edit->grd, Target(edit).rowOf(QStringLiteral("13")), kCol1));
    TypeText(QStringLiteral("Y"));
    PressKey(Qt::Key_Tab);
    // The new site line may appear only after the key press has been handled, so the test waits
    // for it before checking the position.
    ASSERT_TRUE(WaitUntil([&] { return Target(edit).rowOf(QStringLiteral("14.01")) >= 0; }));
    EXPECT_EQ(S1("13", 1), QStringLiteral("Yes"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kCol2);
    EXPECT_EQ(edit->grd->CurrentRow(), Target(edit).rowOf(QStringLiteral("13")));
    // The first date goes into column 2, and Tab must lead to column 3. The second date is then
    // typed wherever the focus really is, so a reload that moved it would put the date in the
    // wrong cell.
    RunEntries(edit, {{"13",
                       kCol2,
                       "02/02/2016",
                       Qt::Key_Tab,
                       {},
                       "02/02/2016",
                       {"13", kCol3},
                       "03/03/2016",
                       "03/03/2016"}});
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(S1("13", 2), QStringLiteral("02/02/2016"));
    EXPECT_EQ(S1("13", 3), QStringLiteral("03/03/2016"));
}

TEST_F(S1p1EditXcb, AnOldPeriodCautionsBeforeTheIdentityWindow) {
    SetS1("4", 1, "09/30/2014");
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    const GridUnderTest target = Target(edit);
    ASSERT_TRUE(ClickCell(edit->grd, target.rowOf(QStringLiteral("1")), kCol2));
    // Must be ready before the key is typed, because the first key starts the edit and with it the
    // caution.
    BoxAnswerer boxes({{QStringLiteral("older then the 224"), QStringLiteral("Cancel")}});
    TypeText(QStringLiteral("x"));
    EXPECT_TRUE(boxes.finish(QStringLiteral("caution")));
    // After Cancel no edit has begun, the typed "x" is lost and the stored CCN is unchanged. The
    // window is still visible, as the identity window, which would close it, was never reached.
    EXPECT_FALSE(edit->grd->IsEditing());
    EXPECT_EQ(S1("1", 2), QStringLiteral("14-1850"));
    EXPECT_TRUE(edit->isVisible());
}

} // namespace
