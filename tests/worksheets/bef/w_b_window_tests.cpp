// The windows of worksheets B and B-1 over a report file with their tables, entries typed
// into the grids as the grid's editor hands them over.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/bef/family_b_fixture.h"
#include "worksheets/bef/family_b_windows.h"
#include "worksheets/bef/w_b_upgrade.h"

#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace {

// Each test runs against its own main window, because the worksheet windows are opened through the
// commands installed on it. The helpers read the grid by column index and by line number, so a
// test names a row by the line the user sees and not by its position.
class WorksheetBWindows : public FamilyBFixture {
protected:
    void SetUp() override {
        FamilyBFixture::SetUp();
        // The window is made after the base fixture's set-up, and the commands go in last because
        // they are installed on that window.
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the window and its wiring go before the base
        // fixture's own state.
        ResetProgramWiringAfterTest(main_);
        FamilyBFixture::TearDown();
    }
    static WorksheetWindow* Open(const char* mode, const char* code) {
        return OpenWorksheetWindow(mode, code);
    }
    static QStringList Fields(const WorksheetWindow* window) {
        QStringList fields;
        for (int col = 0; col < window->grd->ColumnCount(); ++col)
            fields << window->grd->Column(col).dataField;
        return fields;
    }
    static QStringList Lines(const WorksheetWindow* window) { return GridLineNumbers(window); }
    static void GoTo(WorksheetWindow* window, const char* line) {
        // A line the grid does not show gives the index -1. The assertion leaves only this helper,
        // so after a failure the test goes on with whatever row is current.
        ASSERT_TRUE(window->grd->SetCurrentRow(Lines(window).indexOf(QLatin1String(line)))) << line;
    }
    static bool Type(WorksheetWindow* window, int col, const QString& text) {
        return TypeIntoCurrentRow(window, col, text);
    }
    // The caption's last line: the column number.
    static QString Number(const WorksheetWindow* window, int col) {
        // The caption's parts are separated by carriage returns and the part after the last one is
        // dropped: "Visits\r12.01\r" splits into "Visits", "12.01" and an empty part, which gives
        // 12.01. A caption without a carriage return gives an empty string.
        QStringList lines = window->grd->Column(col).caption.split(u'\r');
        lines.removeLast();
        return lines.isEmpty() ? QString() : lines.last().trimmed();
    }

    std::unique_ptr<frmMain> main_;
    ScriptedMessageBoxes boxes_;
};

TEST_F(WorksheetBWindows, PartOneViewShowsTheColumnsOfItsLayoutInFormOrder) {
    struct Case {
        const char* name;
        int year, month, day;
        bool upgraded;
        int columns;
        QString column4;
    };
    // The two 2024 cases expect the same columns, so an upgraded table must look in the window
    // like one made new.
    const Case cases[] = {
        {"2023", 2023, 12, 31, false, 15, "Total Medical & Mental Health Visits"},
        {"2024 made new", 2024, 1, 1, false, 18, "Total Medical, Mental Health & IOP Visits"},
        {"2024 upgraded", 2024, 1, 1, true, 18, "Total Medical, Mental Health & IOP Visits"},
    };
    for (const Case& c : cases) {
        // The loop repeats what SetUp does, so that no case sees the window, commands or tables of
        // the case before it.
        SCOPED_TRACE(c.name);
        ResetProgramWiringAfterTest(main_);
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        StartAgain();
        if (c.upgraded) {
            // The tables are made in the 2023 layout first and the period end is moved afterwards.
            // The upgrade thus has a real older table to change.
            MakeTables(2023, 12, 31);
            SetPeriodEnd(c.year, c.month, c.day);
            UpgradeTableBp1();
        } else {
            MakeTables(c.year, c.month, c.day);
        }
        WorksheetWindow* view = Open("view", "Bp1");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->windowTitle(), "View Worksheet Bp1");
        ASSERT_EQ(view->grd->ColumnCount(), c.columns);
        // Only the first word, "Total", is looked for here, since carriage returns break up the
        // caption. The whole text is compared in the heading on the next line.
        EXPECT_TRUE(view->grd->Column(4).caption.contains(c.column4.split(' ').first()));
        EXPECT_EQ(view->ColumnHeadings.at(4).HeadingText, c.column4);
        if (c.columns == 18) {
            // Columns 9 to 17 of the 18. The three that the 2023 layout lacks, Col_801, Col_1001
            // and Col_1201, each stand right behind the column they extend.
            EXPECT_EQ(Fields(view).mid(9, 9),
                      QStringList({"Col_7", "Col_8", "Col_801", "Col_9", "Col_10", "Col_1001",
                                   "Col_11", "Col_12", "Col_1201"}));
            EXPECT_EQ(Number(view, 17), "12.01");
        }
        for (int col = 0; col < view->grd->ColumnCount(); ++col)
            EXPECT_TRUE(view->grd->Column(col).locked) << col;
        EXPECT_EQ(view->grd->ColumnWidth(2), 1000);
        EXPECT_EQ(view->grd->ColumnWidth(5), 1300);
        EXPECT_EQ(view->grd->HeadLines(), 6);
        // The longer layout also has two more rows, the same difference as between the edit grids,
        // which show 12 and 10 lines.
        EXPECT_EQ(Lines(view).size(), c.columns == 18 ? 15 : 13);
    }
}

TEST_F(WorksheetBWindows, PartOneEditTakesWholeVisitsOnThePractitionerLines) {
    MakeTables(2024, 1, 1);
    WorksheetWindow* edit = Open("edit", "Bp1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Lines(edit),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "9.1", "9.11", "10"}));
    // This grid has only the three leading columns and six visit columns, so Col_7 is grid column
    // 3 here, while the view has it at 9.
    EXPECT_EQ(Fields(edit).mid(3),
              QStringList({"Col_7", "Col_8", "Col_801", "Col_9", "Col_10", "Col_1001"}));
    EXPECT_EQ(edit->grd->CurrentColumn(), 3) << "the cursor starts in the medical visits";
    EXPECT_FALSE(edit->cmdAdd->isEnabled());
    EXPECT_FALSE(edit->cmdDelete->isEnabled());
    for (int col : {0, 1, 2})
        EXPECT_TRUE(edit->grd->Column(col).locked) << col;

    GoTo(edit, "4");
    // The box is announced before the entry that raises it; its title and style are read back from
    // the record of shown boxes.
    boxes_.expect(QString());
    // A fraction is not refused: the entry is accepted with a warning and 12.5 becomes 13 in the
    // cell at once, before the record is saved.
    EXPECT_TRUE(Type(edit, 3, QStringLiteral("12.5")));
    EXPECT_EQ(boxes_.shown().back().title, "Entry Warning");
    EXPECT_EQ(edit->grd->ColumnValue(3).toDouble(), 13);
    boxes_.expect(QString());
    // Text that is no number is refused, so the entry returns false and the box is an error
    // instead of a warning.
    EXPECT_FALSE(Type(edit, 5, QStringLiteral("twelve")));
    EXPECT_EQ(boxes_.shown().back().title, "Entry Error");
    EXPECT_EQ(boxes_.shown().back().style, vb::Critical | vb::OKOnly);
    // Saving comes before the table is read. Col_801 must still be Null then, which shows that the
    // refused "twelve" left no trace, not even a 0.
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(Bp1("4", "Col_7").toDouble(), 13);
    EXPECT_TRUE(Bp1("4", "Col_801").isNull());
}

TEST_F(WorksheetBWindows, PartOneEditOfEarlierYearsHidesTheCalculatedColumns) {
    MakeTables(2023, 12, 31);
    WorksheetWindow* edit = Open("edit", "Bp1");
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->grd->ColumnCount(), 15);
    // The grid keeps its 15 columns and hides eight of them, so the indexes stay those of the
    // view: the first entry column is 9 here and not 3 as in the 2024 edit grid.
    QList<int> visible;
    for (int col = 0; col < edit->grd->ColumnCount(); ++col)
        if (edit->grd->Column(col).visible)
            visible << col;
    EXPECT_EQ(visible, QList<int>({0, 1, 2, 9, 10, 11, 12}));
    EXPECT_EQ(edit->grd->CurrentColumn(), 9);
    EXPECT_EQ(Number(edit, 12), "10");
    EXPECT_EQ(Lines(edit).size(), 10);
    // The next edit window is B-1's: Part II has none.
    EXPECT_EQ(edit->cmdNext->toolTip(), "Open B-1 For Edit");
}

TEST_F(WorksheetBWindows, PartTwoViewIsReadOnlyWithoutAnEditWindow) {
    MakeTables(2023, 12, 31);
    WorksheetWindow* view = Open("view", "Bp2");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->cmdOpenEdit->isEnabled());
    ASSERT_EQ(view->grd->ColumnCount(), 7);
    EXPECT_EQ(Number(view, 5), "4");
    EXPECT_EQ(view->grd->ColumnWidth(1), 5500);
    EXPECT_EQ(view->grd->HeadLines(), 5);
    EXPECT_EQ(Lines(view), QStringList{"14"});
    // Setting up the grid a second time must not switch the button on again.
    view->SetGrd();
    EXPECT_FALSE(view->cmdOpenEdit->isEnabled());
}

TEST_F(WorksheetBWindows, BOneWindowsShowTheColumnsOfThePeriod) {
    struct Case {
        // The day stands before the month here, the other way round from the arguments of
        // MakeTables.
        int day, month;
        int viewColumns, editColumns, editHeadLines;
    };
    // The view draws the line on 2020-04-30 itself, the edit window after it.
    for (const Case& c : {Case{30, 4, 6, 4, 3}, Case{1, 5, 6, 6, 4}}) {
        SCOPED_TRACE(c.day);
        ResetProgramWiringAfterTest(main_);
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        StartAgain();
        MakeTables(2020, c.month, c.day);
        WorksheetWindow* view = Open("view", "B1");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->objectName(), "frmViewB1p1");
        EXPECT_EQ(view->grd->ColumnCount(), c.viewColumns);
        // The view's heading height is the same in both cases; only the edit window's changes with
        // its columns, from 3 to 4.
        EXPECT_EQ(view->grd->HeadLines(), 4);
        WorksheetWindow* edit = Open("edit", "B1");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->windowTitle(), "Edit Worksheet B1");
        EXPECT_EQ(edit->grd->ColumnCount(), c.editColumns);
        EXPECT_EQ(edit->grd->HeadLines(), c.editHeadLines);
        EXPECT_EQ(edit->grd->ColumnWidth(2), 1500);
        EXPECT_FALSE(edit->cmdAdd->isEnabled());
        EXPECT_FALSE(edit->cmdDelete->isEnabled());
    }
}

TEST_F(WorksheetBWindows, BOneEditChecksItsEntriesAndLocksLine1301ToItsOwnColumns) {
    MakeTables(2021, 6, 30);
    // The cell starts with a value so that a refused entry can be told from one that empties the
    // cell.
    SetB1("13", "Col_1", 4);
    WorksheetWindow* edit = Open("edit", "B1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Lines(edit), QStringList({"2", "11", "13", "13.01"}));
    EXPECT_EQ(edit->grd->CurrentColumn(), 2);

    GoTo(edit, "2");
    boxes_.expect(QString());
    // The ratio keeps six decimals: 0.1234567 becomes 0.123457, with a warning and not an error.
    EXPECT_TRUE(Type(edit, 2, QStringLiteral("0.1234567")));
    EXPECT_EQ(boxes_.shown().back().title, "Entry Warning");
    EXPECT_EQ(boxes_.shown().back().style, vb::Information | vb::OKOnly);
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_DOUBLE_EQ(B1("2", "Col_1").toDouble(), 0.123457);

    GoTo(edit, "11");
    boxes_.expect(QString());
    // Counts are whole numbers, so 12.5 becomes 13. Column 4 is filled with 5 first, so that the
    // empty entry after it really clears something.
    EXPECT_TRUE(Type(edit, 3, QStringLiteral("12.5")));
    EXPECT_TRUE(Type(edit, 4, QStringLiteral("5")));
    EXPECT_TRUE(Type(edit, 4, QString()));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(B1("11", "Col_2").toDouble(), 13);
    EXPECT_EQ(B1("11", "Col_201").toDouble(), 0) << "a cleared cell stores 0";
    EXPECT_FALSE(B1("11", "Col_201").isNull());

    GoTo(edit, "13");
    boxes_.expect(QString());
    EXPECT_FALSE(Type(edit, 2, QStringLiteral("x")));
    EXPECT_EQ(boxes_.shown().back().title, "Entry Error");
    // Saving the row after a refused entry succeeds and leaves the 4 set at the start in the
    // table.
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(B1("13", "Col_1").toDouble(), 4);

    GoTo(edit, "13.01");
    // On this line columns 2 and 3 refuse entries while 4 and 5 take them.
    EXPECT_FALSE(Type(edit, 2, QStringLiteral("5")));
    EXPECT_FALSE(Type(edit, 3, QStringLiteral("5")));
    EXPECT_TRUE(Type(edit, 4, QStringLiteral("5")));
    EXPECT_TRUE(Type(edit, 5, QStringLiteral("6")));
    GoTo(edit, "13");
    EXPECT_TRUE(Type(edit, 2, QStringLiteral("7")));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(B1("13.01", "Col_201").toDouble(), 5);
    EXPECT_TRUE(B1("13.01", "Col_1").isNull());
    EXPECT_EQ(B1("13", "Col_1").toDouble(), 7);
}

TEST_F(WorksheetBWindows, Line1301OfAReportEndingOnTheDayItselfIsLockedInTheEditWindow) {
    MakeTables(2020, 4, 30);
    InstallUpgradesFamilyB();
    UpgradeTableB1();
    WorksheetWindow* edit = Open("edit", "B1");
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->grd->ColumnCount(), 4);
    GoTo(edit, "13.01");
    EXPECT_FALSE(Type(edit, 2, QStringLiteral("5")));
    EXPECT_FALSE(Type(edit, 3, QStringLiteral("5")));
}

} // namespace
