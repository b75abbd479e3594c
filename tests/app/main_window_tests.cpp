// The main window's load, activation and menu states, its S-1 Part II entries and the
// help-text scroller, on the offscreen platform.

#include "app/frm_about.h"
#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/db/db_error.h"
#include "platform/settings.h"
#include "shell/app_state.h"
#include "shell/long_action.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_registry.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/app/report_menu_states.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <tuple>

namespace {
// One request the main window passed to its worksheet opener. Equality lets a test compare the
// whole list of requests with EXPECT_EQ, and the ordering, by mode and then item, lets lists
// gathered in different orders be sorted before they are compared.
struct OpenedWindow {
    QString mode;
    QString item;
    bool operator==(const OpenedWindow&) const = default;
    bool operator<(const OpenedWindow& other) const {
        return std::tie(mode, item) < std::tie(other.mode, other.item);
    }
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OpenedWindow. A failed comparison then prints "edit S2" where it would otherwise dump the
// struct's raw bytes.
void PrintTo(const OpenedWindow& window, std::ostream* out) {
    *out << window.mode.toStdString() << ' ' << window.item.toStdString();
}

// Drives a main window that is built but neither loaded nor shown: each test calls Form_Load and
// Form_Activate itself, in that order where it needs both. The splash, the site reports and the
// worksheet opener are replaced by lambdas that work on the fixture's fields, so a test steers the
// window by changing those fields and calling Form_Activate again.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        main_ = std::make_unique<frmMain>();
        // A lock file in the test's own folder keeps Form_Load from being refused because of a
        // copy of the program, or another test, running on the same machine.
        main_->SetInstanceLockPath(lockPath());
        main_->SetSplashShower([this] { ++splashShown_; });
        // The fields are read at each call, not captured by value, so a test can change the list
        // or set an error between two activations. A non-empty error text takes precedence over
        // the list.
        main_->SetSiteReportSource([this] {
            if (!siteReportError_.isEmpty())
                throw DbError(siteReportError_);
            return siteReports_;
        });
        main_->SetWorksheetOpener([this](const QString& mode, const QString& item) {
            opened_.push_back({mode, item});
        });
        // As in the program once every command is built: each item has its command.
        for (QAction* action : main_->findChildren<QAction*>())
            if (action->objectName().startsWith(QLatin1String("mnu")))
                main_->SetCommand(action->objectName(), [] {});
    }

    // gDB goes first because it may hold the address of a plain int: nothing that runs while the
    // windows close may find it set. gDebug is a global as well and would carry Debug mode into
    // the next test. The message boxes are not reset here, which is why the variant that keeps
    // them is called.
    void TearDown() override {
        gDB = nullptr;
        gDebug = false;
        ResetProgramWiringAfterTest(main_);
    }

    QString lockPath() const { return lockFolder_.filePath(QStringLiteral("corvale224.lock")); }

    // Writes the setting as text, since the tests depend on the exact spelling: "True" turns Debug
    // mode on, "true" and "TRUE" do not.
    static void SetDebug(const QString& value) {
        SaveSetting(QStringLiteral("Corvale 224"), QStringLiteral("Startup"),
                    QStringLiteral("Debug"), value);
    }

    // The window only asks whether a report is open; the S-1 Part II reports come from the
    // fixture, so the stand-in database is never used.
    void OpenReport() { gDB = reinterpret_cast<Database*>(&fakeDatabase_); }

    // A function that returns a value cannot use ASSERT, so an unknown name is recorded as a
    // failure and null is still returned. To check that an item does not exist, call main_->Menu
    // directly.
    QAction* menu(const char* name) const {
        QAction* action = main_->Menu(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    // Returns the names that are not in the wanted state, so comparing with an empty list checks a
    // whole group at once and a failure names the items at fault.
    QStringList notInState(const QStringList& names, bool enabled) const {
        return ItemsNotInState(*main_, names, enabled);
    }

    // Members are built in this order and destroyed in reverse: the temporary settings and the
    // lock folder exist before the main window and outlast it.
    TemporarySettings settings_;
    QTemporaryDir lockFolder_;
    ScriptedMessageBoxes boxes_;
    std::unique_ptr<frmMain> main_;
    int splashShown_ = 0;
    QList<SiteReportEntry> siteReports_;
    QString siteReportError_;
    std::vector<OpenedWindow> opened_;
    // Only its address matters: it makes gDB non-null, which is how the window sees an open
    // report. Code that used gDB as a database would be reading an int.
    int fakeDatabase_ = 0;
};

// Items expected to be enabled both with and without a report. mnuReportOpen is added by the tests
// that need it, because a loaded dialog turns it off while mnuReportNew stays on.
const QStringList kAlwaysOn = {
    "mnuReportNew",      "mnuReportPrinterSetup",
    "mnuReportManually", "mnuReportElectronically",
    "mnuReportExit",     "mnuEdit",
    "mnuView",           "mnuEditOpenA",
    "mnuViewOpenSp3",    "mnu1",
    "mnuHelp",           "mnuHelpContents",
    "mnuHelpAbout",
};
} // namespace

TEST_F(MainWindowTest, OnlyDebugTrueSkipsTheSplashAndShowsTheEditCheckItem) {
    struct Case {
        QString setting; // empty: never written
        bool debug;
    };
    // The cases share one settings store, so the empty one must come first: it stands for a
    // setting never written, and nothing removes the value once a later case has saved it.
    for (const Case& c : {Case{"", false}, Case{"False", false}, Case{"true", false},
                          Case{"TRUE", false}, Case{"True", true}}) {
        SCOPED_TRACE(c.setting.toStdString());
        if (!c.setting.isEmpty())
            SetDebug(c.setting);
        splashShown_ = 0;
        // A new window for each case, because the setting takes effect at load. It leaves scope
        // before the next case loads, so the shared lock path is free again; main_ is never loaded
        // in this test and does not hold it.
        frmMain fresh;
        fresh.SetInstanceLockPath(lockPath());
        fresh.SetSplashShower([this] { ++splashShown_; });
        // SetUp gave its empty commands to main_ only. Without one here the item would stay
        // disabled in Debug mode too.
        fresh.SetCommand(QStringLiteral("mnuReportEditCheck"), [] {});
        ASSERT_TRUE(fresh.Form_Load());
        fresh.Form_Activate();
        EXPECT_EQ(gDebug, c.debug);
        EXPECT_EQ(splashShown_, c.debug ? 0 : 1);
        QAction* editCheck = fresh.Menu("mnuReportEditCheck");
        EXPECT_EQ(editCheck->isVisible(), c.debug);
        // Shown in Debug mode even with no report file open, and then usable once the edit
        // checks are there to run.
        EXPECT_EQ(editCheck->isEnabled(), c.debug);
    }
}

TEST_F(MainWindowTest, StartupLeavesTheWelcomeStateWithTheVersionCaption) {
    ASSERT_TRUE(main_->Form_Load());
    EXPECT_EQ(gVersion, "7.0.4");
    EXPECT_EQ(main_->windowTitle(), "Kestrelon Systems LLC / Corvale 224 (version 7.0.4)");
    // isHidden reads the widget's own flag. The main window is not shown in this test, so
    // isVisible would be false for every child and prove nothing.
    EXPECT_FALSE(main_->fraWelcome->isHidden());
    EXPECT_TRUE(main_->lblHelp->isHidden());
    EXPECT_TRUE(main_->lblCRFName->isHidden());
    EXPECT_TRUE(main_->imgKestrelon->isHidden());
    EXPECT_TRUE(main_->txtCalcMsg->isHidden());
    EXPECT_EQ(main_->lblCRFName->text(), "");
    EXPECT_EQ(frmMain::ReportCaption("A.CRF"),
              "Kestrelon System Inc.'s Corvale 224 (version 7.0.4) -- A.CRF");
}

TEST_F(MainWindowTest, HighQualityCaptionFollowsThePrintQualitySetting) {
    struct Case {
        QString setting;
        QString caption;
    };
    // The caption names what a click would do, so quality on reads "Off". A setting never written
    // counts as on, and of the written values only the exact "True" does: "true" gives "Turn High
    // Quality Printing On". The unwritten case must run first, as nothing deletes the setting
    // afterwards.
    for (const Case& c : {Case{"", "Turn High Quality Printing Off"},
                          Case{"True", "Turn High Quality Printing Off"},
                          Case{"true", "Turn High Quality Printing On"},
                          Case{"False", "Turn High Quality Printing On"}}) {
        SCOPED_TRACE(c.setting.toStdString());
        if (!c.setting.isEmpty())
            SaveSetting("Corvale", "Printing", "PrintQuality", c.setting);
        frmMain fresh;
        fresh.SetInstanceLockPath(lockPath());
        fresh.SetSplashShower([] {});
        ASSERT_TRUE(fresh.Form_Load());
        EXPECT_EQ(fresh.Menu("mnuReportUtilitiesHQ")->text(), c.caption);
    }
}

TEST_F(MainWindowTest, SecondCopyShowsTheRefusalAfterTheSplashAndLeavesTheFirstRunning) {
    // A second lock object on the same path plays the other copy, so no second process is needed.
    // The assertion also shows that the path was free to begin with.
    SingleInstanceLock firstCopy(lockPath());
    ASSERT_FALSE(firstCopy.AnotherCopyIsRunning());

    // Scripted before Form_Load, because the box is raised and answered inside that call.
    boxes_.expect("A copy of Corvale 224-14 is already running.  Only one copy may be run at "
                  "a time.");
    EXPECT_FALSE(main_->Form_Load());
    EXPECT_EQ(splashShown_, 1);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "Attempt to Run Multiple Copies of Corvale 224-14");
    EXPECT_EQ(boxes_.shown()[0].style, vb::OKOnly | vb::Critical);

    // The first copy still holds the lock.
    EXPECT_TRUE(SingleInstanceLock(lockPath()).AnotherCopyIsRunning());
}

TEST_F(MainWindowTest, WithoutAReportOnlyTheFileIndependentItemsAreEnabled) {
    ASSERT_TRUE(main_->Form_Load());
    main_->Form_Activate();
    EXPECT_EQ(notInState(kItemsNeedingAReport, false), QStringList());
    EXPECT_EQ(notInState(kAlwaysOn + QStringList{"mnuReportOpen"}, true), QStringList());
}

TEST_F(MainWindowTest, WithAReportOpenTheReportCommandsAreEnabled) {
    ASSERT_TRUE(main_->Form_Load());
    OpenReport();
    main_->Form_Activate();
    EXPECT_EQ(notInState(kReportItems + kAlwaysOn + QStringList{"mnuReportOpen"}, true),
              QStringList());
    // No worksheet window is loaded, and the report has no S-1 Part II table.
    EXPECT_EQ(notInState({"mnuEditClose", "mnuViewCloseAll", "mnuEditOpenS1p2", "mnuViewOpenS1p2"},
                         false),
              QStringList());

    // While a long action runs, the commands that would close, replace, rebuild, print or
    // calculate the report are off, whatever the activation step finds; the rest stay.
    {
        // The guard marks a long action as running for as long as it lives, so the closing brace
        // of this block ends the action.
        const LongActionGuard running;
        main_->Form_Activate();
        EXPECT_EQ(notInState({"mnuReportCalculate", "mnuReportPrint", "mnuReportClose",
                              "mnuReportSaveAs", "mnuReportUtilities", "mnuReportUtilitiesReBuild",
                              "mnuEditOpen", "mnuViewOpen"},
                             false),
                  QStringList());
        EXPECT_TRUE(menu("mnuHelpAbout")->isEnabled());
    }
    // The states are worked out at activation, so the check after the action is made once the
    // window has been activated again.
    main_->Form_Activate();
    EXPECT_TRUE(menu("mnuReportCalculate")->isEnabled());
}

TEST_F(MainWindowTest, ALoadedDialogBarsOpeningUntilItIsClosed) {
    ASSERT_TRUE(main_->Form_Load());
    OpenReport();
    // The main window is the parent and so owns the dialog; the test must not delete it.
    auto* about = new frmHelpAbout(ProgramVersion(), main_.get());
    about->show();
    main_->Form_Activate();
    EXPECT_EQ(notInState({"mnuReportOpen", "mnuEditOpen", "mnuViewOpen", "mnuEditClose",
                          "mnuViewCloseAll", "mnuReportClose", "mnuReportSaveAs"},
                         false),
              QStringList());
    EXPECT_TRUE(menu("mnuReportNew")->isEnabled());

    // Closed, it no longer counts, although its deletion is still pending.
    about->close();
    main_->Form_Activate();
    EXPECT_EQ(notInState({"mnuReportOpen", "mnuEditOpen", "mnuViewOpen", "mnuReportClose"}, true),
              QStringList());
}

TEST_F(MainWindowTest, LoadedWorksheetWindowsEnableTheirCloseAllItem) {
    struct Case {
        const char* window;
        bool closeEdits;
        bool closeViews;
    };
    ASSERT_TRUE(main_->Form_Load());
    OpenReport();
    // A loaded window is recognised by its object name: a "frmView" start enables the View item, a
    // "frmEdit" start the Edit item, whatever the letter case, as "FRMVIEWS1p1" shows.
    // "frmBatchMsgs" enables neither, and none of the four bars opening a report.
    for (const Case& c : {Case{"frmViewError", false, true}, Case{"frmEditA", true, false},
                          Case{"FRMVIEWS1p1", false, true}, Case{"frmBatchMsgs", false, false}}) {
        SCOPED_TRACE(c.window);
        // Never shown: being loaded is enough to count. It is destroyed at the end of each round,
        // so every case sees its own window alone.
        QWidget window;
        window.setObjectName(QLatin1String(c.window));
        main_->Form_Activate();
        EXPECT_EQ(menu("mnuEditClose")->isEnabled(), c.closeEdits);
        EXPECT_EQ(menu("mnuViewCloseAll")->isEnabled(), c.closeViews);
        EXPECT_TRUE(menu("mnuReportOpen")->isEnabled());
    }
}

// Activation normally leaves the build menu as it finds it, on or off. It turns the menu on only
// when Debug mode, an open report and the absence of a dialog come together; the last part of the
// test meets the first two and then removes the dialog.
TEST_F(MainWindowTest, BuildMenuKeepsItsStateExceptInDebugModeWithAReportAndNoDialog) {
    ASSERT_TRUE(main_->Form_Load());
    QAction* submit = menu("mnuReportSubmit");
    main_->Form_Activate();
    EXPECT_FALSE(submit->isEnabled()); // its design state

    OpenReport();
    submit->setEnabled(true); // as Calculate leaves it
    main_->Form_Activate();
    EXPECT_TRUE(submit->isEnabled());
    submit->setEnabled(false);
    main_->Form_Activate();
    EXPECT_FALSE(submit->isEnabled());

    // Set by hand, without the saved setting. It holds through both calls below because calling
    // Form_Activate directly does not read the setting again; a real window activation does.
    gDebug = true;
    QWidget dialog;
    dialog.setObjectName("frmHeaderLines");
    main_->Form_Activate();
    EXPECT_FALSE(submit->isEnabled());
    // Renaming the widget is enough to stop it counting as a dialog, since the name alone decides.
    dialog.setObjectName("something else");
    main_->Form_Activate();
    EXPECT_TRUE(submit->isEnabled());
}

// The main window has no control that takes the focus: each activation reads the Debug
// setting again, after the activation step, so the next activation applies it.
TEST_F(MainWindowTest, EachActivationReadsTheDebugSettingAgain) {
    ASSERT_TRUE(main_->Form_Load());
    OpenReport();
    QWidget other;
    // Activation arrives through the event loop, so the lambda pumps events until the window is
    // active, for five seconds at most, and reports whether it got there.
    const auto activate = [](QWidget* window) {
        window->show();
        window->activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (QApplication::activeWindow() != window && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return QApplication::activeWindow() == window;
    };
    QAction* submit = menu("mnuReportSubmit");
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        SetDebug(debug ? QStringLiteral("True") : QStringLiteral("False"));
        // Two rounds are needed. With "True" just saved, the first activation of main_ still runs
        // its step with the old value and then reads the setting; the second runs with Debug mode
        // on and enables the menu. Activating the other window in between makes each return to
        // main_ a real activation.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(activate(&other));
            ASSERT_TRUE(activate(main_.get()));
        }
        EXPECT_EQ(gDebug, debug);
        // Debug mode opens the build menu; leaving it keeps the menu's state.
        EXPECT_TRUE(submit->isEnabled());
    }
}

TEST_F(MainWindowTest, SiteReportEntriesFollowTheOpenReport) {
    ASSERT_TRUE(main_->Form_Load());
    OpenReport();
    // Deliberately out of code order, 00, 02, 01: the entries must keep the order of the source.
    // The "&" in a name has to be doubled in the menu text, since Qt takes a single one as the
    // mark of a shortcut letter.
    siteReports_ = {
        {"S1p2r00", "S-1 Part II Report 00"}, {"S1p2r02", "Main & North"}, {"S1p2r01", "Westside"}};
    main_->Form_Activate();
    for (const bool edit : {true, false}) {
        const QList<QAction*>& items = main_->SiteReportItems(edit);
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text(), "S-1 Part II Report 00 (S1p2r00)");
        EXPECT_EQ(items[1]->text(), "Main && North (S1p2r02)");
        EXPECT_EQ(items[2]->text(), "Westside (S1p2r01)");
        EXPECT_TRUE(menu(edit ? "mnuEditOpenS1p2" : "mnuViewOpenS1p2")->isEnabled());
    }
    main_->SiteReportItems(true)[1]->trigger();
    main_->SiteReportItems(false)[2]->trigger();
    // Site report entries pass "View" with a capital, while the fixed View entries pass "view";
    // code that compares modes has to cope with both.
    EXPECT_EQ(opened_, (std::vector<OpenedWindow>{{"edit", "S1p2r02"}, {"View", "S1p2r01"}}));

    // Going from three reports to one must also take the surplus entries out of the menu, not just
    // rename the first.
    siteReports_ = {{"S1p2r00", "Downtown"}};
    main_->Form_Activate();
    ASSERT_EQ(main_->SiteReportItems(true).size(), 1);
    EXPECT_EQ(main_->SiteReportItems(false)[0]->text(), "Downtown (S1p2r00)");
    EXPECT_EQ(menu("mnuViewOpenS1p2")->menu()->actions().size(), 1);

    siteReports_.clear();
    main_->Form_Activate();
    EXPECT_EQ(main_->SiteReportItems(true).size(), 1); // element 0 stays
    EXPECT_FALSE(menu("mnuEditOpenS1p2")->isEnabled());
    EXPECT_FALSE(menu("mnuViewOpenS1p2")->isEnabled());
}

// A DbError thrown by the source must not escape the activation: it becomes one message box, and
// the items that do not depend on the site reports still get their states. The error stays set for
// the second call, so a repeated box would be an unexpected one.
TEST_F(MainWindowTest, AFailedSiteReportReadIsReportedOnceAndLeavesTheEntriesOff) {
    ASSERT_TRUE(main_->Form_Load());
    OpenReport();
    siteReportError_ = "no such table: Worksheets";
    boxes_.expect("no such table: Worksheets");
    main_->Form_Activate();
    main_->Form_Activate(); // the reactivation after the box: no second box
    EXPECT_FALSE(menu("mnuEditOpenS1p2")->isEnabled());
    EXPECT_TRUE(menu("mnuReportClose")->isEnabled());
}

TEST_F(MainWindowTest, MenuItemsRunTheirInstalledCommands) {
    int created = 0;
    // Replaces the empty command from SetUp. The menu item and the welcome button share it, hence
    // the count of two.
    main_->SetCommand("mnuReportNew", [&] { ++created; });
    menu("mnuReportNew")->trigger();
    main_->cmdNew->click();
    EXPECT_EQ(created, 2);
    // Qt ignores trigger() on a disabled action, and this item starts out disabled.
    menu("mnuReportCalculate")->setEnabled(true);
    menu("mnuReportCalculate")->trigger(); // nothing installed: nothing happens

    for (const char* name :
         {"mnuEditOpenA21p1", "mnuViewOpenBp2", "mnuViewOpenSp3", "mnuEditOpenS2"})
        menu(name)->trigger();
    // Mode and item both come from the action's name: "mnuEditOpenA21p1" asks for "edit" and
    // "A21p1".
    EXPECT_EQ(opened_, (std::vector<OpenedWindow>{
                           {"edit", "A21p1"}, {"view", "Bp2"}, {"view", "Sp3"}, {"edit", "S2"}}));
    // Worksheets without an edit window have no Edit entry.
    EXPECT_EQ(main_->Menu("mnuEditOpenBp2"), nullptr);
    // Asked of main_ directly, because the fixture's menu() would record the expected null as a
    // failure.
    EXPECT_EQ(main_->Menu("mnuEditOpenSp3"), nullptr);
}

// The Edit and View menus offer exactly the windows the worksheet item registry lists, and
// the module of each has registered it: a listed window without one would answer its menu
// entry with "Unknown worksheet requested" (the window tests open every one of them).
TEST_F(MainWindowTest, TheMenusOfferEveryListedWindowAndEachIsRegistered) {
    InstallProgramCommands(*main_);
    // Must follow InstallProgramCommands, so that the recording opener is the one in force and
    // triggering the entries opens no real windows. Lower-casing the mode lets the site reports'
    // "View" match the "view" listed below.
    main_->SetWorksheetOpener([this](const QString& mode, const QString& item) {
        opened_.push_back({mode.toLower(), item});
    });
    ASSERT_TRUE(main_->Form_Load());
    OpenReport();
    siteReports_ = {{"S1p2r00", "Downtown"}};
    main_->Form_Activate();
    // Entries that carry a submenu are passed over here; the site reports inside them are
    // triggered separately below.
    for (const char* name : {"mnuEditOpen", "mnuViewOpen"})
        for (QAction* entry : menu(name)->menu()->actions())
            if (!entry->menu())
                entry->trigger();
    for (const bool edit : {true, false})
        main_->SiteReportItems(edit)[0]->trigger();

    std::vector<OpenedWindow> listed;
    for (const WorksheetItem& item : WorksheetItemTable()) {
        // The table holds one pattern entry for all site reports. It is replaced by the single
        // report the fixture offers, so the pattern gives "S1p2r00" once for each mode it has a
        // window for.
        const QString code = item.code == QLatin1String("S1p2r") ? "S1p2r00" : item.code;
        if (!item.editWindow.isEmpty())
            listed.push_back({"edit", code});
        if (!item.viewWindow.isEmpty())
            listed.push_back({"view", code});
    }
    // Menu order and table order may differ, so both lists are sorted. Comparing whole vectors
    // still catches a missing entry, an extra one and one offered twice.
    std::sort(listed.begin(), listed.end());
    std::sort(opened_.begin(), opened_.end());
    EXPECT_EQ(opened_, listed);
    for (const OpenedWindow& window : listed)
        EXPECT_TRUE(IsWorksheetFormRegistered(window.mode, window.item))
            << "no module registered the " << window.mode.toStdString() << " window of "
            << window.item.toStdString();
}

// Runs without Form_Load or Form_Activate, so it sees the states the constructor leaves. The names
// are compared as a sequence: moving an item within the menu fails the test.
TEST_F(MainWindowTest, ReportMenuHasItsItemsShortcutsAndDesignStates) {
    QStringList names;
    for (QAction* action : menu("mnuReport")->menu()->actions())
        names << action->objectName();
    EXPECT_EQ(names,
              QStringList({"mnuReportNew", "mnuReportOpen", "mnuReportClose", "mnuReportSaveAs",
                           "mnuReportEditCheck", "mnuReportCalculate", "mnuReportLine1",
                           "mnuReportPrinterSetup", "mnuReportPrintSelect", "mnuReportPrint",
                           "mnuReportLine2", "mnuReportSubmit", "mnuReportLine3",
                           "mnuReportUtilities", "mnuReportLine4", "mnuReportExit"}));
    struct Shortcut {
        const char* name;
        QKeySequence keys;
    };
    for (const Shortcut& s : {Shortcut{"mnuReportCalculate", QKeySequence("F4")},
                              Shortcut{"mnuReportPrint", QKeySequence("F7")},
                              Shortcut{"mnuReportUtilitiesReBuild", QKeySequence("Ctrl+F1")},
                              Shortcut{"mnuReportUtilitiesHQ", QKeySequence("Ctrl+F2")},
                              Shortcut{"mnuReportUtilitiesHeader", QKeySequence("Ctrl+F3")},
                              Shortcut{"mnuReportUtilitiesLog", QKeySequence("Ctrl+F4")}})
        EXPECT_EQ(menu(s.name)->shortcut(), s.keys) << s.name;
    EXPECT_EQ(
        notInState({"mnuReportCalculate", "mnuReportSubmit", "mnuReportUtilitiesReBuild",
                    "mnuReportUtilitiesHQ", "mnuReportUtilitiesHeader", "mnuReportUtilitiesLog"},
                   false),
        QStringList());
    EXPECT_FALSE(menu("mnuReportEditCheck")->isVisible());
    EXPECT_EQ(menu("mnu1")->text(), "&Bad Debt Log");
    EXPECT_EQ(menu("mnu1")->menu(), nullptr);
}

// The test calls the tick handler itself and never runs the event loop, so the real 100 ms timer
// adds no ticks. The first tick puts 14 line breaks before the text and each of the next 14
// removes one, which leaves the bare text after 15 ticks with the timer still running. The
// sixteenth stops the timer and clears the tag.
TEST_F(MainWindowTest, HelpTextClimbsOneLinePerTickThenStops) {
    main_->StartHelpScroller();
    EXPECT_TRUE(main_->tmrMain->isActive());
    EXPECT_EQ(main_->tmrMain->interval(), 100);
    const QString text = main_->lblHelp->text();
    main_->tmrMain_Timer();
    EXPECT_EQ(main_->HelpScrollerTag(), "Running");
    EXPECT_EQ(main_->lblHelp->text(), QString(14, '\n') + text);
    for (int tick = 1; tick <= 14; ++tick)
        main_->tmrMain_Timer();
    EXPECT_EQ(main_->lblHelp->text(), text);
    EXPECT_FALSE(main_->lblHelp->isHidden());
    EXPECT_TRUE(main_->tmrMain->isActive());
    main_->tmrMain_Timer();
    EXPECT_FALSE(main_->tmrMain->isActive());
    EXPECT_EQ(main_->HelpScrollerTag(), "");
}

TEST_F(MainWindowTest, ClosingDuringTheScrollRestoresTheHelpTextAtTheNextTick) {
    const QString text = main_->lblHelp->text();
    main_->StartHelpScroller();
    // The first tick pads with 14 line breaks and the other four remove one each, so the scroll is
    // interrupted with 10 still before the text.
    for (int tick = 0; tick < 5; ++tick)
        main_->tmrMain_Timer();
    main_->StopHelpScroller();
    EXPECT_TRUE(main_->lblHelp->isHidden());
    // Stopping hides the label at once, but the full cleanup is only expected after one more tick:
    // text restored, timer off, tag empty. The next scroll relies on that, as it starts from the
    // label's text.
    main_->tmrMain_Timer();
    EXPECT_EQ(main_->lblHelp->text(), text);
    EXPECT_FALSE(main_->tmrMain->isActive());
    EXPECT_EQ(main_->HelpScrollerTag(), "");
}

TEST_F(MainWindowTest, AboutOpensOnceAndExitEndsTheRunningLoop) {
    menu("mnuHelpAbout")->trigger();
    menu("mnuHelpAbout")->trigger();
    EXPECT_EQ(main_->findChildren<frmHelpAbout*>().size(), 1);

    // Closing the main window ends the program's event loop at once, as Exit does.
    QTimer::singleShot(0, main_.get(), [this] { main_->close(); });
    QTimer timeout;
    // If closing fails to end the loop, it ends after five seconds with code 1, so the test fails
    // instead of hanging.
    timeout.callOnTimeout([] { QCoreApplication::exit(1); });
    timeout.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(MainWindowTest, AnItemWhoseCommandIsNotBuiltStaysDisabled) {
    // Built without SetUp's empty commands. It needs a site report source of its own, because
    // activation with a report open asks for the list and gDB points to no real database.
    frmMain bare;
    bare.SetSiteReportSource([] { return QList<SiteReportEntry>(); });
    OpenReport();
    bare.Form_Activate();
    QAction* sign = bare.Menu(QStringLiteral("mnuReportManually"));
    EXPECT_FALSE(sign->isEnabled());
    bare.SetCommand(QStringLiteral("mnuReportManually"), [] {});
    // Installing the command is followed by another activation, as that is the step that works out
    // which items are enabled.
    bare.Form_Activate();
    EXPECT_TRUE(sign->isEnabled());
}
