// The window a command opens, with real keys through the X server as a user gives them, on a
// bare server and under a window manager: when the command ends it is above the program's
// other windows and active, its first field holding the focus, however the command was
// started (a button's Alt key, a menu's keys, Return on a box), so that what the user types
// next goes there. The Alt key that clicked a button leaves its release to no menu bar, and a
// button's Alt key gives the button the focus. The program is wired as it runs
// (main_window_on_display.h).

#include "app/frm_main.h"
#include "editchecks/frm_view_error.h"
#include "filing/certification.h"
#include "filing/ecr_build.h"
#include "filing/frm_copy2floppy.h"
#include "filing/frm_es_cert.h"
#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/qt/qt_handlers.h"
#include "shell/command_runner.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_on_display.h"
#include "tests/support/busy_loops.h"
#include "tests/support/key_trail.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_responder.h"
#include "tests/support/window_on_screen.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

// Every menu that opens and every request to end the program, while it lives: neither may
// come from letters typed for a window that a command opened.
class MenuAndQuitWatch : public QObject {
public:
    MenuAndQuitWatch() { qApp->installEventFilter(this); }
    ~MenuAndQuitWatch() override { qApp->removeEventFilter(this); }
    QStringList menusOpened;
    bool quit = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched))
            menusOpened << static_cast<QMenu*>(watched)->title();
        if (event->type() == QEvent::Quit) {
            quit = true;
            return true;
        }
        return false;
    }
};

// xdotool's key names for the letters of a text (its "type" takes every argument after it).
QStringList KeysOf(QStringView text) {
    QStringList keys;
    for (const QChar letter : text)
        keys << QString(letter);
    return keys;
}

// A widget by its object name, or its class where it has none.
std::string Named(const QWidget* widget) {
    if (!widget)
        return "nothing";
    return widget->objectName().isEmpty() ? widget->metaObject()->className()
                                          : widget->objectName().toStdString();
}

class OpenedWindows : public MainWindowOnNewReport {
protected:
    void TearDown() override {
        if (main_) {
            for (const char* name : {"frmESCert", "frmCopy2Floppy", "frmViewError"})
                if (QWidget* window = FindLoadedWindow(QString::fromLatin1(name)))
                    delete window;
            SetRemovableDrivesForTest({});
        }
        MainWindowOnDisplay::TearDown();
    }

    // The window, once the window manager has done what it does with it: the active window,
    // above the main window, the focus on its first field.
    void ExpectOnTopAndActive(QWidget* window, const char* firstField) {
        ASSERT_TRUE(window);
        ASSERT_TRUE(WaitForWindowManager());
        EXPECT_EQ(QApplication::activeWindow(), window)
            << Named(window) << " is not active; the active window is "
            << Named(QApplication::activeWindow()) << "; " << XWindowState(window);
        if (main_->isVisible()) {
            EXPECT_TRUE(StacksAbove(window, main_.get()))
                << Named(window) << " is under the main window";
        }
        EXPECT_EQ(Named(QApplication::focusWidget()), std::string(firstField));
    }
    // The same once the command that opened it has ended.
    void ExpectForward(QWidget* window, const char* firstField) {
        ASSERT_TRUE(WaitUntil([&] { return !IsCommandRunning(); }));
        ExpectOnTopAndActive(window, firstField);
    }

    // The Edit Check Results window of a Calculate, active, with Build ECR on.
    frmViewError* ResultsWithBuildEcr() {
        gDB->Execute(QStringLiteral("UPDATE Sp1 SET Col_1 = 'F' WHERE LineNum = ?"),
                     {Currency::fromWhole(4)});
        if (!XActivate(main_.get()) || !SendXSteps({QStringLiteral("key"), QStringLiteral("F4")}))
            return nullptr;
        const auto shown = [] {
            return FindLoadedWindow(QStringLiteral("frmViewError")) && !IsCommandRunning();
        };
        if (!WaitUntil(shown)) {
            ADD_FAILURE() << "Calculate showed no results window";
            return nullptr;
        }
        auto* results =
            qobject_cast<frmViewError*>(FindLoadedWindow(QStringLiteral("frmViewError")));
        // The build menu, as a clean report's checks leave it.
        main_->Menu(QStringLiteral("mnuReportSubmit"))->setEnabled(true);
        if (!XActivate(main_.get()) || !XActivate(results))
            return nullptr;
        EXPECT_TRUE(results->cmdBuildECR->isEnabled());
        return results;
    }

    void TypeTheSignersNamesAfterAltB(XInputPace pace);

    const QString ecr_ = folder_.filePath(QStringLiteral("FQ141850.23A1"));
    const BusyLoops load_;
};

// Alt+B (Build ECR) in Edit Check Results closes it and opens the certification window; the
// signer's names typed next go into its boxes. Before, the window came up under the main
// window, whose menu bar the Alt key's release had armed: "Maria" opened Report File. And as
// the results window closed, the keyboard went for a moment to no window of the program (under
// openbox, the manager's own): a letter typed then was lost ("aria").
// Typed at the pace given: queued before the program handles Alt+B, or met as they come.
void OpenedWindows::TypeTheSignersNamesAfterAltB(XInputPace pace) {
    ASSERT_TRUE(ResultsWithBuildEcr());
    const MenuAndQuitWatch watch;
    const ScriptedFileDialogs files;
    const KeyTrail trail;
    {
        BoxAnswerer none({});
        // In one go, 3 ms between keys, as a user types on: the names come while Build ECR
        // closes the results window they were typed into.
        ASSERT_TRUE(SendXInput(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                           QStringLiteral("3"), QStringLiteral("alt+b")} +
                                   KeysOf(u"Maria") + QStringList{QStringLiteral("Tab")} +
                                   KeysOf(u"Delgado"),
                               pace));
        ASSERT_TRUE(WaitUntil(
            [] { return FindLoadedWindow(QStringLiteral("frmESCert")) && !IsCommandRunning(); }));
        ASSERT_TRUE(WaitForXQueue());
        none.finish(QStringLiteral("Alt+B, then the names"));
    }
    auto* cert = qobject_cast<frmESCert*>(FindLoadedWindow(QStringLiteral("frmESCert")));
    ASSERT_TRUE(cert);
    EXPECT_EQ(cert->txtESFirst->text(), QStringLiteral("Maria")) << trail;
    EXPECT_EQ(cert->txtESLast->text(), QStringLiteral("Delgado")) << trail;
    EXPECT_TRUE(watch.menusOpened.isEmpty())
        << "menus opened: " << watch.menusOpened.join(u", ").toStdString();
    EXPECT_FALSE(watch.quit) << "the program was asked to end";
    EXPECT_TRUE(files.shown().empty());
    EXPECT_TRUE(main_->isVisible());
    EXPECT_NE(gDB, nullptr);
}

TEST_F(OpenedWindows, AltBInEditCheckResultsTakesTheSignersNamesIntoTheCertification) {
    TypeTheSignersNamesAfterAltB(XInputPace::Queued);
}

TEST_F(OpenedWindows, AltBInEditCheckResultsTakesTheSignersNamesTypedAsItActs) {
    TypeTheSignersNamesAfterAltB(XInputPace::Live);
}

// A window of Build ECR left by the user, then F4: as the window closes the keyboard goes back
// to a window of the program, with a window manager or without one, and F4 runs Calculate.
// Before, on a bare server, no window had the keyboard: F4 did nothing until a click.
enum class LeftWindow { CertificationCancelled, EcrSaveDialogEscaped };

const char* NameOf(LeftWindow left) {
    return left == LeftWindow::CertificationCancelled ? "CertificationCancelled"
                                                      : "EcrSaveDialogEscaped";
}

void PrintTo(LeftWindow left, std::ostream* out) {
    *out << NameOf(left);
}

class OpenedWindowLeftThenF4 : public OpenedWindows,
                               public ::testing::WithParamInterface<LeftWindow> {
protected:
    // Alt+B in Edit Check Results, then a click on the certification window's Cancel.
    void CancelTheCertification() {
        ASSERT_TRUE(ResultsWithBuildEcr());
        {
            BoxAnswerer none({});
            ASSERT_TRUE(SendXInput({QStringLiteral("key"), QStringLiteral("alt+b")}));
            ASSERT_TRUE(WaitUntil([] {
                return FindLoadedWindow(QStringLiteral("frmESCert")) && !IsCommandRunning();
            }));
        }
        const QPointer<frmESCert> cert =
            qobject_cast<frmESCert*>(FindLoadedWindow(QStringLiteral("frmESCert")));
        ASSERT_TRUE(cert);
        ASSERT_TRUE(XClick(cert->cmdCancel));
        ASSERT_TRUE(
            WaitUntil([&] { return (!cert || !cert->isVisible()) && !IsCommandRunning(); }));
    }
    // Sign Manually chosen with the menu's keys, and Escape in the real file dialog that asks
    // where to save the ECR file, once it holds the keyboard.
    void EscapeTheEcrSaveDialog() {
        main_->Menu(QStringLiteral("mnuReportSubmit"))->setEnabled(true);
        const FileDialogHandler previousFiles = SetFileDialogHandler(ShowQtFileDialog);
        const auto restoreFiles = qScopeGuard([&] { SetFileDialogHandler(previousFiles); });
        bool escaped = false;
        QTimer answer;
        answer.callOnTimeout([&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (escaped || !dialog || !dialog->isActiveWindow())
                return;
            escaped = SendXInput({QStringLiteral("key"), QStringLiteral("Escape")});
        });
        answer.start(20);
        ASSERT_TRUE(XActivate(main_.get()));
        ASSERT_TRUE(ChooseMenuPathWithKeys(
            main_->menuBar(), {"Report File", "Build an ECR file ...", "Sign Manually"}));
        ASSERT_TRUE(WaitUntil([&] { return escaped && !IsCommandRunning(); }))
            << "the ECR file dialog never held the keyboard";
        EXPECT_FALSE(QFileInfo::exists(ecr_));
    }
};

TEST_P(OpenedWindowLeftThenF4, RunsCalculate) {
    if (GetParam() == LeftWindow::CertificationCancelled)
        ASSERT_NO_FATAL_FAILURE(CancelTheCertification());
    else
        ASSERT_NO_FATAL_FAILURE(EscapeTheEcrSaveDialog());
    ASSERT_TRUE(WaitForXQueue());
    ASSERT_TRUE(SendXInput({QStringLiteral("key"), QStringLiteral("F4")}));
    EXPECT_TRUE(WaitUntil([] {
        const QWidget* results = FindLoadedWindow(QStringLiteral("frmViewError"));
        return results && results->isVisible() && !IsCommandRunning();
    })) << "F4 ran no Calculate; the active window is "
        << Named(QApplication::activeWindow());
}

INSTANTIATE_TEST_SUITE_P(Windows, OpenedWindowLeftThenF4,
                         ::testing::Values(LeftWindow::CertificationCancelled,
                                           LeftWindow::EcrSaveDialogEscaped),
                         [](const auto& row) { return std::string(NameOf(row.param)); });

// A stored signer's names come up selected, the first one with the focus: the names typed over
// them replace them. Before, the caret stood at the end of the stored first name, nothing
// selected, and "Ana" signed as "MarisolAna".
TEST_F(OpenedWindows, NamesTypedOverTheStoredSignersReplaceThem) {
    StoreElectronicSignature(
        {QStringLiteral("Marisol"), QStringLiteral("Ortega"), QStringLiteral("Controller")});
    main_->Menu(QStringLiteral("mnuReportSubmit"))->setEnabled(true);
    ASSERT_TRUE(XActivate(main_.get()));
    ASSERT_TRUE(ChooseMenuPathWithKeys(
        main_->menuBar(), {"Report File", "Build an ECR file ...", "Sign Electronically"}));
    ASSERT_TRUE(WaitUntil(
        [] { return FindLoadedWindow(QStringLiteral("frmESCert")) && !IsCommandRunning(); }));
    auto* cert = qobject_cast<frmESCert*>(FindLoadedWindow(QStringLiteral("frmESCert")));
    ASSERT_NO_FATAL_FAILURE(ExpectForward(cert, "txtESFirst"));
    ASSERT_TRUE(SendXInput(QStringList{QStringLiteral("key")} + KeysOf(u"Ana") +
                           QStringList{QStringLiteral("Tab")} + KeysOf(u"Delgado")));
    ASSERT_TRUE(WaitForXQueue());
    EXPECT_EQ(cert->txtESFirst->text(), QStringLiteral("Ana"));
    EXPECT_EQ(cert->txtESLast->text(), QStringLiteral("Delgado"));
    EXPECT_EQ(cert->txtESTitle->text(), QStringLiteral("Controller"));
}

// Sign Manually with no removable medium: the build's copy window first says so in the "CMS
// Delivery Problem" box. Return answers the box, and the copy window that then shows takes
// Alt+C (its Cancel). Before, it came up behind the main window, which took the keys.
TEST_F(OpenedWindows, ReturnOnTheDeliveryBoxThenAltCClosesTheCopyWindow) {
    SetRemovableDrivesForTest([] { return QStringList(); });
    ScriptedFileDialogs files;
    files.expect(QStringLiteral("ECR"), ecr_);
    bool answered = false;
    QTimer boxPoll;
    boxPoll.callOnTimeout([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (answered || !box || box->windowTitle() != u"CMS Delivery Problem" ||
            !box->isActiveWindow())
            return;
        answered = true;
        // In one go: Alt+C comes while the build goes on to show the copy window.
        SendXInput({QStringLiteral("key"), QStringLiteral("Return"), QStringLiteral("alt+c")});
    });
    boxPoll.start(20);
    QTimer::singleShot(0, [this] { main_->RunCommand(QStringLiteral("mnuReportManually")); });
    const auto copyOpen = [] {
        const QWidget* copy = FindLoadedWindow(QStringLiteral("frmCopy2Floppy"));
        return copy && copy->isVisible();
    };
    ASSERT_TRUE(WaitUntil([&] { return answered && !IsCommandRunning(); }));
    ASSERT_TRUE(WaitForXQueue());
    EXPECT_TRUE(WaitUntil([&] { return !IsCommandRunning() && !copyOpen(); }))
        << "the copy window is still open; the active window is "
        << Named(QApplication::activeWindow());
    boxPoll.stop();
    EXPECT_TRUE(QFileInfo::exists(ecr_)) << "the build did not reach the copy window";
    EXPECT_EQ(files.shown().size(), 1u);
}

// A medium's option button is chosen by its Alt key and takes the focus, as a click on it.
TEST_F(OpenedWindows, ADrivesAltKeyChoosesItAndGivesItTheFocus) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("A")));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("B")));
    SetRemovableDrivesForTest([this] {
        return QStringList{folder_.filePath("A"), folder_.filePath("B")};
    });
    ShowCopyWindow(folder_.filePath(QStringLiteral("FQ141850.23A1")),
                   folder_.filePath(QStringLiteral("PI141850.23A1")));
    auto* copy = qobject_cast<frmCopy2Floppy*>(FindLoadedWindow(QStringLiteral("frmCopy2Floppy")));
    ASSERT_TRUE(copy);
    ASSERT_TRUE(XActivate(copy));
    copy->OptDrive[0]->setFocus();
    ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("alt+b")}));
    ASSERT_TRUE(WaitForXQueue());
    EXPECT_TRUE(copy->OptDrive[1]->isChecked());
    EXPECT_EQ(Named(QApplication::focusWidget()), "OptDrive2");
}

// A route to a window, started with real keys in the main window or a worksheet window.
struct Route {
    const char* name;
    const char* from;       // a worksheet window opened first ("edit A"); null: the main window
    QStringList menu;       // a menu path chosen with the keys, or
    QStringList keys;       // these keys pressed in the window
    const char* window;     // the object name (or, when it has none, the class) of what opens
    const char* firstField; // the object name of the widget that then has the focus
    bool modal;             // a dialog the command waits in: judged while it is up, then closed
};

void PrintTo(const Route& route, std::ostream* out) {
    *out << route.name;
}

QWidget* ShownWindowNamed(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && (window->objectName() == QLatin1String(name) ||
                                    window->metaObject()->className() == QByteArray(name)))
            return window;
    return nullptr;
}

class OpenedWindowRoutes : public OpenedWindows, public ::testing::WithParamInterface<Route> {};

TEST_P(OpenedWindowRoutes, TheWindowIsOnTopAndActiveWithItsFirstFieldFocused) {
    const Route& route = GetParam();
    main_->Menu(QStringLiteral("mnuReportSubmit"))->setEnabled(true);
    QWidget* from = main_.get();
    if (route.from) {
        const QStringList parts = QString::fromLatin1(route.from).split(u' ');
        from = OpenActiveWorksheetWindow(qPrintable(parts[0]), qPrintable(parts[1]));
        ASSERT_TRUE(from);
    }
    ASSERT_TRUE(XActivate(from));
    // Save As asks with the toolkit's own dialog.
    const FileDialogHandler previousFiles = SetFileDialogHandler(ShowQtFileDialog);
    const auto restoreFiles = qScopeGuard([&] { SetFileDialogHandler(previousFiles); });
    // A modal window is judged from inside the command, which waits in it.
    bool judged = false;
    QTimer modalPoll;
    modalPoll.callOnTimeout([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (judged || !modal || modal != ShownWindowNamed(route.window))
            return;
        judged = true;
        ExpectOnTopAndActive(modal, route.firstField);
        qobject_cast<QDialog*>(modal)->reject();
    });
    modalPoll.start(20);
    if (!route.menu.isEmpty())
        ASSERT_TRUE(ChooseMenuPathWithKeys(main_->menuBar(), route.menu));
    else
        ASSERT_TRUE(SendXInput(QStringList{QStringLiteral("key")} + route.keys));
    if (route.modal) {
        ASSERT_TRUE(WaitUntil([&] { return judged && !IsCommandRunning(); }));
        return;
    }
    ASSERT_TRUE(WaitUntil([&] { return ShownWindowNamed(route.window) && !IsCommandRunning(); }))
        << route.window << " did not open";
    ExpectForward(ShownWindowNamed(route.window), route.firstField);
}

const Route kRoutes[] = {
    {"EditOpen", nullptr, {"Edit", "Open ...", "A"}, {}, "frmEditA", "grd", false},
    {"NextButton", "edit A", {}, {"ctrl+Next"}, "frmEditA1", "grd", false},
    {"PreviousButton", "view A1", {}, {"ctrl+Prior"}, "frmViewA", "grd", false},
    {"CertificationFromTheMenu",
     nullptr,
     {"Report File", "Build an ECR file ...", "Sign Electronically"},
     {},
     "frmESCert",
     "txtESFirst",
     false},
    {"PrintSelection",
     nullptr,
     {"Report File", "Print Select Worksheets"},
     {},
     "frmSelectivePrints",
     "QListWidget",
     false},
    {"SaveAsDialog",
     nullptr,
     {"Report File", "Save As ..."},
     {},
     "QFileDialog",
     "fileNameEdit",
     true},
    {"NewDialog",
     nullptr,
     {"Report File", "New ..."},
     {},
     "frmCreateNewCRF",
     "txtProviderNum",
     true},
};
INSTANTIATE_TEST_SUITE_P(Routes, OpenedWindowRoutes, ::testing::ValuesIn(kRoutes),
                         [](const auto& row) { return std::string(row.param.name); });

// A worksheet window opened from the main window's menu, the other window of its worksheet
// opened from it with its Alt key (Open View, Open Edit), then closed with its own (Alt+C): the
// keyboard goes back to the window it was opened from, above the main window, and the next Alt
// key acts there: Alt+R recalculates, and opens no menu of the main window.
struct ClosedRoute {
    const char* name;
    QStringList menu;   // the path to the first window
    const char* first;  // its object name
    const char* second; // the window its Alt+O opens
};

void PrintTo(const ClosedRoute& route, std::ostream* out) {
    *out << route.name;
}

class ClosedWindowRoutes : public OpenedWindows,
                           public ::testing::WithParamInterface<ClosedRoute> {};

TEST_P(ClosedWindowRoutes, TheKeyboardGoesBackToTheWindowItWasOpenedFrom) {
    const ClosedRoute& route = GetParam();
    ASSERT_TRUE(XActivate(main_.get()));
    ASSERT_TRUE(ChooseMenuPathWithKeys(main_->menuBar(), route.menu));
    ASSERT_TRUE(WaitUntil([&] { return ShownWindowNamed(route.first) && !IsCommandRunning(); }))
        << route.first << " did not open";
    auto* first = qobject_cast<WorksheetWindow*>(ShownWindowNamed(route.first));
    ASSERT_NO_FATAL_FAILURE(ExpectForward(first, "grd"));
    ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("alt+o")}));
    ASSERT_TRUE(WaitUntil([&] { return ShownWindowNamed(route.second) && !IsCommandRunning(); }))
        << route.second << " did not open";
    const QPointer<QWidget> second = ShownWindowNamed(route.second);
    ASSERT_NO_FATAL_FAILURE(ExpectForward(second, "grd"));

    ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("alt+c")}));
    ASSERT_TRUE(WaitUntil([&] { return (!second || !second->isVisible()) && !IsCommandRunning(); }))
        << route.second << " did not close";
    ASSERT_NO_FATAL_FAILURE(ExpectForward(first, "grd"));

    const MenuAndQuitWatch watch;
    bool recalculated = false;
    QObject::connect(first->cmdRecalculate, &QPushButton::clicked, first,
                     [&] { recalculated = true; });
    {
        BoxAnswerer none({});
        ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("alt+r")}));
        EXPECT_TRUE(WaitUntil([&] { return recalculated && !IsCommandRunning(); }))
            << "Alt+R did not recalculate in " << route.first << "; the active window is "
            << Named(QApplication::activeWindow());
        ASSERT_TRUE(WaitForXQueue());
        none.finish(QStringLiteral("Alt+R"));
    }
    EXPECT_TRUE(watch.menusOpened.isEmpty())
        << "menus opened: " << watch.menusOpened.join(u", ").toStdString();
}

const ClosedRoute kClosedRoutes[] = {
    {"ViewAToEditA", {"Edit", "Open ...", "A"}, "frmEditA", "frmViewA"},
    {"EditAToViewA", {"View", "Open ...", "A"}, "frmViewA", "frmEditA"},
    {"ViewS2ToEditS2", {"Edit", "Open ...", "S-2"}, "frmEditS2", "frmViewS2"},
};
INSTANTIATE_TEST_SUITE_P(Routes, ClosedWindowRoutes, ::testing::ValuesIn(kClosedRoutes),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
