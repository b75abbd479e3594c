// Keys typed at once after a command that runs long (opening or closing a report, Calculate),
// through the X server in one burst while busy loops load the machine: they are kept while the
// command runs and reach the window that has the focus after it: a menu key opens its menu;
// keys after Calculate go to its results window.

#include "editchecks/frm_view_error.h"
#include "platform/file_dialogs.h"
#include "platform/grid/data_grid.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "shell/loaded_windows.h"
#include "tests/app/main_window_on_display.h"
#include "tests/support/busy_loops.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>

using namespace wintest;

namespace {

// The menu popped up over the main window, by its title without its '&'; empty when none is.
QString OpenMenuTitle() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu->title().remove(u'&') : QString();
}

class TypedAheadCommands : public MainWindowOnNewReport {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowOnNewReport::SetUp());
        ASSERT_TRUE(XActivate(main_.get()));
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        MainWindowOnNewReport::TearDown();
    }

    // Waits until the command has ended and a menu is open, or the keys came out without one.
    QString MenuOpenedAfterTheCommand() {
        WaitUntil([] { return !IsCommandRunning() && !OpenMenuTitle().isEmpty(); });
        EXPECT_TRUE(WaitForXQueue());
        return OpenMenuTitle();
    }

    BusyLoops load_;
};

// Report File > Close, and Alt+R at once.
TEST_F(TypedAheadCommands, AltRTypedRightAfterCloseOpensTheReportFileMenu) {
    ASSERT_TRUE(
        SendXInput({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5"),
                    QStringLiteral("alt+r"), QStringLiteral("c"), QStringLiteral("alt+r")}));
    EXPECT_EQ(MenuOpenedAfterTheCommand(), QStringLiteral("Report File"));
    EXPECT_TRUE(gCRFPath.isEmpty()) << "the report was not closed";
}

// Report File > Open, the report chosen in the real file dialog, and its Return with Alt+R at
// once: the report opens, then the menu; the dialog never takes the `r`.
TEST_F(TypedAheadCommands, AltRTypedRightAfterOpensReturnOpensTheReportFileMenu) {
    const QString second = folder_.filePath(QStringLiteral("TWO.CRF"));
    ASSERT_TRUE(QFile::copy(original_, second));
    const FileDialogHandler previousFiles = SetFileDialogHandler([&](FileDialogRequest request) {
        request.startFolder = folder_.path();
        request.fileName = second;
        return ShowQtFileDialog(request);
    });
    // Once the dialog holds the keyboard, its Return and Alt+R in one go. A dialog that took
    // them and stayed is cancelled at the hang bound, so that the test ends.
    bool sent = false;
    QElapsedTimer sinceSent;
    QTimer answer;
    answer.callOnTimeout([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (sent && dialog && sinceSent.hasExpired(kBoxTimeoutMs))
            dialog->reject();
        if (sent || !dialog || !dialog->isActiveWindow())
            return;
        sent = true;
        sinceSent.start();
        SendXInput({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5"),
                    QStringLiteral("Return"), QStringLiteral("alt+r")});
    });
    answer.start(20);
    ASSERT_TRUE(SendXInput({QStringLiteral("key"), QStringLiteral("alt+r"), QStringLiteral("o")}));
    const QString menu = MenuOpenedAfterTheCommand();
    SetFileDialogHandler(previousFiles);
    EXPECT_TRUE(sent) << "the file dialog never held the keyboard";
    EXPECT_EQ(menu, QStringLiteral("Report File"));
    EXPECT_EQ(gCRFPath, second) << "the dialog took the keys typed after its Return";
}

// Calculate (F4), and Down at once: the results window that Calculate opens takes it. It
// needs that window active when Calculate ends.
TEST_F(TypedAheadCommands, KeysTypedDuringCalculateGoToItsResultsWindow) {
    ASSERT_TRUE(SendXInput({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5"),
                            QStringLiteral("F4"), QStringLiteral("Down")}));
    ASSERT_TRUE(WaitUntil(
        [] { return !IsCommandRunning() && FindLoadedWindow(QStringLiteral("frmViewError")); }));
    ASSERT_TRUE(WaitForXQueue());
    auto* results = qobject_cast<frmViewError*>(FindLoadedWindow(QStringLiteral("frmViewError")));
    ASSERT_TRUE(results);
    ASSERT_GE(results->grd->model()->rowCount(), 2) << "Calculate found too few to move among";
    EXPECT_EQ(QApplication::activeWindow(), results);
    EXPECT_EQ(results->grd->CurrentRow(), 1) << "Down did not reach the results";
}

} // namespace
