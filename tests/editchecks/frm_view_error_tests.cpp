// The Edit Check Results window on a real display: Calculate shows the findings and sets the
// build menu, View Last Edit Check Entries reopens them, the Build ECR gate at activation, the
// print, the keys, the layout and the window framework's handling of it.

#include "app/report_file_commands.h"
#include "editchecks/error_table.h"
#include "editchecks/frm_view_error.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_geometry.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/loaded_windows.h"
#include "shell/results_window_layout.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_registry.h"
#include "store/frm_rebuild.h"
#include "tests/editchecks/edit_check_fixture.h"
#include "tests/editchecks/results_window_main.h"
#include "tests/store/print_test_support.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_steps.h"
#include "worksheets/a/w_a1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

const char* const kPotentialNote = "Note: This cost report contains Warnings and/or Potential "
                                   "Errors.  If you can correct them then do so.";
const char* const kNonFatalNote = "NOTE: This cost report contains Non-Fatal Errors.  These "
                                  "errors must be corrected before you can build an "
                                  "Electronic File.";

// The widths a window is resized to while it lives.
class ResizeRecorder : public QObject {
public:
    explicit ResizeRecorder(QWidget* window) : window_(window) { window->installEventFilter(this); }
    ~ResizeRecorder() override { window_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            widths.push_back(static_cast<QResizeEvent*>(event)->size().width());
        return false;
    }
    std::vector<int> widths;

private:
    QWidget* window_;
};

class ResultsWindow : public EditCheckReport {
protected:
    void SetUp() override {
        EditCheckReport::SetUp();
        if (HasFatalFailure())
            return;
        // Costs on a general-service line keep worksheet A's calculated total positive, and
        // that line stands apart from worksheets B and S-3.
        SetCell("A", "1", "Col_1", 1000.0);
        SetCell("A", "1", "Col_2", 500.0);
        main_ = MakeMainWindowWithResultsWindow();
        SetCertificationOpener([this] { ++certifications_; });
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
        main_->Form_Activate();
    }
    void TearDown() override {
        SetMessageBoxHandler(previousBoxes_);
        CloseMainWindowWithResultsWindow(main_);
        EditCheckReport::TearDown();
    }

    QAction* Menu(const char* name) const { return main_->Menu(QString::fromLatin1(name)); }
    static frmViewError* Results() {
        return qobject_cast<frmViewError*>(FindLoadedWindow(QStringLiteral("frmViewError")));
    }
    static int LoadedResultsWindows() {
        int count = 0;
        for (QWidget* window : LoadedWindows())
            count += window->objectName() == u"frmViewError";
        return count;
    }
    // Calculate from the keyboard (F4), with the main window active.
    void Calculate() {
        ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
        QTest::keyClick(main_.get(), Qt::Key_F4);
    }
    // What Open and Close look for in a complete report file: the core tables and every
    // worksheet table the installed worksheets make.
    static void MakeCoreTables() {
        BuildLogTable();
        BuildMasterTable();
        BuildHeaderLinesTable();
        for (const QString& code : CreationList()) {
            const auto item = LookupWorksheetItem(code);
            if (item && item->routines.makeTable && !gDB->TableExists(code))
                item->routines.makeTable(code);
        }
    }
    static bool ActivateResults() {
        frmViewError* results = Results();
        return results && wintest::ShowAndActivate(results);
    }
    static QColor NoteColor(const frmViewError* results) {
        return results->lblNonFatal->palette().color(QPalette::WindowText);
    }

    // The main window reads the program's settings whenever it is activated.
    TemporarySettings settings_;
    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
    int certifications_ = 0;
};

TEST_F(ResultsWindow, CalculateShowsTheFindingsAndSetsTheBuildMenuFromThem) {
    struct Case {
        const char* what;
        const char* line4;
        double f1Line33;
        bool mayFile;
        const char* note; // null: no note
        QColor color;
    };
    const Case cases[] = {
        {"clean", "Full", 100, true, nullptr, QColor()},
        {"potential errors only", "Full", 0, true, kPotentialNote, QColor(128, 0, 0)},
        {"a non-fatal error", "L", 0, false, kNonFatalNote, QColor(192, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCell("Sp1", "4", "Col_1", QString::fromLatin1(c.line4));
        SetCell("F1", "33", "Col_2", c.f1Line33);
        Menu("mnuReportSubmit")->setEnabled(!c.mayFile);
        Calculate();
        // The window of the case before is replaced, never doubled.
        EXPECT_EQ(LoadedResultsWindows(), 1);
        EXPECT_EQ(Menu("mnuReportSubmit")->isEnabled(), c.mayFile);
        EXPECT_TRUE(Menu("mnuReportCalculate")->isEnabled());
        EXPECT_TRUE(main_->txtCalcMsg->isHidden());
        ASSERT_TRUE(ActivateResults());
        frmViewError* results = Results();
        EXPECT_EQ(results->windowTitle(), QStringLiteral("Edit Check Results"));
        EXPECT_EQ(results->cmdBuildECR->isEnabled(), c.mayFile);
        EXPECT_EQ(results->lblNonFatal->isVisible(), c.note != nullptr);
        if (c.note) {
            EXPECT_EQ(results->lblNonFatal->text(), QString::fromLatin1(c.note));
            EXPECT_EQ(NoteColor(results), c.color);
        } else {
            ASSERT_EQ(results->dat->RecordCount(), 1);
            EXPECT_EQ(results->dat->StoredValue(0, 2).toText(), QStringLiteral("No errors found"));
            EXPECT_EQ(results->dat->StoredValue(0, 0).toText(), QStringLiteral(" "));
            // The grid reaches down to 160 twips above the button bar.
            EXPECT_NEAR(PixelsToTwips(results->picButtons->y() - results->grd->height()), 160,
                        kTwipsPerPixel);
        }
        DataGrid* grd = results->grd;
        ASSERT_EQ(grd->ColumnCount(), 3);
        EXPECT_EQ(grd->ColumnWidth(0), 1400);
        EXPECT_EQ(grd->ColumnWidth(1), 700);
        EXPECT_GE(grd->ColumnWidth(2), 2700);
        for (int col = 0; col < 3; ++col)
            EXPECT_TRUE(grd->Column(col).locked) << col;
        EXPECT_TRUE(grd->Column(2).caption.contains(QStringLiteral("Message")));
    }
}

// What the user finds in the results window when it shows: where and how large it is, its
// state, where the grid stands, what has the keyboard and the note and Build ECR.
std::string DescribeShownResults(const frmViewError* results) {
    const DataGrid* grd = results->grd;
    const QWidget* focus = QApplication::focusWidget();
    const QRect frame = results->frameGeometry();
    return QStringLiteral("frame %1,%2 %3x%4, state %5, row %6 col %7 from %8 (%9 rows), "
                          "message width %10, focus %11, build %12, note %13")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(static_cast<int>(results->windowState()))
        .arg(grd->CurrentRow())
        .arg(grd->CurrentColumn())
        .arg(grd->FirstVisibleRow())
        .arg(results->dat->RecordCount())
        .arg(grd->ColumnWidth(2))
        .arg(focus ? focus->objectName() : QStringLiteral("none"))
        .arg(results->cmdBuildECR->isEnabled())
        .arg(results->lblNonFatal->isVisible())
        .toStdString();
}

// Calculate closes the results window and shows it again: whatever the user did to the one
// open before, it comes back as a window made anew comes.
TEST_F(ResultsWindow, CalculateShowsTheWindowAgainAsIfMadeAnew) {
    // A finding for each A line with negative salaries: more rows than the window shows.
    gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = -100 WHERE LineNum <> ?"), {Line("1")});
    Calculate();
    ASSERT_TRUE(ActivateResults());
    ASSERT_TRUE(wintest::WaitForWindowManager()); // its placement of the window done
    const std::string fresh = DescribeShownResults(Results());
    ASSERT_GT(Results()->dat->RecordCount(), 40);

    struct Case {
        const char* what;
        std::function<void(frmViewError*)> change;
        bool kept; // the window closed is kept and shown again, not made anew
    };
    const Case cases[] = {
        {"left as it showed", [](frmViewError*) {}, true},
        {"moved, made smaller, at its last row, the focus on Print",
         [](frmViewError* results) {
             results->move(results->pos() + QPoint(40, 30));
             results->resize(results->width() - 60, results->height() - 40);
             results->grd->setFocus();
             wintest::PressKey(Qt::Key_End, Qt::ControlModifier);
             results->cmdPrint->setFocus(Qt::TabFocusReason);
         },
         true},
        {"maximised", [](frmViewError* results) { results->showMaximized(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointer<frmViewError> before = Results();
        c.change(before);
        ASSERT_TRUE(wintest::WaitForWindowManager());
        Calculate();
        EXPECT_EQ(LoadedResultsWindows(), 1);
        ASSERT_TRUE(ActivateResults());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!before.isNull(), c.kept);
        EXPECT_EQ(Results() == before, c.kept);
        ASSERT_TRUE(wintest::WaitForWindowManager());
        EXPECT_EQ(DescribeShownResults(Results()), fresh);
    }
}

TEST_F(ResultsWindow, ViewLastEditCheckEntriesRefusesANeverCheckedReportAndRefreshesInPlace) {
    {
        wintest::BoxAnswerer boxes(
            QList<wintest::Box>{{"This Cost Report has never been calculated.", "OK"}});
        QTest::keyClick(main_.get(), Qt::Key_F4, Qt::ControlModifier);
        ASSERT_TRUE(boxes.finish());
        ASSERT_EQ(boxes.seenTexts().size(), 1);
        EXPECT_TRUE(boxes.seenTexts()[0].startsWith(QStringLiteral("Procedural Error\n")));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LoadedResultsWindows(), 0);

    RunEditChecks();
    ASSERT_TRUE(ActivateResults());
    frmViewError* results = Results();
    results->move(results->pos() + QPoint(40, 30));
    ASSERT_TRUE(wintest::WaitForWindowManager());
    const QPoint placed = results->pos();
    SetCell("F1", "33", "Col_2", 0.0);
    RunEditChecks(); // the findings change under the open window
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    QTest::keyClick(main_.get(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(Results(), results);
    EXPECT_EQ(LoadedResultsWindows(), 1);
    EXPECT_EQ(results->pos(), placed);
    EXPECT_TRUE(results->lblNonFatal->isVisibleTo(results));
    EXPECT_EQ(results->dat->StoredValue(0, 1).toText(), QStringLiteral("2000F"));
}

TEST_F(ResultsWindow, BuildEcrOpensOnlyWithTheMenuOnAndFullUtilization) {
    RunEditChecks();
    struct Case {
        bool menuOn;
        const char* line4;
        bool enabled;
    };
    const Case cases[] = {{true, "Full", true}, {true, " F", true}, {true, "V", false},
                          {true, "f", false},   {true, "L", false}, {true, "", false},
                          {false, "F", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menuOn << " \"" << c.line4 << '"');
        SetCell("Sp1", "4", "Col_1", QString::fromLatin1(c.line4));
        Menu("mnuReportSubmit")->setEnabled(c.menuOn);
        ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
        ASSERT_TRUE(ActivateResults());
        EXPECT_EQ(Results()->cmdBuildECR->isEnabled(), c.enabled);
    }
    // Without a certification window the button stays off.
    SetCertificationOpener({});
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    ASSERT_TRUE(ActivateResults());
    EXPECT_FALSE(Results()->cmdBuildECR->isEnabled());

    SetCertificationOpener([this] { ++certifications_; });
    SetCell("Sp1", "4", "Col_1", QStringLiteral("F"));
    Menu("mnuReportSubmit")->setEnabled(true);
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    ASSERT_TRUE(ActivateResults());
    QTest::mouseClick(Results()->cmdBuildECR, Qt::LeftButton);
    EXPECT_EQ(certifications_, 1);
    EXPECT_EQ(LoadedResultsWindows(), 0);
}

TEST_F(ResultsWindow, ARefreshOnlyDisablesBuildEcrUntilTheNextActivation) {
    SetCell("Sp1", "4", "Col_1", QStringLiteral("F"));
    Menu("mnuReportSubmit")->setEnabled(true);
    RunEditChecks();
    ASSERT_TRUE(ActivateResults());
    frmViewError* results = Results();
    ASSERT_TRUE(results->cmdBuildECR->isEnabled());

    AddErrorRow(kPotentialErrorLevel, "2000F", "later");
    AddErrorRow(kNonFatalErrorLevel, "1000S", "first");
    AddErrorRow(kPotentialErrorLevel, "2001F", "after it");
    results->Form_Load();
    EXPECT_FALSE(results->cmdBuildECR->isEnabled());
    EXPECT_EQ(results->lblNonFatal->text(), QString::fromLatin1(kNonFatalNote));

    // An empty table (no run leaves one): an empty grid, no note.
    ClearErrorTable();
    results->Form_Load();
    EXPECT_EQ(results->dat->RecordCount(), 0);
    EXPECT_FALSE(results->lblNonFatal->isVisibleTo(results));

    // Corrected: the note goes, the button waits for the next activation.
    ClearErrorTable();
    AddErrorRow(" ", " ", "No errors found");
    results->Form_Load();
    EXPECT_FALSE(results->lblNonFatal->isVisibleTo(results));
    EXPECT_FALSE(results->cmdBuildECR->isEnabled());
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    ASSERT_TRUE(ActivateResults());
    EXPECT_TRUE(results->cmdBuildECR->isEnabled());
}

TEST_F(ResultsWindow, PrintWritesTheFileOrSaysWhyNot) {
    RecordingPrinter printer;
    RunEditChecks();
    ASSERT_TRUE(ActivateResults());
    frmViewError* results = Results();
    QTest::mouseClick(results->cmdPrint, Qt::LeftButton);
    const QStringList lines = ReadPrintFileLines(QDir(gCRFFolder).filePath("CalcErrors.prt"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[6], QString(23, u' ') + QStringLiteral("No errors found"));
    EXPECT_EQ(printer.printed.size(), 1u);
    EXPECT_TRUE(results->isEnabled());

    const QString folder = gCRFFolder;
    gCRFFolder = QDir(folder).filePath(QStringLiteral("gone"));
    {
        wintest::BoxAnswerer boxes(QList<wintest::Box>{{"could not be printed", "OK"}});
        QTest::mouseClick(results->cmdPrint, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish());
    }
    gCRFFolder = folder;
    EXPECT_TRUE(results->isEnabled());
    EXPECT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(gDB->QueryValue("SELECT COUNT(*) FROM Error").toDouble(), 1);
}

TEST_F(ResultsWindow, EnterClosesAndEscapeDoesNot) {
    RunEditChecks();
    ASSERT_TRUE(ActivateResults());
    Results()->grd->setFocus();
    wintest::PressKey(Qt::Key_Escape);
    EXPECT_EQ(LoadedResultsWindows(), 1);
    wintest::PressKey(Qt::Key_Return);
    EXPECT_EQ(LoadedResultsWindows(), 0);
}

TEST_F(ResultsWindow, LayoutKeepsItsMinimumAndSetupRestoresTheWidth) {
    const QString longMessage(300, u'm');
    RunEditChecks();
    ASSERT_TRUE(ActivateResults());
    frmViewError* results = Results();
    const auto outerWidth = [results] { return PixelsToTwips(results->frameGeometry().width()); };
    // It opens at least as wide as its setup width, wider for long messages.
    EXPECT_GE(outerWidth(), kResultsFormSetupWidth - kTwipsPerPixel);

    results->resize(TwipsToPixels(5000), results->height());
    wintest::WaitUntil([&] { return outerWidth() >= 6810 - kTwipsPerPixel; });
    EXPECT_NEAR(outerWidth(), 6810, kTwipsPerPixel);
    results->FormSetup();
    EXPECT_NEAR(outerWidth(), kResultsFormSetupWidth, kTwipsPerPixel);

    // Rows dragged below 230 twips snap back; a narrower column wraps its heading anew.
    DataGrid* grd = results->grd;
    grd->verticalHeader()->resizeSection(0, 3);
    EXPECT_EQ(grd->RowHeight(), 230);
    const qsizetype wideLines = grd->Column(2).caption.count(u'\r');
    grd->horizontalHeader()->resizeSection(2, TwipsToPixels(500));
    EXPECT_GT(grd->Column(2).caption.count(u'\r'), wideLines);

    // The longest message sets the row height; a maximised window stays so.
    AddErrorRow(kPotentialErrorLevel, "2000F", longMessage);
    results->showMaximized();
    wintest::WaitUntil([results] { return results->isMaximized(); });
    results->Form_Load();
    EXPECT_TRUE(results->windowState() & Qt::WindowMaximized);
    const int perLine = RoundTwips(grd->ColumnWidth(2) / 90.0);
    EXPECT_EQ(grd->RowHeight(), (300 / perLine + 1) * 230);
}

// A reload goes straight to the size for the findings: the setup width it replaces is not
// applied on the way, so a window whose findings and size stay is not laid out again.
TEST_F(ResultsWindow, AReloadIsSizedOnceForItsFindings) {
    RunEditChecks();
    AddErrorRow(kPotentialErrorLevel, "2000F", QString(150, u'm'));
    mnuReportUtilitiesLog_Click();
    ASSERT_TRUE(ActivateResults());
    frmViewError* results = Results();
    const QSize fitted = results->size();
    ASSERT_GT(PixelsToTwips(results->frameGeometry().width()), kResultsFormSetupWidth);

    ResizeRecorder resizes(results);
    mnuReportUtilitiesLog_Click();
    EXPECT_EQ(Results(), results);
    EXPECT_EQ(results->size(), fitted);
    EXPECT_TRUE(resizes.widths.empty())
        << "resized to widths " << ::testing::PrintToString(resizes.widths);
}

// A refresh that keeps the findings, their columns and the row height leaves the grid's rows
// as they are: no reset of the grid, no row given the one height and grown back, nothing to
// paint again.
TEST_F(ResultsWindow, ARefreshOfTheSameFindingsLeavesTheRowsAsTheyAre) {
    RunEditChecks();
    AddErrorRow(kPotentialErrorLevel, "2000F",
                QStringLiteral("Worksheet A: %1").arg(QString(60, u'm')).repeated(8));
    mnuReportUtilitiesLog_Click();
    ASSERT_TRUE(ActivateResults());
    DataGrid* grd = Results()->grd;
    ASSERT_TRUE(wintest::WaitForXQueue());
    std::vector<int> heights;
    for (int row = 0; row < grd->Model().rowCount(); ++row)
        heights.push_back(grd->rowHeight(row));
    ASSERT_GT(*std::max_element(heights.begin(), heights.end()),
              grd->verticalHeader()->defaultSectionSize());

    QSignalSpy resets(&grd->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy rowsResized(grd->verticalHeader(), &QHeaderView::sectionResized);
    mnuReportUtilitiesLog_Click();
    ASSERT_TRUE(wintest::WaitForXQueue());
    EXPECT_EQ(Results()->grd, grd);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(rowsResized.count(), 0);
    for (int row = 0; row < grd->Model().rowCount(); ++row)
        EXPECT_EQ(grd->rowHeight(row), heights[row]) << row;
}

TEST_F(ResultsWindow, TheFrameworkTakesItForAViewWindow) {
    RunEditChecks();
    ASSERT_TRUE(ActivateResults());
    {
        wintest::BoxAnswerer boxes(
            QList<wintest::Box>{{"This process requires all forms to be closed.", "Cancel"}});
        EXPECT_TRUE(CloseAllWorksheetForms());
        ASSERT_TRUE(boxes.finish());
        EXPECT_TRUE(boxes.seenTexts()[0].startsWith(QStringLiteral("Close form frmViewError\n")));
    }
    EXPECT_EQ(LoadedResultsWindows(), 1);

    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    main_->Form_Activate();
    ASSERT_TRUE(Menu("mnuViewCloseAll")->isEnabled());
    EXPECT_FALSE(Menu("mnuEditClose")->isEnabled());
    Menu("mnuViewCloseAll")->trigger();
    EXPECT_EQ(LoadedResultsWindows(), 0);
    EXPECT_FALSE(Menu("mnuViewCloseAll")->isEnabled());
}

TEST_F(ResultsWindow, BuildMenuFollowsTheChangesOfTheReport) {
    // Recalculate buttons and "Just run the edit checks" leave it as it was.
    gDebug = false;
    Menu("mnuReportSubmit")->setEnabled(true);
    OpenWorksheetForm("view", "A");
    auto* view = dynamic_cast<WorksheetWindow*>(FindWorksheetForm("view", "A"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(wintest::ShowAndActivate(view));
    wintest::BoxAnswerer none(QList<wintest::Box>{});
    QTest::mouseClick(view->cmdRecalculate, Qt::LeftButton);
    EXPECT_TRUE(none.finish());
    EXPECT_TRUE(Menu("mnuReportSubmit")->isEnabled());
    mnuReportEditCheck_Click();
    EXPECT_TRUE(Menu("mnuReportSubmit")->isEnabled());
    // In Debug mode the activation turns it on again.
    Menu("mnuReportSubmit")->setEnabled(false);
    gDebug = true;
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    main_->Form_Activate();
    EXPECT_TRUE(Menu("mnuReportSubmit")->isEnabled());
}

TEST_F(ResultsWindow, RebuildAndNewTurnTheBuildMenuOff) {
    MakeCoreTables();
    QAction* build = Menu("mnuReportSubmit");
    build->setEnabled(true);
    {
        frmReBuild_A_Worksheet rebuild(main_.get());
        rebuild.cboReBuild->setCurrentText(QStringLiteral("F1"));
        rebuild.cboReBuild_Click();
        rebuild.cmdExecute_Click();
        rebuild.cmdExecute_Click();
    }
    EXPECT_FALSE(build->isEnabled());

    // In Debug mode the activation keeps it on only while a report is open.
    gDebug = true;
    main_->Form_Activate();
    ASSERT_TRUE(build->isEnabled());
    {
        wintest::BoxAnswerer boxes(
            QList<wintest::Box>{{QStringLiteral("Create A New Cost Report File"), "Cancel"}});
        mnuReportNew_Click();
        EXPECT_TRUE(boxes.finish());
    }
    EXPECT_FALSE(IsReportOpen());
    EXPECT_FALSE(build->isEnabled());
}

// Close disables the main window while it works; enabling it again must not bring the
// menu back.
TEST_F(ResultsWindow, CloseTurnsTheBuildMenuOff) {
    MakeCoreTables();
    QAction* build = Menu("mnuReportSubmit");
    build->setEnabled(true);
    mnuReportClose_Click();
    EXPECT_FALSE(IsReportOpen());
    EXPECT_FALSE(build->isEnabled());
}

TEST_F(ResultsWindow, OpenAndSaveAsTurnTheBuildMenuOff) {
    QAction* build = Menu("mnuReportSubmit");
    const QString copy = QDir(gCRFFolder).filePath(QStringLiteral("COPY.CRF"));
    MakeCoreTables();
    ScriptedFileDialogs dialogs;
    dialogs.expect(QStringLiteral("Save Cost Report File As"), copy);
    build->setEnabled(true);
    wintest::BoxAnswerer none(QList<wintest::Box>{});
    mnuReportSaveAs_Click();
    EXPECT_TRUE(none.finish());
    EXPECT_EQ(gCRFPath, copy);
    EXPECT_FALSE(build->isEnabled());

    dialogs.expect(QStringLiteral("Open An Existing CRF"), copy);
    build->setEnabled(true);
    wintest::BoxAnswerer none2(QList<wintest::Box>{});
    mnuReportOpen_Click();
    EXPECT_TRUE(none2.finish());
    EXPECT_TRUE(IsReportOpen());
    EXPECT_FALSE(build->isEnabled());
}

// A calculation that fails says why and leaves the menu off, Calculate usable again and the
// findings of the last run as they were.
TEST_F(ResultsWindow, AFailedCalculationLeavesTheBuildMenuOff) {
    RunEditChecks();
    const std::vector<ErrorRow> before = ErrorRows();
    gDB->Execute("DROP TABLE A1");
    Menu("mnuReportSubmit")->setEnabled(true);
    {
        wintest::BoxAnswerer boxes(QList<wintest::Box>{{QString(), "OK"}}); // the reason
        Calculate();
        EXPECT_TRUE(boxes.finish());
    }
    EXPECT_FALSE(Menu("mnuReportSubmit")->isEnabled());
    EXPECT_TRUE(Menu("mnuReportCalculate")->isEnabled());
    EXPECT_TRUE(main_->txtCalcMsg->isHidden());
    EXPECT_EQ(ErrorRows(), before);
    // The results window Calculate closed is gone, not kept hidden.
    EXPECT_EQ(LoadedResultsWindows(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmViewError*>(window), nullptr);
}

} // namespace
