// Worksheet A's view and edit windows on the offscreen platform, over a report file with
// the worksheet A family's tables.

#include "shell/command_runner.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_refresh.h"
#include "tests/support/failing_trigger.h"
#include "tests/worksheets/a/family_a_window_fixture.h"
#include "worksheets/worksheet_modules.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Column positions in the edit grid, which has four columns. The view grid has ten and numbers
// them differently: Salaries is column 3 there.
enum EditColumn { kLine = 0, kName = 1, kSalaries = 2, kOther = 3 };

class WorksheetAWindows : public FamilyAWindowFixture {
protected:
    static WorksheetWindow* Open(const char* mode) { return OpenWindow(mode, "A"); }

    // Sub-lines 12.01 upward, named after their number.
    void AddGroup12SubLines(int count) {
        for (int i = 1; i <= count; ++i) {
            // A Currency counts 10,000 ticks to the whole, so 100 ticks are 0.01. For i = 1 the
            // line is 12.01, or 120,100 ticks, and dividing by 100 gives its CCGroup, 1201.
            const Currency line = Currency::fromWhole(12) + Currency::fromTicks(100 * i);
            gDB->Execute("INSERT INTO A (LineNum, CCGroup, CostCenter) VALUES (?, ?, ?)",
                         {line, static_cast<int32_t>(line.ticks() / 100),
                          QStringLiteral("Sub %1").arg(line.toString())});
        }
    }
    // References to a line from A-1 (both sides of one entry), A-2 and A-2-1 Part I.
    void ReferTo(const char* line, int a1Entry, int a2Line, const char* a21p1Row) {
        // The names are stored as "old", so a test can tell whether a rename was copied to a
        // reference. The A-2 row is updated, not inserted, so it must exist already or the
        // reference is silently not made.
        AddA1(a1Entry, QStringLiteral("A"), Line(line), 10, Line(line), 10);
        gDB->Execute("UPDATE A1 SET Col_2 = 'old', Col_5 = 'old' WHERE LineNum = ?",
                     {Currency::fromWhole(a1Entry)});
        gDB->Execute("UPDATE A2 SET Col_3 = 'old', Col_4 = ? WHERE LineNum = ?",
                     {Line(line), Currency::fromWhole(a2Line)});
        gDB->Execute("INSERT INTO A21p1 (LineNum, Col_1, Col_2) VALUES (?, ?, 'old')",
                     {Line(a21p1Row), Line(line)});
    }
    QString Text(const QString& sql, const FieldValue& key) {
        return gDB->QueryValue(sql, {key}).toText();
    }
};

QStringList CaptionLines(const QString& caption) {
    // Each caption line ends with a carriage return, the last one too, so the split leaves an
    // empty piece at the end. A caption without that final return would lose its last real line
    // here.
    QStringList lines = caption.split(u'\r');
    lines.removeLast(); // after the last carriage return
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

TEST_F(WorksheetAWindows, ViewShowsEveryLineLockedUnderWrappedHeadings) {
    WorksheetWindow* view = Open("view");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("frmViewA"));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("View Worksheet A"));
    DataGrid* grd = view->grd;
    EXPECT_EQ(view->dat->RecordCount(), gDB->QueryValue("SELECT COUNT(*) FROM A").toDouble());
    const QList<int> widths{650, 650, 3500, 1300, 1300, 1300, 1300, 1300, 1300, 1300};
    ASSERT_EQ(grd->ColumnCount(), widths.size());
    for (int col = 0; col < grd->ColumnCount(); ++col) {
        EXPECT_EQ(grd->ColumnWidth(col), widths[col]) << col;
        EXPECT_TRUE(grd->Column(col).locked) << col;
    }
    // Two lines for the words and one for the column's number. A heading that needs one line of
    // words gets a blank line above it, as Salaries does, so the numbers stand level across the
    // columns.
    EXPECT_EQ(grd->HeadLines(), 3);
    EXPECT_EQ(CaptionLines(grd->Column(6).caption), (QStringList{"Reclass-", "ifications", "4"}));
    EXPECT_EQ(CaptionLines(grd->Column(3).caption), (QStringList{"", "Salaries", "1"}));

    // A narrower column wraps its heading anew, a wider one joins it again.
    grd->horizontalHeader()->resizeSection(7, 60);
    // Sections are sized in pixels and the grid's widths are in twips, 15 to the pixel. 60 pixels
    // are 900 twips, less than the 1300 the column starts with, so "Trial Balance" breaks after
    // "Trial"; 200 pixels are 3000 twips and hold it on one line.
    EXPECT_EQ(CaptionLines(grd->Column(7).caption).first(), QStringLiteral("Trial"));
    grd->horizontalHeader()->resizeSection(7, 200);
    EXPECT_EQ(CaptionLines(grd->Column(7).caption), (QStringList{"", "Trial Balance", "5"}));

    EXPECT_FALSE(view->cmdPrevious->isEnabled());
    EXPECT_TRUE(view->cmdNext->isEnabled());
    EXPECT_EQ(view->cmdNext->toolTip(), QStringLiteral("Open A-1 For View"));
}

TEST_F(WorksheetAWindows, ViewWithoutALaterWorksheetHasNoNextButton) {
    // The next worksheet comes from the Worksheets table, so with A as its one remaining row the
    // button has nowhere to go and gets no tool tip either.
    gDB->Execute("DELETE FROM Worksheets WHERE Item <> 'A'");
    WorksheetWindow* view = Open("view");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->cmdNext->isEnabled());
    EXPECT_TRUE(view->cmdNext->toolTip().isEmpty());
}

TEST_F(WorksheetAWindows, RowsAreNeverLowerThan230Twips) {
    WorksheetWindow* view = Open("view");
    ASSERT_NE(view, nullptr);
    // 5 pixels would be 75 twips, so the height is raised to 230; 30 pixels are 450 twips, above
    // the limit, and stay as set.
    view->grd->verticalHeader()->resizeSection(0, 5);
    EXPECT_EQ(view->grd->RowHeight(), 230);
    view->grd->verticalHeader()->resizeSection(0, 30);
    EXPECT_EQ(view->grd->RowHeight(), 450);
}

TEST_F(WorksheetAWindows, EditShowsTheKeyedLinesFromLineOne) {
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Worksheet A"));
    DataGrid* grd = edit->grd;
    QStringList fields;
    for (int col = 0; col < grd->ColumnCount(); ++col)
        fields << grd->Column(col).dataField;
    EXPECT_EQ(fields, (QStringList{"LineNum", "CostCenter", "Col_1", "Col_2"}));
    EXPECT_EQ((QList<int>{grd->ColumnWidth(0), grd->ColumnWidth(1), grd->ColumnWidth(2),
                          grd->ColumnWidth(3)}),
              (QList<int>{650, 4000, 1300, 1300}));
    // RowOf gives -1 for a line the grid does not hold: the subtotals and the total are left out
    // because nobody keys them.
    for (const char* total : {"8", "13", "37", "50", "70", "80", "100"})
        EXPECT_EQ(RowOf(edit, total), -1) << total;
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("1"));
    EXPECT_EQ(grd->CurrentColumn(), kSalaries);
    EXPECT_TRUE(grd->Column(kSalaries).locked);
    EXPECT_TRUE(grd->Column(kName).locked);
    EXPECT_FALSE(edit->cmdAdd->isEnabled());
    EXPECT_FALSE(edit->cmdDelete->isEnabled());
    EXPECT_FALSE(edit->cmdPrevious->isEnabled());
    EXPECT_EQ(edit->cmdNext->toolTip(), QStringLiteral("Open A-1 For Edit"));
}

TEST_F(WorksheetAWindows, CurrentLineOpensTheNameAndTheLineButtons) {
    const struct {
        int subLines;
        const char* line;
        bool nameLocked, salariesLocked, add, remove;
    } cases[] = {{0, "12", false, false, true, false},
                 {1, "12.01", false, false, true, true},
                 {9, "12.05", false, false, false, true},
                 {0, "23", true, false, false, false},
                 {0, "2", true, true, false, false}};
    for (const auto& c : cases) {
        gDB->Execute("DELETE FROM A WHERE LineNum > ? AND LineNum < ?",
                     {Currency::fromWhole(12), Currency::fromWhole(13)});
        AddGroup12SubLines(c.subLines);
        WorksheetWindow* edit = Open("edit");
        ASSERT_NE(edit, nullptr);
        GoTo(edit, c.line);
        EXPECT_EQ(edit->grd->Column(kName).locked, c.nameLocked) << c.line;
        EXPECT_EQ(edit->grd->Column(kSalaries).locked, c.salariesLocked) << c.line;
        EXPECT_EQ(edit->cmdAdd->isEnabled(), c.add) << c.line;
        EXPECT_EQ(edit->cmdDelete->isEnabled(), c.remove) << c.line;
    }
}

TEST_F(WorksheetAWindows, AmountsAreWholeDollars) {
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "23");
    // A stored amount other than zero, so that the 0 read from the table at the end can come from
    // nothing but the final save.
    SetA("23", 1, 40);
    boxes_.expect(QString());
    // Rounding is a warning and the entry is accepted: 1234.56 becomes 1235. Text that is no
    // number is an error, and Type reports the refusal with false.
    EXPECT_TRUE(Type(edit, kSalaries, QStringLiteral("1234.56")));
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Entry Warning"));
    EXPECT_EQ(boxes_.shown().back().style, vb::Information | vb::OKOnly);
    EXPECT_EQ(edit->grd->ColumnValue(kSalaries).toDouble(), 1235);

    boxes_.expect(QString());
    EXPECT_FALSE(Type(edit, kOther, QStringLiteral("abc")));
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Entry Error"));
    EXPECT_EQ(boxes_.shown().back().style, vb::Critical | vb::OKOnly);
    EXPECT_TRUE(IsZeroOrNull(edit->grd->ColumnValue(kOther)));

    // An amount cleared by the user becomes 0, not Null, and no box is expected for it.
    EXPECT_TRUE(Type(edit, kSalaries, QString()));
    EXPECT_EQ(edit->grd->ColumnValue(kSalaries).toDouble(), 0);
    // Typing an amount leaves the row pending; the table changes when the row is saved.
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(A("23", 1), 0);
}

TEST_F(WorksheetAWindows, AmountsOnPlaceholderLinesEmptyAndRestoreTheName) {
    ReferTo("69", 1, 3, "1");
    gDB->Execute("INSERT INTO A (LineNum, CCGroup, CostCenter) VALUES (?, 6901, '(Specify)')",
                 {Line("69.01")});
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "69");
    EXPECT_EQ(edit->grd->ColumnValue(kName).toText(), QStringLiteral("Other (Specify)"));
    EXPECT_TRUE(Type(edit, kOther, QStringLiteral("500")));
    EXPECT_EQ(NzText(edit->grd->ColumnValue(kName)), QString());
    EXPECT_TRUE(Type(edit, kOther, QStringLiteral("0")));
    EXPECT_EQ(edit->grd->ColumnValue(kName).toText(), QStringLiteral("Other (Specify)"));

    GoTo(edit, "69.01");
    EXPECT_TRUE(Type(edit, kSalaries, QStringLiteral("500")));
    EXPECT_EQ(NzText(edit->grd->ColumnValue(kName)), QString());
    EXPECT_TRUE(Type(edit, kSalaries, QStringLiteral("0")));
    EXPECT_EQ(NzText(edit->grd->ColumnValue(kName)), QString());
    ASSERT_TRUE(edit->grd->UpdateRecord());
    // Names the amount rules set are not copied to the other worksheets.
    EXPECT_EQ(Text("SELECT Col_2 FROM A1 WHERE LineNum = ?", Currency::fromWhole(1)),
              QStringLiteral("old"));
}

TEST_F(WorksheetAWindows, StartingACellEditTurnsTheBuildMenuOff) {
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "23");
    QAction* build = main_->Menu(QStringLiteral("mnuReportSubmit"));
    // The menu is turned on by hand, since the test could not see it go off otherwise.
    build->setEnabled(true);
    // The key opens the cell's editor, and that alone turns the menu off, before anything is
    // committed.
    QTest::keyClick(edit->grd, Qt::Key_X);
    EXPECT_TRUE(edit->grd->IsEditing());
    EXPECT_FALSE(build->isEnabled());
    // The letter is then refused; the menu stays off.
    boxes_.expect(QString());
    // Saving the row commits the open editor first, which is where the letter X is refused as an
    // amount.
    edit->grd->UpdateRecord();
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Entry Error"));
    EXPECT_FALSE(build->isEnabled());
}

TEST_F(WorksheetAWindows, LongNameIsCutWithAnError) {
    AddGroup12SubLines(0);
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "12");
    boxes_.expect(QStringLiteral("Descriptions must be 36 characters or less."));
    // The 40 letters are cut to 36 and the cut name counts as accepted, so Type returns true in
    // spite of the error box.
    EXPECT_TRUE(Type(edit, kName, QString(40, u'n')));
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Entry Error"));
    // The table is read without saving the row first, because committing a name writes its row at
    // once, unlike an amount.
    EXPECT_EQ(Cell(QStringLiteral("A"), "12", QStringLiteral("CostCenter")).toText(),
              QString(36, u'n'));
}

TEST_F(WorksheetAWindows, AddOpensASubLineAndMovesTheReferences) {
    AddGroup12SubLines(2);
    ReferTo("12.01", 1, 3, "1");
    ReferTo("12.02", 2, 4, "2");
    ReferTo("12", 3, 5, "3");
    WorksheetWindow* view = Open("view");
    WorksheetWindow* edit = Open("edit");
    ASSERT_TRUE(view && edit);
    GoTo(edit, "12");
    ASSERT_TRUE(edit->cmdAdd->isEnabled());
    QAction* build = main_->Menu(QStringLiteral("mnuReportSubmit"));
    build->setEnabled(true);
    edit->cmdAdd->click();
    EXPECT_FALSE(build->isEnabled()); // the report changed: calculate before filing

    // The new line takes number 12.01 and the cursor goes to its blank name, ready to be typed.
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("12.01"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kName);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(IsBlank(edit->grd->ColumnValue(kName)));
    EXPECT_EQ(Cell("A", "12.02", "CostCenter").toText(), QStringLiteral("Sub 12.01"));
    EXPECT_EQ(Cell("A", "12.03", "CCGroup").toDouble(), 1203);
    EXPECT_NE(RowOf(view, "12.03"), -1); // every open window was reloaded
    EXPECT_EQ(Cell("A1", "1", "Col_3").toCurrency().toString(), QStringLiteral("12.02"));
    EXPECT_EQ(Cell("A1", "2", "Col_6").toCurrency().toString(), QStringLiteral("12.03"));
    EXPECT_EQ(Cell("A1", "3", "Col_3").toCurrency().toString(), QStringLiteral("12"));
    EXPECT_EQ(Cell("A2", "4", "Col_4").toCurrency().toString(), QStringLiteral("12.03"));
    EXPECT_EQ(Cell("A21p1", "1", "Col_1").toCurrency().toString(), QStringLiteral("12.02"));
}

// Add's or Delete's click that comes while a command runs (the delayed click of its Alt key
// among them) is refused before it changes anything: the build menu stays on, the lines stay.
TEST_F(WorksheetAWindows, AddAndDeleteRefusedWhileACommandRunsChangeNothing) {
    AddGroup12SubLines(2);
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "12.01");
    QAction* build = main_->Menu(QStringLiteral("mnuReportSubmit"));
    build->setEnabled(true);
    const int rows = edit->dat->RecordCount();
    for (QPushButton* button : {edit->cmdAdd, edit->cmdDelete}) {
        // A disabled button ignores a click, which would let the checks below pass for the wrong
        // reason, so the button must be enabled first.
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        // Stands in for a running command until the end of this loop pass. It must be released
        // before the second button's turn, or the next scope would not start.
        const CommandScope running;
        ASSERT_TRUE(running.Started());
        button->click();
        EXPECT_TRUE(build->isEnabled()) << button->objectName().toStdString();
        EXPECT_EQ(edit->dat->RecordCount(), rows) << button->objectName().toStdString();
    }
}

TEST_F(WorksheetAWindows, DeleteClearsTheReferencesAndReportsThem) {
    // Deleting 12.01 moves 12.02 to 12.01 and 12.03 to 12.02, so references to the deleted line
    // are cleared and references to the later ones move down by 0.01.
    AddGroup12SubLines(3);
    ReferTo("12.01", 1, 3, "1");
    ReferTo("12.02", 2, 4, "2");
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "12.01");
    // One box for each worksheet that held a reference, in the order A-1, A-2, A-2-1.
    boxes_
        .expect(QStringLiteral("One or more lines refering to Cost Center 12.01 have been "
                               "modified in Worksheet A-1"))
        .expect(QStringLiteral("modified in Worksheet A-2"))
        .expect(QStringLiteral("have been removed from Worksheet A-2-1 Part II"));
    QAction* build = main_->Menu(QStringLiteral("mnuReportSubmit"));
    build->setEnabled(true);
    edit->cmdDelete->click();
    EXPECT_FALSE(build->isEnabled());
    EXPECT_EQ(boxes_.shown().front().title, QStringLiteral("Corvale 224"));

    // The cursor keeps the line number, not the row: 12.01 is now the line that was 12.02, as its
    // name shows.
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("12.01"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kSalaries);
    EXPECT_EQ(edit->grd->ColumnValue(kName).toText(), QStringLiteral("Sub 12.02"));
    // The entry that named the line on both sides loses both.
    EXPECT_TRUE(Cell("A1", "1", "Col_3").isNull());
    EXPECT_TRUE(Cell("A1", "1", "Col_6").isNull());
    // Entry 2 named 12.02 and follows that line to its new number.
    EXPECT_EQ(Cell("A1", "2", "Col_3").toCurrency().toString(), QStringLiteral("12.01"));
    EXPECT_TRUE(Cell("A2", "3", "Col_4").isNull());
    EXPECT_EQ(Cell("A21p1", "1", "Col_1").toCurrency().toString(), QStringLiteral("12.01"));
}

TEST_F(WorksheetAWindows, RenameCopiesTheNameAsTypedAndReloadsTheOthers) {
    ReferTo("69", 1, 3, "1");
    WorksheetWindow* view = Open("view");
    WorksheetWindow* edit = Open("edit");
    ASSERT_TRUE(view && edit);
    GoTo(edit, "69");
    // The apostrophe and the double quotes would break an SQL statement or a search built by
    // pasting the name into it, so the name must arrive in each table character for character.
    const QString name = QStringLiteral("Joe's \"Best\" Clinic");
    EXPECT_TRUE(Type(edit, kName, name));
    // Committing the name saved the row, so nothing is left pending.
    EXPECT_FALSE(edit->dat->EditPending());
    const FieldValue line = Line("69");
    EXPECT_EQ(Text("SELECT CostCenter FROM A WHERE LineNum = ?", line), name);
    EXPECT_EQ(Text("SELECT Col_2 FROM A1 WHERE Col_3 = ?", line), name);
    EXPECT_EQ(Text("SELECT Col_5 FROM A1 WHERE Col_6 = ?", line), name);
    EXPECT_EQ(Text("SELECT Col_3 FROM A2 WHERE Col_4 = ?", line), name);
    EXPECT_EQ(Text("SELECT Col_2 FROM A21p1 WHERE Col_1 = ?", line), name);
    const int field = view->dat->FieldIndex(QStringLiteral("CostCenter"));
    // Reads what the view window itself holds, not the table, which proves that the window was
    // brought up to date.
    EXPECT_EQ(view->dat->StoredValue(RowOf(view, "69"), field).toText(), name);
}

// Each action on worksheet A changes the rows of the other open windows in place: what they
// show then is what a window opened anew shows.
TEST_F(WorksheetAWindows, OtherOpenWindowsShowWhatAFreshWindowShowsAfterEachAction) {
    AddGroup12SubLines(2);
    ReferTo("12.01", 1, 3, "1");
    ReferTo("12.02", 2, 4, "2");
    ReferTo("69", 3, 5, "3");
    const char* views[] = {"A", "A1", "A2", "A21p1"};
    for (const char* code : views)
        ASSERT_NE(OpenWindow("view", code), nullptr) << code;
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    // Takes the texts of the window already open, closes it, and compares them with those of a
    // window built from the tables. The texts must be copied before the close. The fresh windows
    // stay open and serve as the old ones for the next action.
    const auto expectFreshViews = [&](const char* after) {
        for (const char* code : views) {
            WorksheetWindow* view = OpenWindow("view", code);
            const QStringList shown = GridTexts(view);
            view->close();
            EXPECT_EQ(shown, GridTexts(OpenWindow("view", code))) << code << " after " << after;
        }
    };
    GoTo(edit, "12"); // a line inserted, the later sub-lines renumbered and their references
    edit->cmdAdd->click();
    expectFreshViews("Add");
    GoTo(edit, "69"); // a cost center's name copied into and A-2-1
    EXPECT_TRUE(Type(edit, kName, QStringLiteral("Renamed Clinic")));
    expectFreshViews("rename");
    // After the Add above, 12.02 is the former 12.01, and the references of ReferTo's first call
    // moved there with it. That is why this deletion brings up all three boxes.
    GoTo(edit, "12.02"); // a line deleted and its references cleared
    boxes_.expect(QStringLiteral("modified in Worksheet A-1"))
        .expect(QStringLiteral("modified in Worksheet A-2"))
        .expect(QStringLiteral("have been removed from Worksheet A-2-1 Part II"));
    edit->cmdDelete->click();
    expectFreshViews("Delete");
}

// A reload that finds the rows and the layout as they were tells the grids nothing, so none
// of them is repainted.
TEST_F(WorksheetAWindows, ReloadOfUnchangedWindowsTellsTheirGridsNothing) {
    AddGroup12SubLines(2);
    ReferTo("12.01", 1, 3, "1");
    QList<WorksheetWindow*> windows;
    for (const char* code : {"A", "A1", "A2", "A21p1", "A21p2"})
        for (const char* mode : {"view", "edit"})
            windows << OpenWindow(mode, code);
    // A QSignalSpy cannot be copied, so the list holds shared pointers to them, with the window's
    // name alongside for the failure message.
    QList<std::pair<QString, std::shared_ptr<QSignalSpy>>> spies;
    for (WorksheetWindow* window : windows) {
        ASSERT_NE(window, nullptr);
        const GridTableModel* model = &window->grd->Model();
        // Covers whole resets as well as changes to single cells, rows, headings and the column
        // layout, because any of them could make a grid repaint. The spies start after the windows
        // have opened, so the signals of the first loading are not counted.
        for (const char* signal :
             {SIGNAL(modelReset()), SIGNAL(dataChanged(QModelIndex, QModelIndex, QList<int>)),
              SIGNAL(rowsInserted(QModelIndex, int, int)),
              SIGNAL(rowsRemoved(QModelIndex, int, int)),
              SIGNAL(headerDataChanged(Qt::Orientation, int, int)),
              SIGNAL(columnLayoutChanged(int))})
            spies.append({window->objectName(), std::make_shared<QSignalSpy>(model, signal)});
    }
    RefreshWorksheetForms(QString());
    for (const auto& [window, spy] : spies)
        EXPECT_EQ(spy->count(), 0) << qPrintable(window) << " " << spy->signal().constData();
}

TEST_F(WorksheetAWindows, RenameAndTheRowSaveFailTogether) {
    ReferTo("69", 1, 3, "1");
    // Refuses a row just when its salaries are 777, so a test can choose which save fails; the
    // other writes go through.
    AddFailingTrigger(
        *gDB, "CREATE TRIGGER RefuseAmount BEFORE UPDATE OF Col_1 ON A WHEN NEW.Col_1 = 777 "
              "BEGIN SELECT RAISE(ABORT, 'amount refused'); END");
    WorksheetWindow* edit = Open("edit");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "69");
    // This is accepted because an amount is not written until the row is saved; the trigger has
    // not run yet.
    EXPECT_TRUE(Type(edit, kSalaries, QStringLiteral("777")));
    boxes_.expect(QStringLiteral("amount refused"));
    // Committing the name writes the whole row, with the pending 777 in it, and the trigger aborts
    // that write. The copies in the other worksheets belong to the same change, so they must be
    // undone with it.
    Type(edit, kName, QStringLiteral("Pharmacy"));
    const FieldValue line = Line("69");
    EXPECT_EQ(Text("SELECT CostCenter FROM A WHERE LineNum = ?", line),
              QStringLiteral("Other (Specify)"));
    EXPECT_EQ(Text("SELECT Col_2 FROM A1 WHERE Col_3 = ?", line), QStringLiteral("old"));
    EXPECT_EQ(Text("SELECT Col_2 FROM A21p1 WHERE Col_1 = ?", line), QStringLiteral("old"));
    // The grid drops the refused name and shows the stored one, so that window and table agree
    // again.
    EXPECT_EQ(edit->grd->ColumnValue(kName).toText(), QStringLiteral("Other (Specify)"));
    // The row is still pending with 777 and would be refused again at the next save.
    edit->dat->CancelUpdate(); // the refused amount
}

TEST_F(WorksheetAWindows, SavedRowReloadsTheViewAndRecalculateBringsItForward) {
    // Recalculate runs on a whole report only.
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    WorksheetWindow* view = Open("view");
    WorksheetWindow* edit = Open("edit");
    ASSERT_TRUE(view && edit);
    GoTo(edit, "23");
    EXPECT_TRUE(Type(edit, kSalaries, QStringLiteral("250")));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    const int col1 = view->dat->FieldIndex(QStringLiteral("Col_1"));
    // Saving the row in the edit window is enough to bring the open view up to date; the test asks
    // for no refresh.
    EXPECT_EQ(view->dat->StoredValue(RowOf(view, "23"), col1).toDouble(), 250);

    view->close();
    // Qt deletes a closed window through a posted event, which waits for an event loop. Sending it
    // here makes sure the view is gone, so that Recalculate has to open a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Left unsaved on purpose: Recalculate must write the pending row before it adds up, or column
    // 3 would miss these 100 and come to 250 instead of 350.
    EXPECT_TRUE(Type(edit, kOther, QStringLiteral("100")));
    edit->cmdRecalculate->click();
    EXPECT_EQ(A("23", 1), 250);
    EXPECT_EQ(A("23", 2), 100);
    EXPECT_EQ(A("23", 3), 350); // calculated
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmViewA")));
    EXPECT_TRUE(edit->isEnabled());
}

} // namespace
