// The S-1 Part I view and edit windows on the offscreen platform, over a report file with
// S-1 Part I and an S-3 Part I table.

#include "app/frm_main.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/popup_menu.h"
#include "shell/cbsa_table.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_window.h"
#include "tests/shell/worksheet_windows_cleanup.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/s1/s1_window_fixture.h"
#include "worksheets/s1/family_s1_windows.h"
#include "worksheets/s1/w_s1_sites.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {

// Opens real view and edit windows over the fixture's report and drives them through grid events
// and buttons. The scripted boxes are a member, so they outlast the windows a test leaves open and
// are still there during TearDown.
class S1p1Windows : public S1WindowFixture {
protected:
    static WorksheetWindow* Open(const char* mode) { return S1WindowFixture::Open(mode, "S1p1"); }
    // Splits a heading into its lines. Each line ends in a carriage return, so the split leaves
    // one surplus piece at the end: "# of FQHCs\r1\r" gives three pieces, of which the first two
    // are kept. The padding around each line is trimmed.
    static QStringList CaptionLines(const QString& caption) {
        QStringList lines = caption.split(u'\r');
        lines.removeLast();
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    }
    ScriptedMessageBoxes boxes_;
};

TEST_F(S1p1Windows, ViewIsLockedWithTheHeadingsOfItsLine) {
    WorksheetWindow* view = Open("view");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("View Worksheet S1p1"));
    DataGrid* grd = view->grd;
    ASSERT_EQ(grd->ColumnCount(), 7);
    EXPECT_EQ(grd->RowHeight(), 1000);
    const QList<int> widths{650, 7500, 3000, 3000, 2000};
    for (int col = 0; col < grd->ColumnCount(); ++col) {
        EXPECT_TRUE(grd->Column(col).locked) << col;
        // Widths are given for the first five of the seven columns; the guard keeps the index
        // inside that list.
        if (col < widths.size()) {
            EXPECT_EQ(grd->ColumnWidth(col), widths[col]) << col;
        }
    }
    // Headings follow the current line, so the move has to come before the captions are read. The
    // last caption line is the worksheet column number.
    GoTo(view, "14", kCol1);
    EXPECT_EQ(CaptionLines(grd->Column(kCol2).caption).last(), QStringLiteral("2"));
    EXPECT_TRUE(CaptionLines(grd->Column(kCol2).caption).contains(QStringLiteral("CCN")));
    EXPECT_FALSE(Type(view, kCol1, QStringLiteral("x")));

    // A row height the user set survives a reload.
    grd->SetRowHeight(600);
    view->SetGrd();
    EXPECT_EQ(grd->RowHeight(), 600);

    // The pick list shows; a choice changes nothing.
    GoTo(view, "1", kCol5);
    // The choice must be set before the click, because the menu is shown and answered inside the
    // ButtonClick handler.
    chooseItem = QStringLiteral("10 - Government - City");
    grd->Events().ButtonClick(kCol5);
    // Eleven entries match the range of 1 to 11 that the cell rule allows in this column.
    EXPECT_EQ(shownMenu.Count(), 11);
    EXPECT_TRUE(S1("1", 5).isEmpty());
}

TEST_F(S1p1Windows, EditOpensOnlyTheCellsOfTheLine) {
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Worksheet S1p1"));
    DataGrid* grd = edit->grd;
    GoTo(edit, "13", kCol1);
    EXPECT_EQ(CaptionLines(grd->Column(kCol4).caption), (QStringList{"# of FQHCs", "1"}));
    EXPECT_EQ(CaptionLines(grd->Column(kText).caption), (QStringList{"Question", "0"}));
    EXPECT_TRUE(grd->Column(kCol4).locked);
    EXPECT_FALSE(grd->Column(kCol1).locked);
    EXPECT_TRUE(grd->Column(kCol1).button);
    GoTo(edit, "21", kCol1);
    EXPECT_TRUE(grd->Column(kCol4).locked);
    EXPECT_TRUE(grd->Column(kCol1).locked) << "line 19 answers No and the cell is empty";
    EXPECT_FALSE(edit->cmdAdd->isEnabled());

    // A refused entry never reaches the row.
    SetS1("19", 1, "Yes");
    GoTo(edit, "20", kCol1);
    GoTo(edit, "21", kCol1);
    boxes_.expect(QStringLiteral("must be numeric only."));
    EXPECT_FALSE(Type(edit, kCol1, QStringLiteral("lots")));
    EXPECT_TRUE(grd->ColumnValue(kCol1).isNull());
    boxes_.expect(QStringLiteral("1234.6 has been rounded."));
    EXPECT_TRUE(Type(edit, kCol1, QStringLiteral("1,234.6")));
    // Typing changes only the grid's row; the table has the rounded 1235 once the record is
    // updated, so the update must come before S1 is read.
    ASSERT_TRUE(grd->UpdateRecord());
    EXPECT_EQ(S1("21", 1), QStringLiteral("1235"));
}

TEST_F(S1p1Windows, PickListsFillCodedAnswers) {
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "1", kCol5);
    chooseItem = QStringLiteral("10 - Government - City");
    edit->grd->Events().ButtonClick(kCol5);
    GoTo(edit, "3", kCol2);
    EXPECT_EQ(edit->grd->ColumnValue(kCol2).toText(), QStringLiteral("IL"))
        << "filled from the CCN";
    chooseItem = QStringLiteral("TX - Texas");
    // A choice from the list passes the same check as a typed entry. Texas does not fit a CCN
    // starting with 14, so the cell keeps the IL filled in on arrival.
    boxes_.expect(QStringLiteral("The state (TX) does not match the CCN 14-xxxx"));
    edit->grd->Events().ButtonClick(kCol2);
    EXPECT_EQ(edit->grd->ColumnValue(kCol2).toText(), QStringLiteral("IL"));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(S1("1", 5), QStringLiteral("10"));
    EXPECT_EQ(S1("3", 2), QStringLiteral("IL"));

    // The county brings its designation to line 3 and its CBSA to line 1.
    gCBSA = {{QStringLiteral("IL"), QStringLiteral("COOK").leftJustified(36), 16984,
              QStringLiteral("R")}};
    // The county cell stays locked against typing, yet its button works, so a county always comes
    // from the list together with its designation and CBSA.
    GoTo(edit, "3", kCol4);
    EXPECT_TRUE(edit->grd->Column(kCol4).locked) << "filled only from the list";
    chooseItem = QStringLiteral("COOK");
    edit->grd->Events().ButtonClick(kCol4);
    EXPECT_EQ(Current(edit), QStringLiteral("3"));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    // gCBSA is global and this class has no TearDown that empties it, so the county is removed
    // here.
    gCBSA.clear();
    EXPECT_EQ(S1("3", 4), QStringLiteral("COOK"));
    EXPECT_EQ(S1("3", 5), QStringLiteral("Rural"));
    EXPECT_EQ(S1("1", 3), QStringLiteral("16984"));
}

TEST_F(S1p1Windows, AddAndDeleteSitesFromTheButtons) {
    MakeSites(3);
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "14.01", kCol1);
    ASSERT_TRUE(edit->cmdAdd->isEnabled());
    ASSERT_TRUE(edit->cmdDelete->isEnabled());
    edit->cmdAdd->click();
    EXPECT_EQ(Current(edit), QStringLiteral("14.02"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kCol1);
    EXPECT_FALSE(edit->cmdDelete->isEnabled());
    EXPECT_EQ(SiteTables().size(), 4);
    EXPECT_EQ(S1("13", 4), QStringLiteral("4"));
    EXPECT_EQ(S1("14.03", 1), QStringLiteral("site 2"));

    GoTo(edit, "14.01", kCol1); // Delete waits for the row to change after Add
    GoTo(edit, "14.02", kCol1);
    edit->cmdDelete->click();
    EXPECT_EQ(Current(edit), QStringLiteral("14.02"));
    EXPECT_EQ(S1("14.02", 1), QStringLiteral("site 2"));
    EXPECT_EQ(S1("13", 4), QStringLiteral("3"));
    EXPECT_EQ(SiteTables().size(), 3);
}

TEST_F(S1p1Windows, ASiteRowReachesItsReportAndVisitLines) {
    MakeSites(2);
    // A deliberately wrong count: the 2 expected at the end can only come from counting the sites
    // again.
    SetS1("13", 4, "7");
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "14.02", kCol1);
    // Both kinds of quote are in the name, so it would break if it were pasted unescaped into an
    // SQL statement. The name is read from S1p2r01, the second site's table, before the row is
    // updated: the copy is made on entry.
    EXPECT_TRUE(Type(edit, kCol1, QStringLiteral("O'Neil \"East\"")));
    EXPECT_EQ(Cell(QStringLiteral("S1p2r01"), "1", QStringLiteral("Col_1")).toText(),
              QStringLiteral("O'Neil \"East\""));
    GoTo(edit, "14.02", kCol2);
    EXPECT_TRUE(Type(edit, kCol2, QStringLiteral("451800")));
    EXPECT_EQ(Cell(QStringLiteral("S3p1"), "23.02", QStringLiteral("Col_0")).toText(),
              QStringLiteral("45-1800"));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(Cell(QStringLiteral("S1p2r01"), "3", QStringLiteral("Col_2")).toText(),
              QStringLiteral("TX"));
    EXPECT_EQ(S1("13", 4), QStringLiteral("2")) << "the count follows the saved site row";

    // Grant lines are added and deleted on line 17 alone.
    SetS1("16", 1, "Yes");
    GoTo(edit, "18", kCol1);
    GoTo(edit, "17", kCol1);
    ASSERT_TRUE(edit->cmdAdd->isEnabled());
    edit->cmdAdd->click();
    EXPECT_EQ(Current(edit), QStringLiteral("17.01"));
    // A grant line brings no table of its own, so the two site tables stay as they were.
    EXPECT_EQ(SiteTables().size(), 2);
}

// Declining puts Yes back and leaves the sites alone. Confirming saves the row at once, with no
// UpdateRecord, because the sites are removed in the same step; the current line stays 13 after
// their rows disappear.
TEST_F(S1p1Windows, Line13NoRemovesTheSitesOnceConfirmed) {
    MakeSites(2);
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "13", kCol1);
    boxes_.expect(QStringLiteral("Proceed?"), vb::No);
    EXPECT_FALSE(Type(edit, kCol1, QStringLiteral("No")));
    EXPECT_EQ(edit->grd->ColumnValue(kCol1).toText(), QStringLiteral("Yes"));
    EXPECT_EQ(SiteTables().size(), 2);
    boxes_.expect(QStringLiteral("Proceed?"), vb::Yes);
    EXPECT_TRUE(Type(edit, kCol1, QStringLiteral("No")));
    EXPECT_EQ(S1("13", 1), QStringLiteral("No")) << "the row is saved with the change";
    EXPECT_EQ(S1("13", 4), QStringLiteral("0"));
    EXPECT_TRUE(SiteTables().isEmpty());
    EXPECT_EQ(RowOf(edit, "14.01"), -1);
    EXPECT_EQ(Current(edit), QStringLiteral("13"));
}

TEST_F(S1p1Windows, ClosingNeedsEverySiteCCNWhileConsolidated) {
    MakeSites(2);
    SetS1("14.02", 2, FieldValue::null());
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    boxes_.expect(QStringLiteral("When Line 13 = 'Yes' than line 14.02 and all subscripts of 14 "
                                 "must be completed."));
    EXPECT_FALSE(edit->close());
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Incomplete Form"));
    // Closing every window for a report command stops that command.
    boxes_.expect(QStringLiteral("This process requires all forms to be closed."), vb::OK);
    // Two boxes come in turn: the request to close everything, then the edit window's own refusal.
    // The window stays loaded, and the true result tells the caller to stop.
    boxes_.expect(QStringLiteral("line 14.02 and all subscripts of 14"));
    EXPECT_TRUE(CloseAllWorksheetForms());
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmEditS1p1")));
    SetS1("13", 1, "No");
    EXPECT_TRUE(edit->close());
}

TEST_F(S1p1Windows, IdentityCellsOpenTheIdentityWindow) {
    SetS1("4", 1, "09/30/2014");
    WorksheetWindow* edit = Open("edit");
    WorksheetWindow* view = Open("view");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "1", kCol2);
    bool cancel = false;
    boxes_.expect(QStringLiteral("older then the 224"), vb::Cancel);
    // The handler reports through cancel. It is set both when the user backs out of the caution
    // and when the identity window takes over, so the grid itself never edits an identity cell.
    edit->grd->Events().BeforeColEdit(kCol2, cancel);
    EXPECT_TRUE(cancel);
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmEditS1p1")));

    SetS1("4", 1, "10/01/2014");
    // Reset because the flag is shared by the calls; a leftover true would hide that column 3
    // leaves it untouched.
    cancel = false;
    edit->grd->Events().BeforeColEdit(kCol3, cancel);
    EXPECT_FALSE(cancel) << "date certified is no identity cell";
    GoTo(edit, "4", kCol2);
    edit->grd->Events().BeforeColEdit(kCol2, cancel);
    EXPECT_TRUE(cancel);
    // The identity window is cancelled as soon as it shows.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    // The identity window opens from the event loop, after BeforeColEdit has returned. The timer
    // runs in that window's own loop and closes it, without which this call would not return.
    QCoreApplication::processEvents();
    // Processing events does not by itself carry out every deferred deletion, so these are sent
    // explicitly before the test asks which windows are loaded. Both are gone, even though the
    // identity window was cancelled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmEditS1p1")));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmViewS1p1")));
    (void)view;
}

} // namespace
