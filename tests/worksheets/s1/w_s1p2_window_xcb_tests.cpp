// The S-1 Part II edit window as a user meets it: real clicks and keys on a real display,
// real boxes answered by clicking their buttons.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/qt/qt_handlers.h"
#include "shell/worksheet_window.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/worksheets/s1/s1_window_fixture.h"

#include <QPushButton>
#include <QTest>

using namespace wintest;

namespace {

class S1p2EditXcb : public S1WindowFixture {
protected:
    void SetUp() override {
        S1WindowFixture::SetUp();
        gFYStart = ToDateValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum) VALUES (?)"), {S1Line(14, 8)});
        MakeTableS1p2(7);
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
    }
    void TearDown() override {
        // The base fixture is torn down while the real boxes are still installed; the earlier
        // handler is put back last.
        S1WindowFixture::TearDown();
        SetMessageBoxHandler(previousBoxes_);
    }
    static WorksheetWindow* OpenEdit() { return OpenActiveWorksheetWindow("edit", "S1p2r07"); }
    // Compares line numbers as currency text, the form the entry tables use, such as "6.01".
    // Returns -1 when no record matches.
    static int RowOfLine(const WorksheetWindow* edit, const QString& line) {
        const int field = edit->dat->FieldIndex(QStringLiteral("LineNum"));
        for (int row = 0; row < edit->dat->RecordCount(); ++row)
            if (edit->dat->StoredValue(row, field).toCurrency().toString() == line)
                return row;
        return -1;
    }
    // What the row holds once the entry ended, written or not.
    static GridUnderTest Target(WorksheetWindow* edit) {
        // The row is looked up by its line number each time it is needed, so a target stays
        // correct when rows are added or move.
        return {edit->grd, [edit](const QString& line) { return RowOfLine(edit, line); },
                [edit](const CellEntry& entry) {
                    const int row = RowOfLine(edit, entry.row);
                    // A missing line gives a text of its own, so it cannot pass for an empty cell.
                    if (row < 0)
                        return QStringLiteral("<no row>");
                    return NzText(edit->dat->Value(row, edit->grd->Column(entry.column).field));
                }};
    }
    // Runs the entries one at a time and brings the window to the front before each, because real
    // keys go to the active window. A failed ASSERT here ends this helper but not the test that
    // called it.
    static void RunEntries(WorksheetWindow* edit, const QList<CellEntry>& table) {
        for (const CellEntry& entry : table) {
            ASSERT_TRUE(ShowAndActivate(edit));
            RunCellEntries(Target(edit), {entry});
        }
    }

    MessageBoxHandler previousBoxes_;
};

TEST_F(S1p2EditXcb, TypedEntriesAreCheckedAndTheSiteNameReachesPartOne) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    const Qt::Key tab = Qt::Key_Tab;
    // Each entry names line, column, typed text, closing key, expected boxes and the value left in
    // the row. The three refused entries end with an empty cell, and "1/1/2024" stays as typed.
    RunEntries(edit, {
                         {"1", kCol1, "St. Mary's", tab, {}, "St. Mary's"},
                         {"1", kCol5, "v", tab, {}, "V"},
                         {"1", kCol2, "1/1/2024", tab, {}, "1/1/2024"},
                         {"15", kCol1, "4", tab, {{"between 1 and 3."}}, ""},
                         {"3", kCol3, "1234", tab, {{"numeric zip code."}}, ""},
                         {"6", kCol2, "1/2/2025", tab, {{"within the fiscal year"}}, ""},
                     });
    EXPECT_EQ(S1("14.08", 1), QStringLiteral("St. Mary's"));
    // Saves the pending row before the table is read.
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(Cell(QStringLiteral("S1p2r07"), "1", QStringLiteral("Col_5")).toText(),
              QStringLiteral("V"));

    // Y/N answers complete at the first letter.
    ASSERT_TRUE(ShowAndActivate(edit));
    ASSERT_TRUE(ClickCell(edit->grd, RowOfLine(edit, QStringLiteral("5")), kCol1));
    // No closing key is sent before the check: the single letter must already have filled in
    // "Yes".
    TypeText(QStringLiteral("y"));
    EXPECT_EQ(edit->grd->ColumnText(kCol1), QStringLiteral("Yes"));
    PressKey(Qt::Key_Down);
    ASSERT_TRUE(edit->grd->UpdateRecord());

    // With line 5 Yes, Add on line 6 makes 6.01 and puts the cursor there.
    ASSERT_TRUE(ShowAndActivate(edit));
    ASSERT_TRUE(ClickCell(edit->grd, RowOfLine(edit, QStringLiteral("6")), kCol1));
    ASSERT_TRUE(edit->cmdAdd->isEnabled());
    QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(Lines(QStringLiteral("S1p2r07")).mid(5, 3), (QStringList{"6", "6.01", "7"}));
    EXPECT_EQ(edit->grd->ColumnValue(kLine).toCurrency().toString(), QStringLiteral("6.01"));
    EXPECT_FALSE(edit->cmdDelete->isEnabled());
}

} // namespace
