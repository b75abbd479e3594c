// The worksheet window framework on the offscreen platform: opening, finding, reloading,
// navigating, laying out and closing worksheet windows, with a plain window over a small
// table standing in for every worksheet.

#include "app/frm_main.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_geometry.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/window_layout.h"
#include "shell/worksheet_refresh.h"
#include "shell/worksheet_registry.h"
#include "shell/worksheet_window.h"
#include "store/core_tables.h"
#include "tests/shell/worksheet_windows_cleanup.h"
#include "tests/store/report_fixture.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts its reloads before handing them on to the framework, so tests can tell a reload from a
// window left alone. A freshly opened window already stands at 1, and the counts expected below
// include that first load.
class PlainWindow : public WorksheetWindow {
public:
    using WorksheetWindow::WorksheetWindow;
    void SetGrd() override {
        ++reloads;
        WorksheetWindow::SetGrd();
    }
    int reloads = 0;

protected:
    QList<HeadingEntry> InitialHeadings() const override {
        return {{QString(), QStringLiteral("Line #")},
                {QStringLiteral("1"), QStringLiteral("Name")}};
    }
    RecordSource Query() const override {
        return {QStringLiteral("SELECT * FROM T ORDER BY LineNum"), {}};
    }
    // The widths add up to 1950, far below an edit window's minimum, so the placement test
    // measures the minimum and not the columns.
    void FormatColumns() override { SetColumnWidths({650, 1300}); }
    // Column 1 of the test table is checked as an amount of two decimals.
    void BeforeColUpdate(BeforeColUpdateArgs& args) override { CheckNumericCell(args, 2); }
};

// The directory holds these worksheets; every window of the registry is filled in but the
// view window of A-2-1 Part II.
const QStringList kItems{"A", "A1", "Bp1", "Bp2", "B1", "Sp1", "Sp3", "S1p1"};

// Gives each test an empty report with a few worksheets recorded as made, a main window, and a
// PlainWindow factory under the window names of the registry. The tests then work through the
// framework's own calls and look at the windows that result.
class WorksheetFramework : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        // These records decide which worksheets count as neighbours: the previous and next codes
        // expected below all come from this list, though the registry knows more.
        for (const QString& item : kItems)
            RecordWorksheetAction(item, QStringLiteral("Make"),
                                  LookupWorksheetItem(item)->item->level);
        gDB->CreateTable(TableDef("T").currency("LineNum").text("Name", 10));
        // The windows here read table T; each worksheet's own table only has to be there.
        for (const WorksheetItem& item : WorksheetItemTable())
            if (!gDB->TableExists(item.code))
                gDB->CreateTable(TableDef(item.code).currency("LineNum"));
        for (int line = 1; line <= 3; ++line)
            gDB->Execute("INSERT INTO T (LineNum, Name) VALUES (?, ?)",
                         {Currency::fromWhole(line), QStringLiteral("Line %1").arg(line)});
        for (const WorksheetItem& item : WorksheetItemTable()) {
            Register(item.code, item.viewWindow, WorksheetWindow::Mode::View);
            Register(item.code, item.editWindow, WorksheetWindow::Mode::Edit);
        }
        // This must follow the loop, which has just registered a working factory under the same
        // name. The empty one replaces it, so that a window the registry names but nobody can
        // build is refused as unknown.
        RegisterWorksheetWindow(QStringLiteral("frmViewA21p2"), {});
        main_ = std::make_unique<frmMain>();
        InstallWorksheetFramework(*main_);
    }
    void TearDown() override {
        // The windows go while the report is still set up, because closing an edit window first
        // tries to write its pending row.
        CloseWorksheetWindowsAfterTest(main_);
        ReportFixture::TearDown();
    }

    // An empty name means the registry has no window of that mode for the item, so nothing is
    // registered and opening the pair is refused.
    static void Register(const QString& code, const QString& name, WorksheetWindow::Mode mode) {
        if (name.isEmpty())
            return;
        // The factory runs long after this call has returned, so it captures the mode, name and
        // code by value.
        RegisterWorksheetWindow(name, [=](const QString&) {
            auto* window = new PlainWindow(mode, name, code);
            window->Form_Load();
            return window;
        });
    }

    // Opening and finding are two steps, so the result is what the framework itself would find. It
    // is null when the opening was refused, and callers assert on it before use.
    static PlainWindow* Open(const char* mode, const char* code) {
        OpenWorksheetForm(QLatin1String(mode), QLatin1String(code));
        return dynamic_cast<PlainWindow*>(
            FindWorksheetForm(QLatin1String(mode), QLatin1String(code)));
    }
    // Adds one for each window whose name matches exactly, case included, so a second copy of a
    // window would show as 2.
    static int CountLoaded(const QString& name) {
        int count = 0;
        for (QWidget* window : LoadedWindows())
            count += window->objectName() == name;
        return count;
    }
    QAction* BuildMenu() const { return main_->Menu(QStringLiteral("mnuReportSubmit")); }

    // The main window reads the program's settings whenever it is activated.
    TemporarySettings settings_;
    // Members are destroyed in reverse order, so the main window goes before the settings it
    // reads.
    std::unique_ptr<frmMain> main_;
    ScriptedMessageBoxes boxes_;
};

TEST_F(WorksheetFramework, OpeningAnOpenWorksheetReloadsTheOneWindow) {
    PlainWindow* window = Open("view", "A1");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("View Worksheet A1"));
    EXPECT_EQ(window->reloads, 1);

    // The mode is matched in any case, so "VIEW" and "View" reach the window opened as "view".
    // Opening it again reloads it and also brings it back from its minimized state.
    EXPECT_EQ(Open("VIEW", "A1"), window);
    EXPECT_EQ(window->reloads, 2);
    window->showMinimized();
    EXPECT_EQ(Open("View", "A1"), window);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->reloads, 3);
    EXPECT_EQ(CountLoaded(QStringLiteral("frmViewA1")), 1);

    // The edit window of the same worksheet is another window.
    PlainWindow* edit = Open("edit", "A1");
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(edit, window);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Worksheet A1"));
}

// The pairs fail for different reasons: Bp2 and Sp3 have no edit window, A21p2 has an empty
// factory, and a1 and Zz are no codes. Codes keep their case while modes do not, and the message
// names a mode that is neither view nor edit as VIEW.
TEST_F(WorksheetFramework, PairsTheRegistryDoesNotFillAreRefused) {
    const struct {
        const char* mode;
        const char* code;
        const char* message;
    } cases[] = {{"edit", "Bp2", "Unknown worksheet requested (Bp2) for EDIT."},
                 {"Edit", "Sp3", "Unknown worksheet requested (Sp3) for EDIT."},
                 {"view", "A21p2", "Unknown worksheet requested (A21p2) for VIEW."},
                 {"view", "a1", "Unknown worksheet requested (a1) for VIEW."},
                 {"other", "Zz", "Unknown worksheet requested (Zz) for VIEW."}};
    for (const auto& c : cases) {
        boxes_.expect(QLatin1String(c.message));
        OpenWorksheetForm(QLatin1String(c.mode), QLatin1String(c.code));
        EXPECT_EQ(boxes_.shown().back().prompt, QLatin1String(c.message));
        EXPECT_EQ(boxes_.shown().back().style, vb::Critical | vb::OKOnly);
        EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Corvale 224"));
    }
    EXPECT_EQ(LoadedWindows().size(), 1); // the main window
}

// The mode and the worksheet are both read from the caption, and no window has to be open. From
// Bp1 the next view is Bp2, but the next edit is B1, since Bp2 has no edit window; Sp3 is passed
// over in the same way between Sp1 and S1p1. An empty answer marks either end of the list.
TEST_F(WorksheetFramework, NeighboursFollowTheTitlesAndEditSkipsViewOnlyWorksheets) {
    const struct {
        const char* caption;
        const char* previous;
        const char* next;
    } cases[] = {{"View Worksheet A", "", "A1"},      {"Edit Worksheet A", "", "A1"},
                 {"View Worksheet Bp1", "A1", "Bp2"}, {"Edit Worksheet Bp1", "A1", "B1"},
                 {"View Worksheet B1", "Bp2", "Sp1"}, {"Edit Worksheet B1", "Bp1", "Sp1"},
                 {"View Worksheet Sp1", "B1", "Sp3"}, {"Edit Worksheet Sp1", "B1", "S1p1"},
                 {"Edit Worksheet S1p1", "Sp1", ""},  {"View Worksheet S1p1", "Sp3", ""}};
    for (const auto& c : cases) {
        const QString caption = QLatin1String(c.caption);
        EXPECT_EQ(GetAdjacentWorksheet(caption, true, false), QLatin1String(c.previous))
            << c.caption;
        EXPECT_EQ(GetAdjacentWorksheet(caption, false, false), QLatin1String(c.next)) << c.caption;
    }
    EXPECT_EQ(LoadedWindows().size(), 1);
}

TEST_F(WorksheetFramework, NeighbourButtonsNameTheNeighbourAndOpenIt) {
    PlainWindow* window = Open("view", "A1");
    ASSERT_NE(window, nullptr);
    // The tip shows the worksheet's title, not its code: Bp1 reads "B  Part-1", with two spaces.
    EXPECT_EQ(window->cmdPrevious->toolTip(), QStringLiteral("Open A For View"));
    EXPECT_EQ(window->cmdNext->toolTip(), QStringLiteral("Open B  Part-1 For View"));
    window->cmdNext->click();
    EXPECT_NE(FindWorksheetForm(QStringLiteral("View"), QStringLiteral("Bp1")), nullptr);

    PlainWindow* last = Open("edit", "S1p1");
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->cmdNext->isEnabled());
    EXPECT_TRUE(last->cmdNext->toolTip().isEmpty());
    // "S  Part-1" is the title of Sp1, the neighbour, and not of S1p1, the window itself.
    EXPECT_EQ(last->cmdPrevious->toolTip(), QStringLiteral("Open S  Part-1 For Edit"));
}

TEST_F(WorksheetFramework, ReloadSparesOnlyTheEditWindowOfTheCodeGiven) {
    PlainWindow* viewA1 = Open("view", "A1");
    PlainWindow* editA1 = Open("edit", "A1");
    PlainWindow* editBp1 = Open("edit", "Bp1");
    ASSERT_TRUE(viewA1 && editA1 && editBp1);
    // Each window stands at 1 after opening. Sparing A1 leaves its edit window at 1 while its view
    // and the other edit window go to 2; an empty code spares none, so all three rise by one.
    RefreshWorksheetForms(QStringLiteral("A1"));
    EXPECT_EQ(viewA1->reloads, 2);
    EXPECT_EQ(editA1->reloads, 1);
    EXPECT_EQ(editBp1->reloads, 2);
    RefreshWorksheetForms(QString());
    EXPECT_EQ(viewA1->reloads, 3);
    EXPECT_EQ(editA1->reloads, 2);
    EXPECT_EQ(editBp1->reloads, 3);
}

TEST_F(WorksheetFramework, ReloadingAViewTurnsTheBuildMenuOffOpenOrNot) {
    BuildMenu()->setEnabled(true);
    RefreshWorksheetView(QStringLiteral("edit"), QStringLiteral("Sp1"));
    EXPECT_TRUE(BuildMenu()->isEnabled());
    // No Sp1 window is open yet, so the menu goes off because of the mode alone, not because a
    // window was reloaded.
    RefreshWorksheetView(QStringLiteral("View"), QStringLiteral("Sp1"));
    EXPECT_FALSE(BuildMenu()->isEnabled());

    PlainWindow* view = Open("view", "Sp1");
    ASSERT_NE(view, nullptr);
    RefreshWorksheetView(QStringLiteral("VIEW"), QStringLiteral("Sp1"));
    EXPECT_EQ(view->reloads, 2);
}

TEST_F(WorksheetFramework, CloseAllEditsAndViewsCloseTheirKindOnly) {
    Open("view", "A1");
    Open("edit", "A1");
    Open("edit", "B1");
    main_->RunCommand(QStringLiteral("mnuEditClose"));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmEditA1")));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmEditB1p1")));
    // Unlike the count of loaded windows above, this lookup ignores the case of the name.
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("FRMVIEWA1")));
    main_->RunCommand(QStringLiteral("mnuViewCloseAll"));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmViewA1")));
}

TEST_F(WorksheetFramework, CloseAllAsksFirstAndCancelKeepsEverything) {
    // The result is true when the user cancelled, so false means the caller may go on, also when
    // there was nothing to close.
    EXPECT_FALSE(CloseAllWorksheetForms()); // nothing open: no question
    Open("view", "A1");
    Open("edit", "Bp1");
    // One question covers both windows, and its title names the first. After Cancel the edit
    // window is still there too; after OK both are gone and the main window alone remains.
    boxes_.expect(QStringLiteral("This process requires all forms to be closed."), vb::Cancel);
    EXPECT_TRUE(CloseAllWorksheetForms());
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Close form frmViewA1"));
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmEditBp1")));
    boxes_.expect(QStringLiteral("This process requires all forms to be closed."), vb::OK);
    EXPECT_FALSE(CloseAllWorksheetForms());
    EXPECT_EQ(LoadedWindows().size(), 1);
}

// A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips. The comparisons below allow
// that much for rounding to whole pixels.
double OuterTwips(int pixels) {
    return PixelsToTwips(pixels);
}

TEST_F(WorksheetFramework, NewWindowOpensBelowTheMainWindowCentredAtLeastItsMinimum) {
    // A main window away from the screen's top edge shows that the new windows are placed from its
    // top and not from the screen's.
    main_->move(0, 20);
    main_->show();
    PlainWindow* edit = Open("edit", "A1");
    ASSERT_NE(edit, nullptr);
    QApplication::processEvents();
    // The expected left edge is half of what this width leaves beside the window, so it has to be
    // set by now.
    ASSERT_GT(gMaxFormWidth, 0);
    const QRect frame = edit->frameGeometry();
    EXPECT_NEAR(OuterTwips(frame.top()), OuterTwips(main_->frameGeometry().top()) + 700, 15);
    // Its two columns ask for less than an edit window's minimum: 7620 + two edge buttons.
    const double minimum = MinimumFormWidth(FormKind::Edit, OuterTwips(edit->cmdPrevious->width()));
    EXPECT_NEAR(OuterTwips(frame.width()), minimum, 15);
    EXPECT_NEAR(OuterTwips(frame.left()), (gMaxFormWidth - minimum) / 2, 15);

    PlainWindow* view = Open("view", "A1");
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(OuterTwips(view->frameGeometry().top()),
                OuterTwips(main_->frameGeometry().top()) + 1100, 15);

    // Far below the minimum both ways: the window must come back to its least width and height
    // once the events have run.
    edit->resize(100, 40);
    QApplication::processEvents();
    EXPECT_NEAR(OuterTwips(edit->frameGeometry().width()), minimum, 15);
    EXPECT_NEAR(OuterTwips(edit->frameGeometry().height()), kMinFormHeight, 15);
}

TEST_F(WorksheetFramework, PendingRowThatCannotBeWrittenKeepsTheEditWindowOpen) {
    PlainWindow* edit = Open("edit", "A1");
    ASSERT_NE(edit, nullptr);
    bool cancel = true;
    // Starting from true and then from false shows that a save with nothing to write neither
    // clears nor sets the flag. A caller can therefore pass on a cancel that was decided earlier.
    SaveGridEdits(edit->grd, edit->dat, cancel); // nothing pending: the flag is left alone
    EXPECT_TRUE(cancel);
    cancel = false;
    SaveGridEdits(edit->grd, edit->dat, cancel);
    EXPECT_FALSE(cancel);

    // Setting the value only makes the row pending. The 19 characters are refused when the row is
    // written, which is why the box comes with the save.
    edit->dat->SetValue(1, QStringLiteral("Far too long a name")); // Text(10)
    boxes_.expect(QString());
    SaveGridEdits(edit->grd, edit->dat, cancel);
    EXPECT_TRUE(cancel);
    // Closing tries the same write again and fails again, so it needs a box of its own.
    boxes_.expect(QString());
    edit->close();
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmEditA1")));
    // Drops the row that cannot be written, or it would still hold the window open when the test
    // is torn down.
    edit->dat->CancelUpdate();
}

TEST_F(WorksheetFramework, ReloadWritesThePendingRowFirst) {
    PlainWindow* edit = Open("edit", "A1");
    ASSERT_NE(edit, nullptr);
    // Field 1 is Name. A reload that read the table before writing the row would lose this text,
    // so the check asks the database and not the grid.
    edit->dat->SetValue(1, QStringLiteral("Typed"));
    RefreshWorksheetForms(QString());
    EXPECT_EQ(
        gDB->QueryValue("SELECT Name FROM T WHERE LineNum = ?", {Currency::fromWhole(1)}).toText(),
        QStringLiteral("Typed"));
}

TEST_F(WorksheetFramework, NumericCellCheckRoundsRefusesAndZeroes) {
    const struct {
        const char* typed;
        const char* title; // "" when no box
        bool accepted;
        FieldValue stored;
    } cases[] = {{"12.345", "Entry Warning", true, FieldValue(12.35)},
                 {"abc", "Entry Error", false, FieldValue::null()},
                 {"", "", true, FieldValue::integer(0)},
                 {"7.5", "", true, FieldValue(7.5)}};
    for (const auto& c : cases) {
        BeforeColUpdateArgs args{1, FieldValue::null(), FieldValue::null(), false};
        // An empty entry stays null here, and the check turns it into 0 without a box.
        if (*c.typed)
            args.newValue = FieldValue(QLatin1String(c.typed));
        const size_t boxesBefore = boxes_.shown().size();
        if (*c.title)
            boxes_.expect(QString());
        // From the second case on this finds the window already open and reloads it.
        PlainWindow* edit = Open("edit", "A1");
        ASSERT_NE(edit, nullptr);
        // Calls the handler directly with column 1 and two decimals: 12.345 is rounded to 12.35
        // with a warning and accepted, "abc" is cancelled, and 7.5 passes unchanged.
        edit->grd->Events().BeforeColUpdate(args);
        EXPECT_EQ(args.cancel, !c.accepted) << c.typed;
        if (*c.title) {
            EXPECT_EQ(boxes_.shown().back().title, QLatin1String(c.title)) << c.typed;
        } else {
            EXPECT_EQ(boxes_.shown().size(), boxesBefore) << c.typed;
        }
        // A refused entry has no stored value to compare; the null in its case only fills the
        // place.
        if (c.accepted) {
            EXPECT_EQ(NumericValue(args.newValue), c.stored.toDouble()) << c.typed;
        }
    }
}

} // namespace
