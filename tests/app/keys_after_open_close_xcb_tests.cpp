// The keyboard after Open and Close, given through the X server as a user gives them: with
// worksheet windows open (their box answered OK), or pressed right behind Calculate.
// Once the command has run, the main window takes Alt and a menu's letter with no click on it:
// the program holds it as its active window, where the X server holds the focus. Its menus
// follow the report: after Close nothing that needs one is on, after Open its commands are.

#include "app/frm_main.h"
#include "app/main_window_keyboard.h"
#include "platform/file_dialogs.h"
#include "shell/command_runner.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_window.h"
#include "store/new_report.h"
#include "tests/app/main_window_on_display.h"
#include "tests/app/report_menu_states.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/modal_poll.h"
#include "tests/support/skip_group.h"
#include "tests/support/test_responder.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

// Answers each box with a click on its OK through the X server, once the box holds the
// keyboard, as a user answers it.
class OkOnBoxes {
public:
    OkOnBoxes() {
        poll_.callOnTimeout([this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == answered_ || !box->isActiveWindow())
                return;
            answered_ = box;
            texts << box->text();
            SendXInput(XClickAt(ButtonNamed(box, QStringLiteral("OK"))));
        });
        poll_.start(20);
    }
    QStringList texts;

private:
    QTimer poll_;
    QPointer<QMessageBox> answered_;
};

// Alt+R, pressed where the X server holds the focus, opens the Report File menu (closed again).
void ExpectAltROpensReportFileMenu(frmMain& main) {
    ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("alt+r")}));
    ASSERT_TRUE(WaitForXQueue());
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_TRUE(popup && popup == main.Menu(QStringLiteral("mnuReport"))->menu())
        << "Alt+R did not open the Report File menu";
    if (popup)
        popup->close();
}

struct Route {
    const char* name;
    const char* windows; // opened first, the last one active: "edit A", "view S2", ...
    QStringList burst;   // pressed on the main window first, in one go (Print behind
                         // Calculate is dropped or runs after it)
    bool opens;          // then Open (the file dialog answered), else Close
    // The program never hears that the Open dialog ended: it holds no active window while
    // the server keeps the focus on the main window, where the dialog's end left it.
    bool endUnheard = false;
};

void PrintTo(const Route& route, std::ostream* out) {
    *out << route.name;
}

class KeysAfterOpenAndClose : public MainWindowOnNewReport,
                              public ::testing::WithParamInterface<Route> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowOnNewReport::SetUp());
        ASSERT_TRUE(QFile::copy(original_, second_));
    }

    const QString second_ = folder_.filePath(QStringLiteral("TWO.CRF"));
};

TEST_P(KeysAfterOpenAndClose, TheMenusFollowTheReportAndTakeKeysWithNoClick) {
    const Route& route = GetParam();
    for (const QString& window :
         QString::fromLatin1(route.windows).split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = window.trimmed().split(u' ');
        ASSERT_TRUE(OpenActiveWorksheetWindow(qPrintable(parts[0]), qPrintable(parts[1])))
            << window.toStdString();
    }
    if (!route.burst.isEmpty()) {
        ASSERT_TRUE(XActivate(main_.get()));
        ASSERT_TRUE(SendXSteps(QStringList{QStringLiteral("key")} + route.burst));
        ASSERT_TRUE(WaitUntil([] { return !IsCommandRunning(); }));
        ASSERT_TRUE(WaitForXQueue());
    }
    ScriptedFileDialogs files;
    if (route.opens)
        files.expect(QStringLiteral("Open An Existing CRF"), second_);
    const FileDialogHandler scripted = SetFileDialogHandler({});
    SetFileDialogHandler([&](const FileDialogRequest& request) {
        const QString answer = scripted(request);
        if (route.endUnheard)
            QApplication::setActiveWindow(nullptr);
        return answer;
    });
    {
        const OkOnBoxes boxes;
        ASSERT_TRUE(XActivate(main_.get()));
        ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("alt+r"),
                                route.opens ? QStringLiteral("o") : QStringLiteral("c")}));
        ASSERT_TRUE(WaitUntil([&] {
            return gCRFPath == (route.opens ? second_ : QString()) &&
                   !QApplication::activeModalWidget();
        })) << "the report open is "
            << gCRFPath.toStdString();
        ASSERT_TRUE(WaitForXQueue());
    }
    SetFileDialogHandler(scripted);
    EXPECT_TRUE(files.shown().size() == (route.opens ? 1u : 0u));
    EXPECT_TRUE(LoadedWindows() == QList<QWidget*>{main_.get()}) << "a window stayed open";
    if (route.opens)
        EXPECT_EQ(ItemsNotInState(*main_, kReportItems, true), QStringList());
    else
        EXPECT_EQ(ItemsNotInState(*main_, kItemsNeedingAReport, false), QStringList());

    // No click, no focus given: the keys go where the X server holds the focus.
    EXPECT_EQ(QApplication::activeWindow(), main_.get()) << "the program holds no active window";
    ExpectAltROpensReportFileMenu(*main_);
}

const Route kRoutes[] = {
    {"OpenWithNoWindow", "", {}, true},
    {"OpenOverAnEditWindow", "edit A", {}, true},
    {"CloseWithNoWindow", "", {}, false},
    {"CloseOverViewAndEditWindows", "view S2, edit A", {}, false},
    {"CloseAfterCalculateAndPrint", "edit A", {"F4", "F7"}, false},
    {"OpenAfterCalculate", "view S2", {"F4"}, true},
    {"OpenWhoseDialogsEndWentUnheard", "", {}, true, true},
};
INSTANTIATE_TEST_SUITE_P(Routes, KeysAfterOpenAndClose, ::testing::ValuesIn(kRoutes),
                         [](const auto& row) { return std::string(row.param.name); });

// The program left with no active window while the X server holds the focus on one of its
// windows (the focus event went to a box since gone, and the server sends none for the window
// that held the focus all along): that window is active again, and takes menu keys.
using ActivationLost = MainWindowOnNewReport;

TEST_F(ActivationLost, TheWindowHoldingTheXFocusIsActiveAgain) {
    QWidget* edit = OpenActiveWorksheetWindow("edit", "A");
    ASSERT_TRUE(edit);
    for (QWidget* window : {edit, static_cast<QWidget*>(main_.get())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(XActivate(window));
        QApplication::setActiveWindow(nullptr);
        ASSERT_TRUE(WaitForXQueue());
        EXPECT_EQ(QApplication::activeWindow(), window) << "the program holds no active window";
    }
    ExpectAltROpensReportFileMenu(*main_);
}

// As the program starts, the main window takes menu keys with no click on it, with a window
// manager or without: none gives a window the keyboard as it maps.
class ProgramStart : public MainWindowOnDisplay {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowOnDisplay::SetUp());
        if (!XInputAvailable())
            SKIP_GROUP("xdotool", "xdotool is not installed");
    }
};

TEST_F(ProgramStart, TheMainWindowTakesMenuKeysWithNoClick) {
    main_ = std::make_unique<frmMain>();
    InstallProgramCommands(*main_);
    previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
    ShowMainWindowWithTheKeyboard(*main_);
    ASSERT_TRUE(WaitUntil([&] { return main_->isActiveWindow(); }))
        << "the main window never took the keyboard";
    ExpectAltROpensReportFileMenu(*main_);
}

// With a report open the welcome's buttons are put away, and no key typed into the main window
// reaches one: Space on New would run New over the open report. Qt leaves the window's focus
// on a hidden button when no other widget takes it.
using KeysWithAReportOpen = MainWindowOnNewReport;

TEST_F(KeysWithAReportOpen, NoPutAwayWelcomeButtonTakesThem) {
    ASSERT_TRUE(XActivate(main_.get()));
    {
        BoxAnswerer none({});
        ASSERT_TRUE(SendXInput({QStringLiteral("key"), QStringLiteral("space")}));
        ASSERT_TRUE(WaitForXQueue());
        none.finish(QStringLiteral("Space"));
    }
    EXPECT_TRUE(IsReportOpen());
    EXPECT_EQ(gCRFPath, original_);
}

} // namespace
