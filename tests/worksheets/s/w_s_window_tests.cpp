// The S-2 view and edit windows and the S-3 Part I edit window, over a report file with the
// S-2 and S-3 tables.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/popup_menu.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/s/family_s_fixture.h"
#include "worksheets/s/family_s.h"
#include "worksheets/s/family_s_windows.h"
#include "worksheets/s/w_s_form_fields.h"
#include "worksheets/worksheet_modules.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Positions in the S-2 grid, not numbers of table columns: from kAnswer on, grid column n holds
// Col_n-1, so kCol2 is grid column 3 and shows Col_2.
enum S2Column { kLine = 0, kText = 1, kAnswer = 2, kCol2 = 3, kCol3 = 4, kCol4 = 5 };

// Opens the real windows on a 2024 report with two sites. Message boxes are scripted and beeps
// counted, and a handler takes the place of the popup menu, so nothing waits for a user.
class WorksheetSWindows : public FamilySFixture {
protected:
    void SetUp() override {
        FamilySFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses a report that is not there.
        if (HasFatalFailure())
            return;
        // The period end and the sites come before MakeTables, since the S-3 makers read them to
        // decide on lines and sub-lines.
        SetPeriodEnd(2024, 6, 30);
        AddSites({"14-1851", "14-1852"});
        MakeTables();
        InstallWorksheetFamilyS();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        // Records each menu shown and answers with popupAnswer_, the index of the chosen item: in
        // a Yes/No list 0 picks Yes and 1 picks No.
        previousPopup_ = SetPopupMenuHandler([this](const PopupMenu& menu) {
            shownMenus_.push_back(menu);
            return popupAnswer_;
        });
    }
    void TearDown() override {
        // The popup handler captures this fixture, so it is taken out before the main window and
        // the report are torn down.
        SetPopupMenuHandler(previousPopup_);
        ResetProgramWiringAfterTest(main_);
        FamilySFixture::TearDown();
    }

    static WorksheetWindow* Open(const char* mode, const char* code) {
        return OpenWorksheetWindow(mode, code);
    }
    static int RowOf(const WorksheetWindow* window, const char* line) {
        return RowOfLine(window, Line(line).toCurrency());
    }
    // Has to be void because ASSERT_TRUE returns without a value. A failure leaves only this
    // function, and the calling test goes on.
    static void GoTo(WorksheetWindow* window, const char* line, int col) {
        ASSERT_TRUE(window->grd->SetCurrentRow(RowOf(window, line))) << line;
        window->grd->SetCurrentColumn(col);
    }
    // An entry into the current row's cell, as the grid's editor hands it over.
    static bool Type(WorksheetWindow* window, int col, const QString& text) {
        return TypeIntoCurrentRow(window, col, text);
    }
    // Writes the current row to the table; false means the row was refused and its change is still
    // pending.
    static bool Save(WorksheetWindow* window) { return window->grd->UpdateRecord(); }
    // Takes a caption apart at its carriage returns. The piece after the last return is dropped,
    // and so are blank pieces; a caption without a return therefore gives an empty list.
    static QStringList CaptionLines(const QString& caption) {
        QStringList lines = caption.split(u'\r');
        lines.removeLast();
        for (QString& line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        return lines;
    }
    // Joins the caption's lines with a bar, so a caption with Date above 2 reads as Date|2.
    static QString Heading(const WorksheetWindow* window, int col) {
        return CaptionLines(window->grd->Column(col).caption).join(u'|');
    }
    static bool Locked(const WorksheetWindow* window, int col) {
        return window->grd->Column(col).locked;
    }
    // Tests enable this menu item first and then check that an edit or a saved row has turned it
    // off.
    QAction* BuildMenu() const { return main_->Menu(QStringLiteral("mnuReportSubmit")); }

    std::unique_ptr<frmMain> main_;
    ScriptedMessageBoxes boxes_;
    BeepCounter beeps_;
    std::vector<PopupMenu> shownMenus_;
    int popupAnswer_ = -1;
    PopupMenuHandler previousPopup_;
};

// The captions belong to the current line, not to the grid as a whole, so each case moves to a
// line and reads columns 1 to 5 again. The number under a heading is that of the table column:
// grid column 3 shows 2.
TEST_F(WorksheetSWindows, S2EditLaysOutEveryLineWithItsOwnHeadings) {
    WorksheetWindow* edit = Open("edit", "S2");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Worksheet S2"));
    DataGrid* grd = edit->grd;
    ASSERT_EQ(grd->ColumnCount(), 6);
    EXPECT_EQ(edit->dat->RecordCount(), 19);
    const QList<int> widths{650, 4800, 2400, 1200, 1200, 1200};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(grd->ColumnWidth(col), widths[col]) << col;
    EXPECT_EQ(grd->RowHeight(), 600);
    EXPECT_EQ(grd->HeadLines(), 3);
    EXPECT_EQ(grd->CurrentColumn(), kAnswer);
    // The worksheet's 19 lines are fixed, so the window offers neither adding nor deleting.
    EXPECT_FALSE(edit->cmdAdd->isEnabled());
    EXPECT_FALSE(edit->cmdDelete->isEnabled());

    struct LineHeadings {
        const char* line;
        QStringList headings; // columns 1 to 5
    };
    const LineHeadings cases[] = {
        {"3", {"Description|0", "(Y/N)|1", "", "", ""}},
        {"2", {"Description|0", "(Y/N)|1", "Date|2", "V/I|3", ""}},
        {"4", {"Description|0", "(Y/N)|1", "A/C/R|2", "Date|3", "Different (Y/N)|4"}},
        {"12", {"Description|0", "(Y/N)|1", "Date|2", "", ""}},
        {"17", {"Description|0", "First|1", "Last|2", "Title|3", ""}},
        {"19", {"Description|0", "Telephone|1", "Email|2", "", ""}},
    };
    for (const LineHeadings& c : cases) {
        GoTo(edit, c.line, kAnswer);
        QStringList shown;
        for (int col = 1; col <= 5; ++col)
            shown << Heading(edit, col);
        EXPECT_EQ(shown, c.headings) << c.line;
        EXPECT_TRUE(Heading(edit, kLine).isEmpty());
    }
    // Column 0 shows "Line #" again when resized; a resize of column 5, which has no
    // heading entry, changes nothing and does not fail.
    grd->horizontalHeader()->resizeSection(kLine, 60);
    EXPECT_EQ(Heading(edit, kLine), QStringLiteral("Line #"));
    // The caption is kept before the resize, because the test is about it staying the same,
    // whatever it says.
    const QString caption5 = grd->Column(kCol4).caption;
    grd->horizontalHeader()->resizeSection(kCol4, 70);
    EXPECT_EQ(grd->Column(kCol4).caption, caption5);
}

TEST_F(WorksheetSWindows, S2EditChecksEveryAnswer) {
    // With a No in column 1 the empty cells beside it would be locked, so these lines are answered
    // Yes before the window opens.
    for (const char* line : {"1", "2", "4"})
        SetCell("S2", line, "Col_1", "Yes");
    WorksheetWindow* edit = Open("edit", "S2");
    ASSERT_NE(edit, nullptr);
    const QString twoYearsAndADay = QDate(2026, 3, 16).toString(QStringLiteral("MM/dd/yyyy"));
    struct Entry {
        const char* line;
        int col;
        QString typed;
        QString stored;  // what the cell then holds
        const char* box; // "" when none
        const char* title;
    };
    const Entry entries[] = {
        {"4", kCol2, "c", "Compiled", "", ""},
        {"4", kCol2, "aud", "Audited", "", ""},
        {"4", kCol2, "x", "Audited", "This field only accepts A/C/R for input.", "Entry Error"},
        // A kind with more after it is none.
        {"4", kCol2, "reviewed/", "Audited", "This field only accepts A/C/R for input.",
         "Entry Error"},
        {"2", kCol3, "v", "Voluntary", "", ""},
        {"2", kCol3, "inv", "Involuntary", "", ""},
        {"2", kCol3, "n", "Involuntary", "This field only accepts V/I for input.", "Entry Error"},
        {"5", kAnswer, "maybe", "No", "only accepts Yes or No", "Error: Invalid Yes/No Entry"},
        {"5", kAnswer, "yes", "Yes", "", ""},
        {"4", kCol4, "n", "N", "", ""},
        {"4", kCol4, "maybe", "N", "only accepts Yes or No", "Error: Invalid Yes/No Entry"},
        {"1", kCol2, twoYearsAndADay, "", "Please enter a valid date.", "Entry Error"},
        {"1", kCol2, "12/31/1965", "", "Please enter a valid date.", "Entry Error"},
        {"1", kCol2, "03/15/2026", "03/15/2026", "", ""},
        {"4", kCol3, twoYearsAndADay, twoYearsAndADay, "", ""},
        {"4", kCol3, "12/31/1965", twoYearsAndADay, "Please enter a valid date.", "Entry Error"},
        {"17", kCol3, "Chief financial officer", "Chief financial officer", "", ""},
    };
    for (const Entry& e : entries) {
        GoTo(edit, e.line, e.col);
        // An empty box text marks an entry that must be accepted. For the others the answer is
        // scripted before typing, since the box appears while Type is still running.
        const bool refused = *e.box != 0;
        if (refused)
            boxes_.expect(QString::fromLatin1(e.box));
        const size_t boxesBefore = boxes_.shown().size();
        EXPECT_EQ(Type(edit, e.col, e.typed), !refused) << e.line << " " << e.typed.toStdString();
        ASSERT_EQ(boxes_.shown().size(), boxesBefore + (refused ? 1 : 0));
        if (refused) {
            EXPECT_EQ(boxes_.shown().back().title, QString::fromLatin1(e.title));
            EXPECT_EQ(boxes_.shown().back().style, vb::Critical | vb::OKOnly);
        }
        EXPECT_EQ(NzText(edit->grd->ColumnValue(e.col)), e.stored) << e.line;
    }
    EXPECT_EQ(beeps_.count(), 2) << "each Yes/No refusal beeps";
    ASSERT_TRUE(Save(edit));
    EXPECT_EQ(Cell("S2", "17", "Col_3"), FieldValue("Chief financial officer"));
}

TEST_F(WorksheetSWindows, S2TypingYOrNCompletesTheAnswer) {
    WorksheetWindow* edit = Open("edit", "S2");
    ASSERT_NE(edit, nullptr);
    // The key is sent as a real key event to the grid, so the window is made active first. Unlike
    // Type, this goes through the grid's own start of an edit.
    edit->activateWindow();
    GoTo(edit, "3", kAnswer);
    // Enabled here so that the check below can show that starting an edit turns it off, before
    // anything is saved.
    BuildMenu()->setEnabled(true);
    QTest::keyClick(edit->grd, Qt::Key_Y);
    ASSERT_TRUE(edit->grd->IsEditing());
    EXPECT_EQ(edit->grd->ColumnText(kAnswer), QStringLiteral("Yes"));
    EXPECT_FALSE(BuildMenu()->isEnabled());
    ASSERT_TRUE(Save(edit));
    EXPECT_EQ(Cell("S2", "3", "Col_1"), FieldValue("Yes"));
}

TEST_F(WorksheetSWindows, S2LocksFollowTheStoredAnswers) {
    SetCell("S2", "9", "Col_1", FieldValue::null());
    SetCell("S2", "1", "Col_2", "01/05/2023");
    WorksheetWindow* edit = Open("edit", "S2");
    ASSERT_NE(edit, nullptr);

    // Line 1 answered No: its filled date stays editable; line 2's empty one does not.
    GoTo(edit, "1", kCol2);
    EXPECT_FALSE(Locked(edit, kCol2));
    GoTo(edit, "2", kCol2);
    EXPECT_TRUE(Locked(edit, kCol2));
    EXPECT_TRUE(Locked(edit, kCol3));

    // Line 8 No: line 9's empty answer is locked and its pick list writes nothing.
    GoTo(edit, "9", kAnswer);
    EXPECT_TRUE(Locked(edit, kAnswer));
    // Index 0 would pick Yes, so a cell that is still blank afterwards shows that the lock stopped
    // the write, not the choice.
    popupAnswer_ = 0;
    edit->grd->Events().ButtonClick(kAnswer);
    ASSERT_EQ(shownMenus_.size(), 1u);
    EXPECT_EQ(shownMenus_.back().items.at(0).caption, QStringLiteral("Y - Yes"));
    EXPECT_TRUE(IsBlank(edit->grd->ColumnValue(kAnswer)));

    // Once line 8's Yes is saved, the cell opens and the pick list fills it.
    GoTo(edit, "8", kAnswer);
    ASSERT_TRUE(Type(edit, kAnswer, "Y"));
    ASSERT_TRUE(Save(edit));
    GoTo(edit, "9", kAnswer);
    EXPECT_FALSE(Locked(edit, kAnswer));
    popupAnswer_ = 1;
    edit->grd->Events().ButtonClick(kAnswer);
    EXPECT_EQ(edit->grd->ColumnValue(kAnswer), FieldValue("No"));

    // Line 15's own text opens only while it is answered Yes.
    GoTo(edit, "15", kText);
    EXPECT_TRUE(Locked(edit, kText));
    SetCell("S2", "11", "Col_1", "Yes");
    GoTo(edit, "14", kAnswer);
    GoTo(edit, "15", kAnswer);
    ASSERT_TRUE(Type(edit, kAnswer, "Yes"));
    GoTo(edit, "15", kText);
    EXPECT_FALSE(Locked(edit, kText));

    // Line 4's audit kind offers its own list.
    GoTo(edit, "4", kCol2);
    EXPECT_TRUE(edit->grd->Column(kCol2).button);
    popupAnswer_ = 2;
    SetCell("S2", "4", "Col_2", "Audited");
    edit->grd->Events().ButtonClick(kCol2);
    EXPECT_EQ(shownMenus_.back().items.at(2).caption, QStringLiteral("R - Reviewed"));
}

// Each pick list offers the answers the form states for its cell, and a choice writes the
// answer; an answer the form adds is offered and taken by the typed entry alike.
TEST_F(WorksheetSWindows, S2PickListsOfferTheFormsAnswers) {
    for (const char* line : {"2", "4"})
        SetCell("S2", line, "Col_1", "Yes");
    WorksheetWindow* edit = Open("edit", "S2");
    ASSERT_NE(edit, nullptr);
    struct Row {
        const char* line;
        int col;
        QStringList captions; // none: no list
        int chosen;
        const char* written;
    };
    // Clicks the button of one cell and compares the list and the value written. A row without
    // captions stands for a cell with no button, where a click must show no menu at all; its
    // written text is not used.
    const auto choose = [&](const Row& row) {
        SCOPED_TRACE(std::string(row.line) + " column " + std::to_string(row.col));
        GoTo(edit, row.line, row.col);
        EXPECT_EQ(edit->grd->Column(row.col).button, !row.captions.isEmpty());
        const size_t shownBefore = shownMenus_.size();
        popupAnswer_ = row.chosen;
        edit->grd->Events().ButtonClick(row.col);
        if (row.captions.isEmpty()) {
            EXPECT_EQ(shownMenus_.size(), shownBefore);
            return;
        }
        ASSERT_EQ(shownMenus_.size(), shownBefore + 1);
        QStringList captions;
        for (const auto& item : shownMenus_.back().items)
            captions << item.caption;
        EXPECT_EQ(captions, row.captions);
        EXPECT_EQ(edit->grd->ColumnValue(row.col), FieldValue(row.written));
    };
    const Row rows[] = {
        {"3", kAnswer, {"Y - Yes", "N - No"}, 0, "Yes"},
        {"4", kCol4, {"Y - Yes", "N - No"}, 1, "No"},
        {"4", kCol2, {"A - Audited", "C - Compiled", "R - Reviewed"}, 1, "Compiled"},
        {"2", kCol3, {"V - Voluntary", "I - Involuntary"}, 1, "Involuntary"},
        {"17", kAnswer, {}, 0, ""},
    };
    for (const Row& row : rows)
        choose(row);

    // The form states one more kind of termination.
    const QStringList kinds =
        FormAnswersOf(QStringLiteral("S2"), Currency::fromWhole(2), QStringLiteral("Col_3"));
    // The new provider answers for the whole of S2, so the form's own kinds were read beforehand
    // and are carried in by copy. It returns an empty list for other cells, which therefore have
    // no answers until the form's own are installed again.
    SetFormAnswers(QStringLiteral("S2"), [kinds](const Currency& line, const QString& column) {
        return line == Currency::fromWhole(2) && ColumnNumber(column) == 3
                   ? kinds + QStringList{QStringLiteral("Withdrawn")}
                   : QStringList();
    });
    // The caption's letter is the first of the answer, so Withdrawn is offered as W - Withdrawn
    // without any text of its own for the menu.
    choose({"2", kCol3, {"V - Voluntary", "I - Involuntary", "W - Withdrawn"}, 2, "Withdrawn"});
    GoTo(edit, "2", kCol3);
    EXPECT_TRUE(Type(edit, kCol3, "v"));
    // Typed text is matched against the same list, so with is completed to the added answer while
    // v still gives Voluntary.
    EXPECT_TRUE(Type(edit, kCol3, "with"));
    EXPECT_EQ(edit->grd->ColumnValue(kCol3), FieldValue("Withdrawn"));
    // Puts the family's own answers back, because the provider set above outlives this test and
    // would change S-2 for later ones.
    InstallFormFieldsFamilyS();
}

TEST_F(WorksheetSWindows, S2ViewShowsTheHeadingsButChangesNothing) {
    WorksheetWindow* view = Open("view", "S2");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("View Worksheet S2"));
    EXPECT_EQ(view->grd->ColumnWidth(kText), 3200);
    EXPECT_EQ(view->grd->RowHeight(), 600) << "the design's 225 becomes 600";
    GoTo(view, "12", kAnswer);
    EXPECT_EQ(Heading(view, kCol2), QStringLiteral("Date|2"));
    GoTo(view, "17", kAnswer);
    EXPECT_EQ(Heading(view, kCol3), QStringLiteral("Title|3"));
    GoTo(view, "15", kText);
    for (int col = 0; col < 6; ++col)
        EXPECT_TRUE(Locked(view, col)) << col;

    GoTo(view, "5", kAnswer);
    EXPECT_TRUE(view->grd->Column(kAnswer).button);
    // Index 0 picks Yes. The menu does appear, yet the No stays and the row is not marked as
    // changed.
    popupAnswer_ = 0;
    view->grd->Events().ButtonClick(kAnswer);
    ASSERT_EQ(shownMenus_.size(), 1u);
    EXPECT_EQ(view->grd->ColumnValue(kAnswer), FieldValue("No"));
    EXPECT_FALSE(view->grd->DataChanged());

    // A height the user set survives a reload.
    view->grd->verticalHeader()->resizeSection(0, 60);
    const int userHeight = view->grd->RowHeight();
    view->SetGrd();
    EXPECT_EQ(view->grd->RowHeight(), userHeight);

    // Opening for writing empties the file or creates it, so the size found afterwards comes from
    // the print button alone.
    QFile(QDir(gCRFFolder).filePath("S2.prt")).open(QIODevice::WriteOnly);
    view->cmdPrint->click();
    EXPECT_GT(QFileInfo(QDir(gCRFFolder).filePath("S2.prt")).size(), 1000);
}

TEST_F(WorksheetSWindows, S3PartOneEditShowsTheEntryLinesOfEverySite) {
    WorksheetWindow* edit = Open("edit", "S3p1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Worksheet S3p1"));
    QStringList lines;
    QStringList ccns;
    for (int row = 0; row < edit->dat->RecordCount(); ++row) {
        lines << edit->dat->StoredValue(row, 0).toCurrency().toString();
        ccns << edit->dat->StoredValue(row, 2).toText();
    }
    EXPECT_EQ(lines, QStringList({"1", "1.01", "1.02", "3", "3.01", "3.02", "5", "5.01", "5.02",
                                  "23", "23.01", "23.02"}));
    EXPECT_EQ(ccns.mid(0, 3), QStringList({"14-1850", "14-1851", "14-1852"}));
    DataGrid* grd = edit->grd;
    for (int col : {0, 1, 2})
        EXPECT_TRUE(Locked(edit, col)) << col;
    // Grid column n + 2 holds Col_n here, so grid column 3 is Col_1 and the hidden column 7 is
    // Col_5, the row total that the calculation writes.
    EXPECT_FALSE(grd->Column(7).visible);
    EXPECT_EQ(grd->ColumnWidth(1), 7500);
    EXPECT_EQ(grd->ColumnWidth(3), 1000);
    EXPECT_EQ(grd->RowHeight(), 260);
    EXPECT_EQ(grd->HeadLines(), 2);
    EXPECT_EQ(Heading(edit, 4), QStringLiteral("Title XVIII|2"));
    EXPECT_FALSE(edit->cmdAdd->isEnabled());
    EXPECT_TRUE(edit->cmdOpenView->isEnabled()) << "its view window is built";
}

TEST_F(WorksheetSWindows, S3PartOneEditRoundsRefusesAndStoresZeroForEmpty) {
    WorksheetWindow* edit = Open("edit", "S3p1");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "1", 3);
    boxes_.expect("only accepts numeric data");
    EXPECT_FALSE(Type(edit, 3, "abc"));
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Entry Error"));
    EXPECT_TRUE(edit->grd->ColumnValue(3).isNull());

    boxes_.expect("Your entry or modification is being rounded.");
    EXPECT_TRUE(Type(edit, 3, "12.5"));
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Entry Warning"));
    boxes_.expect("being rounded");
    EXPECT_TRUE(Type(edit, 4, "-2.5"));
    EXPECT_TRUE(Type(edit, 5, "7"));
    // Emptying a cell that held 7 stores 0, not Null, as the check after the save shows.
    EXPECT_TRUE(Type(edit, 5, ""));
    BuildMenu()->setEnabled(true);
    ASSERT_TRUE(Save(edit));
    EXPECT_EQ(Cell("S3p1", "1", "Col_1").toDouble(), 13);
    EXPECT_EQ(Cell("S3p1", "1", "Col_2").toDouble(), -3);
    EXPECT_EQ(Cell("S3p1", "1", "Col_3"), FieldValue(int32_t{0}));
    EXPECT_FALSE(BuildMenu()->isEnabled()) << "a saved row turns the build menu off";

    // A count beyond the column's range is refused when the row is saved.
    GoTo(edit, "1.01", 3);
    // 3000000000 is a valid number, so typing it succeeds; it exceeds the column's largest value,
    // 2147483647, and only the save finds that out.
    EXPECT_TRUE(Type(edit, 3, "3000000000"));
    boxes_.expect("Overflow");
    EXPECT_FALSE(Save(edit));
    EXPECT_TRUE(Cell("S3p1", "1.01", "Col_1").isNull());
    // Gives up the refused row, which would otherwise still be waiting to be saved when the window
    // closes.
    edit->dat->CancelUpdate();
}

TEST_F(WorksheetSWindows, S3PartOneRecalculateTotalsAndOpensTheViewWindow) {
    // Recalculate runs on a whole report only.
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    SetCell("S3p1", "1.02", "Col_4", 8);
    WorksheetWindow* edit = Open("edit", "S3p1");
    ASSERT_NE(edit, nullptr);
    boxes_.expect("Worksheet:S2", vb::No);
    edit->cmdRecalculate->click();
    EXPECT_EQ(Cell("S3p1", "20", "Col_5").toDouble(), 8);
    EXPECT_NE(FindWorksheetForm("view", "S3p1"), nullptr);
    EXPECT_TRUE(edit->isEnabled());
    // No scripted answer is left over, so the S-2 question was really asked.
    EXPECT_EQ(boxes_.pending(), 0);
}

} // namespace
