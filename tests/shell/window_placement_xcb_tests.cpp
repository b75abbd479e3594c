// Every window of the program as a user meets it on a real desktop: under a window manager
// (openbox, at 1366x768 and 1920x1080) and without one, each opens wholly on the screen
// with its rows or controls visible and no text cut off; a worksheet window closed from its
// title bar is unloaded like any other close and opens again.

#include "app/frm_batch_msgs.h"
#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "editchecks/error_table.h"
#include "editchecks/frm_view_error.h"
#include "filing/frm_copy2floppy.h"
#include "filing/frm_es_cert.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/message_log.h"
#include "shell/screen_fit.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_registry.h"
#include "shell/worksheet_window.h"
#include "store/frm_create_new_crf.h"
#include "store/frm_crf_edit_key.h"
#include "store/frm_rebuild.h"
#include "store/new_report.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/test_report_identity.h"
#include "tests/shell/worksheet_windows_cleanup.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/window_on_screen.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_input.h"
#include "worksheets/s1/w_s1.h"
#include "worksheets/worksheet_modules.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>

using namespace wintest;

namespace {

TEST(FitFrameIntoArea, MovesTheLeastAndCutsOnlyWhatIsLargerThanTheArea) {
    const QRect area(0, 24, 1366, 744);
    struct Case {
        QRect frame;
        QSize minimum;
        QRect fitted;
    };
    const Case cases[] = {
        {{100, 100, 600, 400}, {}, {100, 100, 600, 400}},      // inside: kept
        {{900, 679, 600, 400}, {}, {766, 368, 600, 400}},      // past right and bottom
        {{-50, 0, 600, 400}, {}, {0, 24, 600, 400}},           // past left and top
        {{10, 300, 1400, 900}, {}, {0, 24, 1366, 744}},        // larger: cut to the area
        {{10, 300, 600, 900}, {600, 800}, {10, 24, 600, 800}}, // its minimum is kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitFrameIntoArea(c.frame, area, c.minimum), c.fitted) << c.frame.y();
}

class WindowsOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
        ASSERT_TRUE(
            BuildNewReportFile(TestReportIdentity(folder_.filePath(QStringLiteral("TEST.CRF")))));
        MakeTableS1p2(1);
        MakeTableS1p2(2);
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        ASSERT_TRUE(ShowAndActivate(main_.get()));
        main_->Form_Activate();
    }
    void TearDown() override {
        ResetMainWindowHooksAfterTest(main_, previousBoxes_);
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
    }
    bool MenuEnabled(const char* name) const {
        const QAction* action = main_->Menu(QLatin1String(name));
        return action && action->isEnabled();
    }

    QTemporaryDir folder_;
    TemporarySettings settings_;
    MessageBoxHandler previousBoxes_;
    std::unique_ptr<frmMain> main_;
};

// Every worksheet window the registry lists: the mode and a code (a site report for the
// S-1 Part II pattern).
struct WorksheetWindowCase {
    QString mode;
    QString code;
};
void PrintTo(const WorksheetWindowCase& window, std::ostream* out) {
    *out << window.mode.toStdString() << ' ' << window.code.toStdString();
}
std::vector<WorksheetWindowCase> AllWorksheetWindows() {
    std::vector<WorksheetWindowCase> cases;
    for (const WorksheetItem& item : WorksheetItemTable()) {
        const QString code =
            item.code == QLatin1String("S1p2r") ? QStringLiteral("S1p2r01") : item.code;
        if (!item.editWindow.isEmpty())
            cases.push_back({QStringLiteral("edit"), code});
        if (!item.viewWindow.isEmpty())
            cases.push_back({QStringLiteral("view"), code});
    }
    return cases;
}

class WorksheetWindowOnScreen : public WindowsOnScreen,
                                public ::testing::WithParamInterface<WorksheetWindowCase> {};

TEST_P(WorksheetWindowOnScreen, OpensUsableAndOpensAgainAfterTheWindowManagersClose) {
    const auto& [mode, code] = GetParam();
    // Listed by the registry, so a module must have registered it.
    ASSERT_TRUE(IsWorksheetFormRegistered(mode, code)) << "no window registered";
    const char* closeAll = mode == QLatin1String("edit") ? "mnuEditClose" : "mnuViewCloseAll";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "opened again");
        OpenWorksheetForm(mode, code);
        QWidget* window = FindWorksheetForm(mode, code);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        EXPECT_TRUE(ExpectUsableOnScreen(window));
        main_->Form_Activate();
        EXPECT_TRUE(MenuEnabled(closeAll));

        ASSERT_TRUE(CloseAsWindowManager(window));
        EXPECT_EQ(FindWorksheetForm(mode, code), nullptr);
        main_->Form_Activate();
        EXPECT_FALSE(MenuEnabled(closeAll));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, WorksheetWindowOnScreen, ::testing::ValuesIn(AllWorksheetWindows()),
    [](const ::testing::TestParamInfo<WorksheetWindowCase>& window) {
        return (window.param.mode + QLatin1Char('_') + window.param.code).toStdString();
    });

// Presses Alt+F4 through the X server (so that the window manager gets it) at the first
// exposure of the window of that name, while the program is still placing it. The manager
// closes the window it has focused, whichever that is (a new window is focused as the manager
// judges, and under load the main window may hold the focus still), so it is first made to
// focus this one.
class AltF4AtFirstExposure : public QObject {
public:
    explicit AltF4AtFirstExposure(QString windowName) : windowName_(std::move(windowName)) {
        qApp->installEventFilter(this);
    }
    ~AltF4AtFirstExposure() override { qApp->removeEventFilter(this); }
    bool pressed() const { return pressed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (exposed_ || event->type() != QEvent::Expose)
            return false;
        auto* handle = qobject_cast<QWindow*>(watched);
        if (handle && handle->isExposed() && handle->objectName().startsWith(windowName_)) {
            exposed_ = true;
            // Synchronous: the program handles nothing meanwhile, and the keys are at the X
            // server before it goes on.
            pressed_ = XManagerActivate(handle) &&
                       SendXInput({QStringLiteral("key"), QStringLiteral("alt+F4")});
        }
        return false;
    }

private:
    QString windowName_;
    bool exposed_ = false;
    bool pressed_ = false;
};

TEST_F(WindowsOnScreen, AWindowClosedWithAltF4AsItMapsGoesAndTheProgramGoesOn) {
    if (qEnvironmentVariable("CORVALE_TEST_WM").isEmpty())
        GTEST_SKIP() << "without a window manager Alt+F4 closes nothing";
    const QString mode = QStringLiteral("edit");
    const QString code = QStringLiteral("A21p1");
    {
        const AltF4AtFirstExposure alt(QStringLiteral("frmEditA21p1"));
        OpenWorksheetForm(mode, code);
        ASSERT_TRUE(alt.pressed());
        EXPECT_TRUE(WaitUntil([&] { return FindWorksheetForm(mode, code) == nullptr; }));
    }
    // The program goes on: the same window opens again, whole.
    ASSERT_TRUE(main_->isVisible());
    OpenWorksheetForm(mode, code);
    QWidget* again = FindWorksheetForm(mode, code);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(ExpectUsableOnScreen(again));
}

TEST_F(WindowsOnScreen, TheFirstSiteReportWindowIsAsWideAsTheNext) {
    OpenWorksheetForm(QStringLiteral("edit"), QStringLiteral("S1p2r01"));
    QWidget* first = FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("S1p2r01"));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(ExpectUsableOnScreen(first));
    OpenWorksheetForm(QStringLiteral("edit"), QStringLiteral("S1p2r02"));
    QWidget* second = FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("S1p2r02"));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(ExpectUsableOnScreen(second));
    EXPECT_EQ(first->frameGeometry().width(), second->frameGeometry().width());
}

TEST_F(WindowsOnScreen, TheCertificationStatementShowsWhole) {
    ShowCertificationWindow();
    QWidget* cert = FindLoadedWindow(QStringLiteral("frmESCert"));
    ASSERT_NE(cert, nullptr);
    EXPECT_TRUE(ExpectUsableOnScreen(cert));
    const auto* statement = cert->findChild<QLabel*>(QStringLiteral("lblCert"));
    ASSERT_NE(statement, nullptr);
    EXPECT_TRUE(statement->text().contains(QLatin1String("complete and")));
    EXPECT_EQ(LabelShortfall(statement), 0);
    EXPECT_TRUE(ExpectLabelRuleHoldsInAFixedFont());
}

TEST_F(WindowsOnScreen, EditCheckResultsOpenLargeEnoughForTheirFindingsWithinTheScreen) {
    CreateErrorTable();
    for (int k = 1; k <= 42; ++k)
        AddErrorRow(kPotentialErrorLevel, QStringLiteral("%1").arg(1000 + k),
                    QStringLiteral("Worksheet A line %1 is negative; a cost center normally "
                                   "carries a positive amount. Please check the entry.")
                        .arg(k));
    // Opened, then shown again over the loaded window (as after a later calculation).
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "opened" : "shown again");
        ShowEditCheckResults();
        auto* results =
            qobject_cast<frmViewError*>(FindLoadedWindow(QStringLiteral("frmViewError")));
        ASSERT_NE(results, nullptr);
        ASSERT_TRUE(ExpectUsableOnScreen(results));
        // A message on one line, and the rows as many as the screen's height holds (at least
        // 20 on the smallest screen).
        EXPECT_EQ(results->grd->RowHeight(), kMinGridRowHeight)
            << results->width() << " px wide, message column " << results->grd->ColumnWidth(2);
        const int shown = results->grd->viewport()->height() / results->grd->rowHeight(0);
        EXPECT_GE(shown, 20);
    }
}

TEST_F(WindowsOnScreen, TheMainWindowsOwnWindowsOpenUsable) {
    main_->Form_Activate();
    const struct {
        QStringList menu;
        const char* window;
    } cases[] = {
        {{"Help", "About Corvale 224"}, "frmHelpAbout"},
        {{"Report File", "Corvale Utilities ...", "Set/Change Custom Header Lines"},
         "frmHeaderLines"},
        {{"Report File", "Print Select Worksheets"}, "frmSelectivePrints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_TRUE(ShowAndActivate(main_.get()));
        ASSERT_TRUE(ClickMenuPath(main_->menuBar(), c.menu));
        QWidget* window = nullptr;
        ASSERT_TRUE(
            WaitUntil([&] { return (window = FindLoadedWindow(QLatin1String(c.window))); }));
        EXPECT_TRUE(ExpectUsableOnScreen(window));
        window->close();
    }
}

// Opens a modal window with `open` (which returns once it is closed), checks it while it is
// up, then leaves it with Esc, as a user does: no box may open on the way out.
void ExpectModalWindowUsable(const QString& name, const std::function<void()>& open) {
    auto checked = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [name, checked] {
        QWidget* modal = nullptr;
        const bool shown = WaitUntil([&] {
            modal = QApplication::activeModalWidget();
            return modal && modal->objectName() == name && modal->isActiveWindow();
        });
        if (!shown) {
            ADD_FAILURE() << "the window " << name.toStdString() << " did not open";
            if (modal)
                modal->close();
            return;
        }
        EXPECT_TRUE(ExpectUsableOnScreen(modal)) << name.toStdString();
        *checked = true;
        BoxAnswerer noBox({});
        PressKey(Qt::Key_Escape);
        noBox.finish(QStringLiteral("Esc on ") + name);
    });
    open();
    EXPECT_TRUE(WaitUntil([&] { return *checked; })) << name.toStdString();
}

TEST_F(WindowsOnScreen, TheModalWindowsOpenUsable) {
    ExpectModalWindowUsable(QStringLiteral("frmCreateNewCRF"),
                            [this] { ShowNewReportDialog(main_.get()); });
    ExpectModalWindowUsable(QStringLiteral("frmCRFEditKey"),
                            [this] { ShowIdentityChangeWindow(main_.get()); });
    ExpectModalWindowUsable(QStringLiteral("frmReBuild_A_Worksheet"),
                            [this] { ShowRebuildWindow(main_.get()); });
}

TEST_F(WindowsOnScreen, TheCopyAndMessageWindowsOpenUsable) {
    const QString ecr = folder_.filePath(QStringLiteral("FQ141850.23A1"));
    const QString pi = folder_.filePath(QStringLiteral("PI141850.23A1"));
    for (const QString& path : {ecr, pi}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("filed\r\n");
    }
    const RemovableDrivesSource previousDrives = SetRemovableDrivesForTest([this] {
        return QStringList{folder_.filePath(QStringLiteral("KINGSTON")),
                           folder_.filePath(QStringLiteral("SD CARD"))};
    });
    ShowCopyWindow(ecr, pi);
    QWidget* copy = FindLoadedWindow(QStringLiteral("frmCopy2Floppy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(ExpectUsableOnScreen(copy));
    copy->close();
    SetRemovableDrivesForTest(previousDrives);

    MessagesWindowContent content;
    content.title =
        QStringLiteral("The following messages were generated during the Calculation process.");
    for (int k = 1; k <= 30; ++k)
        content.rows.push_back(
            {QStringLiteral("W"), QStringLiteral("A"),
             QStringLiteral("Line %1 of Worksheet A has no cost center name.").arg(k)});
    const MessagesWindowHooks hooks = SetMessagesWindowHooks({});
    SetMessagesWindowHooks(hooks);
    hooks.show(content);
    QWidget* messages = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("frmBatchMsgs") && widget->isVisible())
                messages = widget;
        return messages != nullptr;
    }));
    EXPECT_TRUE(ExpectUsableOnScreen(messages));
    hooks.close();
}

} // namespace
