// The S-1 Part II view and edit windows on the offscreen platform: one window per site
// report, over a report file with S-1 Part I, S-3 Part I and site reports.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/popup_menu.h"
#include "shell/cbsa_table.h"
#include "shell/worksheet_window.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/s1/s1_window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace {

// Opens real worksheet windows over a 2024 report file and drives them through the fixture's
// helpers. Checks through Site and S1 read the saved tables, whereas checks on grd read what the
// window holds, so a test can tell an entry on screen from a stored one.
class S1p2Windows : public S1WindowFixture {
protected:
    void SetUp() override {
        S1WindowFixture::SetUp();
        gFYStart = ToDateValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        MakeSites(5);
    }
    void TearDown() override {
        // The county table is a global that the pick list test fills, so it is emptied here to
        // keep its entry out of later tests.
        gCBSA.clear();
        S1WindowFixture::TearDown();
    }
    QString Site(const char* table, const char* line, int col) {
        return Cell(QLatin1String(table), line, QStringLiteral("Col_%1").arg(col)).toText();
    }
    void SetSite(const char* table, const char* line, int col, const FieldValue& value) {
        gDB->Execute(QStringLiteral("UPDATE %1 SET Col_%2 = ? WHERE LineNum = ?")
                         .arg(QLatin1String(table))
                         .arg(col),
                     {value, L(line)});
    }
    // Lives for the whole test. A box has to be expected before the entry that raises it.
    ScriptedMessageBoxes boxes_;
};

TEST_F(S1p2Windows, EachReportHasItsOwnWindowsWithTheHeadingsOfItsLine) {
    WorksheetWindow* edit = Open("edit", "S1p2r04");
    WorksheetWindow* other = Open("edit", "S1p2r01");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(edit, other);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Worksheet S1p2r04"));
    EXPECT_FALSE(edit->cmdAdd->isEnabled());
    EXPECT_FALSE(edit->cmdDelete->isEnabled());
    DataGrid* grd = edit->grd;
    ASSERT_EQ(grd->ColumnCount(), 8);
    EXPECT_EQ(grd->RowHeight(), 1000);
    const QList<int> widths{625, 7500, 3000, 3000, 2000};
    for (int col = 0; col < widths.size(); ++col)
        EXPECT_EQ(grd->ColumnWidth(col), widths[col]) << col;
    // The row height is chosen inside SetGrd, so the flag takes effect only when SetGrd runs
    // again. It is switched back and SetGrd repeated before the remaining checks, because the flag
    // is global.
    gDebug = true;
    edit->SetGrd();
    EXPECT_EQ(grd->RowHeight(), 260) << "Debug mode";
    gDebug = false;
    edit->SetGrd();

    // Locks and buttons belong to the current cell's line, so each group of checks moves the
    // cursor first.
    GoTo(edit, "3", kCol4);
    EXPECT_FALSE(grd->Column(kCol1).locked) << "City";
    EXPECT_FALSE(grd->Column(kCol3).locked) << "Zip";
    EXPECT_TRUE(grd->Column(kCol2).locked) << "State";
    EXPECT_TRUE(grd->Column(kCol4).locked) << "County";
    EXPECT_TRUE(grd->Column(kCol5).locked) << "Rural / Urban";
    EXPECT_TRUE(grd->Column(kCol4).button);
    GoTo(edit, "3", kCol2);
    EXPECT_FALSE(grd->Column(kCol2).button) << "the state comes from the site's CCN";
    GoTo(edit, "15", kCol2);
    EXPECT_TRUE(grd->Column(kCol2).locked) << "answer 1 and no Expense";
    GoTo(edit, "15", kCol1);
    // Answer 2 opens the Expense cell that answer 1 kept locked. The cursor returns to column 2 so
    // that the check sees the layout for the new answer.
    EXPECT_TRUE(Type(edit, kCol1, QStringLiteral("2")));
    GoTo(edit, "15", kCol2);
    EXPECT_FALSE(grd->Column(kCol2).locked);

    // The view has the same headings, every cell locked, and a state list on line 3.
    WorksheetWindow* view = Open("view", "S1p2r04");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("View Worksheet S1p2r04"));
    GoTo(view, "3", kCol2);
    EXPECT_TRUE(view->grd->Column(kCol2).button);
    EXPECT_TRUE(view->grd->Column(kCol2).locked);
    EXPECT_TRUE(view->grd->Column(kCol4).caption.contains(QStringLiteral("County")));
    GoTo(view, "16", kCol1);
    EXPECT_TRUE(view->grd->Column(kCol1).button);
    // The choice must be set before the button click, because the menu is answered during the
    // click.
    chooseItem = QStringLiteral("Yes");
    view->grd->Events().ButtonClick(kCol1);
    EXPECT_EQ(shownMenu.Count(), 2);
    EXPECT_EQ(Site("S1p2r04", "16", 1), QStringLiteral("No")) << "a view's choice changes nothing";
}

TEST_F(S1p2Windows, SiteNameReachesPartOneAndDatesCopyNothing) {
    gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum) VALUES (?)"), {S1Line(14, 8)});
    MakeTableS1p2(7);
    WorksheetWindow* edit = Open("edit", "S1p2r07");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Worksheet S1p2r07"));
    GoTo(edit, "1", kCol1);
    EXPECT_TRUE(Type(edit, kCol1, QStringLiteral("St. Mary's")));
    EXPECT_EQ(S1("14.08", 1), QStringLiteral("St. Mary's"));
    EXPECT_EQ(Site("S1p2r07", "1", 1), QStringLiteral("St. Mary's")) << "saved with the copy";
    EXPECT_EQ(Current(edit), QStringLiteral("1"));
    GoTo(edit, "1", kCol1);
    EXPECT_TRUE(Type(edit, kCol1, QString()));
    EXPECT_TRUE(Cell(QStringLiteral("S1p1"), "14.08", QStringLiteral("Col_1")).isNull());
    // A marker that differs from the now empty site name. If the date entry below also copied the
    // name, the marker would be lost.
    SetS1("14.08", 1, "kept");
    GoTo(edit, "1", kCol2);
    EXPECT_TRUE(Type(edit, kCol2, QStringLiteral("02/03/2024")));
    EXPECT_EQ(S1("14.08", 1), QStringLiteral("kept"));

    // Entries are checked by the line's headings.
    GoTo(edit, "1", kCol5);
    EXPECT_TRUE(Type(edit, kCol5, QStringLiteral("v")));
    EXPECT_EQ(edit->grd->ColumnText(kCol5), QStringLiteral("V"));
    boxes_.expect(QStringLiteral("only accepts the letter V or I."));
    EXPECT_FALSE(Type(edit, kCol5, QStringLiteral("N")));
    GoTo(edit, "6", kCol2);
    // One day past the end of fiscal year 2024. The entry is refused, so Type returns false.
    boxes_.expect(QStringLiteral("must be within the fiscal year (01/01/2024 - 12/31/2024)."));
    EXPECT_FALSE(Type(edit, kCol2, QStringLiteral("01/01/2025")));
}

TEST_F(S1p2Windows, GrantLinesAreAddedAndDeletedFromTheButtons) {
    SetSite("S1p2r00", "5", 1, "yes");
    // Each row stores its own number in column 1, so the value still tells where the row came from
    // after renumbering.
    for (const char* line : {"6.01", "6.02"})
        gDB->Execute(QStringLiteral("INSERT INTO S1p2r00 (LineNum, Description, Col_1) VALUES "
                                    "(?, 'grant', ?)"),
                     {L(line), QString::fromLatin1(line)});
    WorksheetWindow* edit = Open("edit", "S1p2r00");
    WorksheetWindow* view = Open("view", "S1p2r00");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(view, nullptr);
    // Starts in column 3, so that the later check for column 1 proves that Add moved the cursor.
    GoTo(edit, "6.01", kCol3);
    ASSERT_TRUE(edit->cmdAdd->isEnabled());
    edit->cmdAdd->click();
    EXPECT_EQ(Current(edit), QStringLiteral("6.02"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kCol1);
    EXPECT_FALSE(edit->cmdDelete->isEnabled());
    EXPECT_EQ(Site("S1p2r00", "6.03", 1), QStringLiteral("6.02"));
    EXPECT_NE(RowOf(view, "6.03"), -1) << "the view reloads";

    GoTo(edit, "7", kCol1);
    GoTo(edit, "6", kCol1);
    ASSERT_TRUE(edit->cmdDelete->isEnabled());
    // Every later grant line moves up by one: 6.01 becomes 6 with its marker, the added 6.02
    // becomes 6.01 and 6.03 becomes 6.02. Delete is closed again afterwards.
    edit->cmdDelete->click();
    EXPECT_EQ(Current(edit), QStringLiteral("6"));
    EXPECT_EQ(Site("S1p2r00", "6", 1), QStringLiteral("6.01"));
    EXPECT_EQ(Lines(QStringLiteral("S1p2r00")).mid(5, 4), (QStringList{"6", "6.01", "6.02", "7"}));
    EXPECT_FALSE(edit->cmdDelete->isEnabled());
}

TEST_F(S1p2Windows, PickListsWriteTheirValuesAndTheCountyReachesPartOne) {
    // Kept open beside the edit window to show that a change made there reaches the data of
    // another window.
    WorksheetWindow* partOne = Open("view", "S1p1");
    WorksheetWindow* edit = Open("edit", "S1p2r04");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "1", kCol3);
    // Only the code before the first dash is stored, here 10; the letter and digit lists below
    // work the same way.
    chooseItem = QStringLiteral("10 - Government - City");
    edit->grd->Events().ButtonClick(kCol3);
    GoTo(edit, "1", kCol5);
    chooseItem = QStringLiteral("I - Involuntary");
    edit->grd->Events().ButtonClick(kCol5);
    GoTo(edit, "6", kCol1);
    chooseItem = QStringLiteral("3 - Homeless");
    edit->grd->Events().ButtonClick(kCol1);
    EXPECT_EQ(shownMenu.Count(), 5);
    // Saves the current row, since the checks further down read the table and not the grid.
    ASSERT_TRUE(edit->grd->UpdateRecord());
    GoTo(edit, "5", kCol1);
    chooseItem = QStringLiteral("Yes");
    edit->grd->Events().ButtonClick(kCol1);
    GoTo(edit, "15", kCol1);
    chooseItem = QStringLiteral("3 - Space provided at no cost");
    edit->grd->Events().ButtonClick(kCol1);
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(Site("S1p2r04", "1", 3), QStringLiteral("10"));
    EXPECT_EQ(Site("S1p2r04", "1", 5), QStringLiteral("I"));
    EXPECT_EQ(Site("S1p2r04", "6", 1), QStringLiteral("3"));
    EXPECT_EQ(Site("S1p2r04", "5", 1), QStringLiteral("Yes"));
    EXPECT_EQ(Site("S1p2r04", "15", 1), QStringLiteral("3"));

    // The county and its designation stay on line 3; its CBSA goes to the site line.
    SetSite("S1p2r04", "3", 2, "TX");
    SetSite("S1p2r04", "3", 1, "Austin");
    gCBSA = {{QStringLiteral("TX"), QStringLiteral("TRAVIS").leftJustified(36), 12420,
              QStringLiteral("U")}};
    edit->SetGrd();
    GoTo(edit, "3", kCol4);
    chooseItem = QStringLiteral("TRAVIS");
    edit->grd->Events().ButtonClick(kCol4);
    EXPECT_EQ(Current(edit), QStringLiteral("3"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kCol4);
    EXPECT_EQ(Site("S1p2r04", "3", 4), QStringLiteral("TRAVIS"));
    EXPECT_EQ(Site("S1p2r04", "3", 5), QStringLiteral("Urban"));
    EXPECT_EQ(Site("S1p2r04", "3", 1), QStringLiteral("Austin"));
    EXPECT_EQ(S1("14.05", 3), QStringLiteral("12420"));
    // Reads the record held by the other window, not the table, so it passes only if that window
    // has reloaded.
    EXPECT_EQ(partOne->dat
                  ->StoredValue(RowOf(partOne, "14.05"),
                                partOne->dat->FieldIndex(QStringLiteral("Col_3")))
                  .toText(),
              QStringLiteral("12420"))
        << "every open window reloads";
}

TEST_F(S1p2Windows, ViewKeepsAUsersRowHeightAndPrintsItsOwnFile) {
    WorksheetWindow* view = Open("view", "S1p2r02");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->grd->RowHeight(), 1000);
    view->grd->SetRowHeight(600);
    view->SetGrd();
    EXPECT_EQ(view->grd->RowHeight(), 600);
    // A height of 225 does not count as the user's own: SetGrd replaces it with 1000, whereas it
    // kept 600.
    view->grd->SetRowHeight(225);
    view->SetGrd();
    EXPECT_EQ(view->grd->RowHeight(), 1000);

    // The print file takes the name of this window's report, so report 02 must not write the file
    // of report 01.
    view->cmdPrint->click();
    EXPECT_TRUE(QFileInfo::exists(QDir(gCRFFolder).filePath(QStringLiteral("S1p2r02.prt"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(gCRFFolder).filePath(QStringLiteral("S1p2r01.prt"))));
}

} // namespace
