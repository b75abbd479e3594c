// Two commands pressed within a few milliseconds, with real keys through the X server
// (xdotool), as a hurried user presses them: the second never runs inside the first (the
// nesting count stays at one), the program lives, the report stays open, and what was typed
// before is in the file. The routes: Calculate (F4) then ReBuild (Ctrl+F1), Print Entire CRF
// (F7), Close or Save As; View S-1 Part I's Print then Close; the identity change's Save, then
// at once a worksheet window and ReBuild, whose box is held past the splash window's end; New
// onto a report another copy holds open, whose refusal must not end the program; and in the
// certification window Alt+C (Cancel) with Space on Accept right behind it; in the copy
// window Cancel's Alt key, the title bar's close or the main window's New while its copy
// waits on a box, and Ok's Alt key while the main window's Printer Setup runs. The program is wired
// as it runs (main_window_on_display.h).

#include "app/frm_main.h"
#include "editchecks/frm_view_error.h"
#include "filing/build_windows.h"
#include "filing/ecr_build.h"
#include "filing/frm_copy2floppy.h"
#include "filing/frm_es_cert.h"
#include "platform/db/database.h"
#include "platform/db/file_lock.h"
#include "platform/file_dialogs.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_window.h"
#include "store/frm_create_new_crf.h"
#include "store/frm_crf_edit_key.h"
#include "store/new_report.h"
#include "tests/app/main_window_on_display.h"
#include "tests/filing/copy_test_files.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/skip_group.h"
#include "tests/support/test_responder.h"
#include "tests/support/window_on_screen.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

constexpr int kSalaries = 2;

// A cell of table A in the report file at path, read on a connection of its own.
QString StoredIn(const QString& path, const char* line, const char* column) {
    return Database::Open(path, true)
        ->QueryValue(QStringLiteral("SELECT %1 FROM A WHERE LineNum = ?")
                         .arg(Database::QuoteIdentifier(QLatin1String(column))),
                     {*Currency::parse(QString::fromLatin1(line))})
        .toText();
}

// S-1 Part I line 13's answer in the report file at path, read on a connection of its own.
QString StoredS1Line13(const QString& path) {
    return Database::Open(path, true)
        ->QueryValue(QStringLiteral("SELECT Col_1 FROM S1p1 WHERE LineNum = ?"),
                     {Currency::fromWhole(13)})
        .toText();
}

// The grid row of a line of the window's table; -1 when it has none.
int RowOfLine(const WorksheetWindow* window, int line) {
    const int field = window->dat->FieldIndex(QStringLiteral("LineNum"));
    for (int row = 0; row < window->dat->RecordCount(); ++row)
        if (window->dat->StoredValue(row, field).toCurrency() == Currency::fromWhole(line))
            return row;
    return -1;
}

// Presses the keys (xdotool's names) through the X server into the window that has the
// keyboard, and returns once the server has them: none has reached a window yet.
void PressXKeys(const QStringList& keys) {
    ASSERT_TRUE(SendXInput(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5")} + keys));
}

// Ends the program's own event loop with 1 when what the test waits for never comes: only a
// hang runs it out. It stops with the test.
class HangExit {
public:
    HangExit() {
        timer_.setSingleShot(true);
        timer_.callOnTimeout([] { QCoreApplication::exit(1); });
        timer_.start(kBoxTimeoutMs);
    }

private:
    QTimer timer_;
};

class CommandBursts : public MainWindowOnNewReport {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowOnNewReport::SetUp());
        ResetCommandNestingHighWater();
    }
    void TearDown() override {
        if (main_) {
            for (const char* name : {"frmESCert", "frmCopy2Floppy"})
                if (QWidget* window = FindLoadedWindow(QString::fromLatin1(name)))
                    delete window;
            SetRemovableDrivesForTest({});
            SetEcrBuildWindowsHandler({});
        }
        MainWindowOnDisplay::TearDown();
    }

    // Types an amount into worksheet A's edit window and leaves it in the editor: the
    // commands that follow must save it.
    void TypeIntoA(const QString& amount) {
        WorksheetWindow* edit = OpenActiveWorksheetWindow("edit", "A");
        ASSERT_TRUE(edit);
        ASSERT_TRUE(ClickCell(edit->grd, RowOfLine(edit, 23), kSalaries));
        TypeText(amount);
        ASSERT_TRUE(edit->grd->IsEditing());
    }

    // The program is as one command at a time leaves it: nothing nested, the report open
    // unless the second command closed it.
    void ExpectOneAtATime(const QString& typed, bool closed = false) {
        EXPECT_EQ(CommandNestingHighWater(), 1) << "a command ran inside another";
        EXPECT_FALSE(IsCommandRunning());
        EXPECT_EQ(gDB == nullptr, closed);
        EXPECT_EQ(gCRFPath, closed ? QString() : original_);
        EXPECT_TRUE(main_->isVisible());
        EXPECT_EQ(StoredIn(original_, "23", "Col_1"), typed) << "what was typed was lost";
    }
};

// One row per route: the window whose command starts first, and the keys pressed on the main
// window right behind it. They are kept while the first command runs and go, once it has
// ended, to the window it leaves active: Calculate's results window, which it opened and
// where they start nothing; after the print, the main window, where the second command runs.
struct Burst {
    const char* name;
    bool printFromViewS1p1; // the first command: View S-1 Part I's Print; else the keys' first
    QStringList keys;
};

void PrintTo(const Burst& burst, std::ostream* out) {
    *out << burst.name;
}

class CommandBurstRoutes : public CommandBursts, public ::testing::WithParamInterface<Burst> {};

const QList<Box> kCloseForms{{QStringLiteral("requires all forms"), QStringLiteral("OK")}};

TEST_P(CommandBurstRoutes, TheSecondCommandNeverRunsInsideTheFirst) {
    const Burst& burst = GetParam();
    TypeIntoA(QStringLiteral("4321"));
    WorksheetWindow* view =
        burst.printFromViewS1p1 ? OpenActiveWorksheetWindow("view", "S1p1") : nullptr;
    ASSERT_TRUE(view || !burst.printFromViewS1p1);
    ASSERT_TRUE(ShowAndActivate(main_.get()));
    const ScriptedFileDialogs files; // Save As must not open its dialog
    const KeyPressWindows keysWentTo;
    {
        // After the print, Report File > Close runs and asks to close the windows.
        BoxAnswerer boxes(view ? kCloseForms : QList<Box>{});
        PressXKeys(burst.keys);
        if (view)
            view->cmdPrint->click();
        ASSERT_TRUE(WaitUntil([] { return CommandNestingHighWater() > 0 && !IsCommandRunning(); }));
        // Every key held back has come out, and what it started has ended.
        ASSERT_TRUE(WaitForXInputHandled(main_.get()));
        ASSERT_TRUE(WaitUntil([] { return !IsCommandRunning(); }));
        boxes.finish(QString::fromLatin1(burst.name));
    }
    EXPECT_TRUE(files.shown().empty());
    if (view) {
        ExpectOneAtATime(QStringLiteral("4321"), true);
        // Alt+R went there, the letter after it to the menu it opened.
        EXPECT_EQ(keysWentTo.windows().value(0), main_.get());
        return;
    }
    ExpectOneAtATime(QStringLiteral("4321"));
    QWidget* results = FindLoadedWindow(QStringLiteral("frmViewError"));
    ASSERT_TRUE(results) << "Calculate's results window was closed under it";
    ASSERT_TRUE(WaitForWindowManager());
    EXPECT_EQ(QApplication::activeWindow(), results);
    EXPECT_TRUE(StacksAbove(results, main_.get())) << "the results window is under the main one";
    EXPECT_EQ(keysWentTo.windows(), QList<QWidget*>{results});
}

const Burst kBursts[] = {
    {"CalculateThenReBuild", false, {"F4", "ctrl+F1"}},
    {"CalculateThenPrintEntireCrf", false, {"F4", "F7"}},
    {"CalculateThenClose", false, {"F4", "alt+r", "c"}},
    {"CalculateThenSaveAs", false, {"F4", "alt+r", "a"}},
    {"ViewS1p1PrintThenClose", true, {"alt+r", "c"}},
};
INSTANTIATE_TEST_SUITE_P(Routes, CommandBurstRoutes, ::testing::ValuesIn(kBursts),
                         [](const auto& row) { return std::string(row.param.name); });

// Answers the modal windows from the event loop (they run their own, inside the command that
// opened them): every few milliseconds the window on top is handed to `answer`, which acts
// on it or lets it wait. Each look is a timer of its own, the next one set before the answer
// runs, so that the looks go on inside a box the answer opens.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget* modal)> answer)
        : state_(std::make_shared<State>(State{std::move(answer)})) {
        Schedule(state_);
    }
    ~ModalScript() { state_->stopped = true; }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

private:
    struct State {
        std::function<void(QWidget* modal)> answer;
        bool stopped = false;
    };
    static void Schedule(const std::shared_ptr<State>& state) {
        QTimer::singleShot(20, [state] {
            if (state->stopped)
                return;
            Schedule(state);
            if (QWidget* modal = QApplication::activeModalWidget())
                state->answer(modal);
        });
    }
    std::shared_ptr<State> state_;
};

// S-1 Part I line 13 from Yes to No asks "Proceed?" inside the entry's commit; Return answers
// it while the window's Close is clicked, both queued at the X server together. The click is
// no start inside the entry: it is dropped with a beep, or closes the window after the entry.
TEST_F(CommandBursts, AnEntrysBoxAnsweredWhileCloseIsClickedRunsNothingInsideTheEntry) {
    constexpr int kAnswer = 2; // S-1 Part I's first answer column
    QPointer<WorksheetWindow> edit = OpenActiveWorksheetWindow("edit", "S1p1");
    ASSERT_TRUE(edit);
    // Yes first: a consolidated report with its first site.
    ASSERT_TRUE(ClickCell(edit->grd, RowOfLine(edit, 13), kAnswer));
    TypeText(QStringLiteral("Yes"));
    PressKey(Qt::Key_Tab);
    ASSERT_TRUE(WaitUntil([&] { return !edit->grd->IsCommitting(); }));
    ASSERT_TRUE(ShowAndActivate(edit));
    ASSERT_TRUE(ClickCell(edit->grd, RowOfLine(edit, 13), kAnswer));
    TypeText(QStringLiteral("No"));
    struct CloseWatch : QObject {
        QPointer<WorksheetWindow> window;
        bool insideEntry = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Close && window && window->grd->IsCommitting())
                insideEntry = true;
            return false;
        }
    } closeWatch;
    closeWatch.window = edit;
    edit->installEventFilter(&closeWatch);
    bool answered = false;
    const ModalScript answers([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (answered || !box || !box->text().contains(u"Proceed?") ||
            QApplication::activeWindow() != box)
            return;
        answered = true;
        SendXInput(QStringList{QStringLiteral("key"), QStringLiteral("Return")} +
                   XClickAt(edit->cmdClose));
    });
    ResetCommandNestingHighWater();
    const BeepCounter beeps;
    ASSERT_TRUE(SendXInput({QStringLiteral("key"), QStringLiteral("Tab")}));
    ASSERT_TRUE(WaitUntil(
        [&] { return answered && !IsCommandRunning() && (!edit || !edit->grd->IsCommitting()); }));
    ASSERT_TRUE(WaitForXInputHandled(main_.get()));
    if (edit)
        edit->removeEventFilter(&closeWatch);
    EXPECT_FALSE(closeWatch.insideEntry) << "the Close ran inside the entry's commit";
    EXPECT_EQ(CommandNestingHighWater(), 1);
    EXPECT_EQ(StoredS1Line13(original_), QStringLiteral("No"));
    if (edit) {
        EXPECT_GE(beeps.count(), 1) << "the click dropped beeps";
    }
}

// The identity change's Save shows the splash window, which closes itself a few seconds
// later; a worksheet window and ReBuild follow at once, and ReBuild's box is answered only
// after the splash has gone: ReBuild closes the windows loaded then, the splash not among
// them.
TEST_F(CommandBursts, TheIdentityChangesSplashIsNoWindowToCloseForACommandThatFollows) {
    WorksheetWindow* edit = OpenActiveWorksheetWindow("edit", "S1p1");
    ASSERT_TRUE(edit);
    QPointer<QWidget> splash;
    bool saved = false, heldPastSplash = false, rebuildShown = false;
    const ModalScript answers([&](QWidget* modal) {
        if (auto* identity = qobject_cast<frmCRFEditKey*>(modal); identity && !saved) {
            saved = true;
            QTest::mouseClick(identity->cmdSave, Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal);
                   box && box->text().contains(u"requires all forms") && splash.isNull()) {
            heldPastSplash = true;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        } else if (modal->objectName() == u"frmReBuild_A_Worksheet") {
            rebuildShown = true;
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    // Column 2 of line 1, the provider number, belongs to the identity.
    ASSERT_TRUE(ClickCell(edit->grd, RowOfLine(edit, 1), 2));
    TypeText(QStringLiteral("x"));
    ASSERT_TRUE(WaitUntil([] { return IsFormLoaded(QStringLiteral("frmSplash")); }));
    ASSERT_TRUE(saved);
    ASSERT_TRUE(WaitUntil([] { return !IsCommandRunning(); }));
    splash = FindLoadedWindow(QStringLiteral("frmSplash"));
    ASSERT_TRUE(splash);
    main_->Menu(QStringLiteral("mnuEditOpenA"))->trigger();
    ASSERT_TRUE(FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A")));
    ASSERT_TRUE(ShowAndActivate(main_.get()));
    PressXKeys({QStringLiteral("ctrl+F1")});
    ASSERT_TRUE(WaitUntil([&] { return rebuildShown && !IsCommandRunning(); }));
    EXPECT_TRUE(heldPastSplash);
    EXPECT_EQ(CommandNestingHighWater(), 1);
    EXPECT_FALSE(FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A")));
    EXPECT_TRUE(main_->isVisible());
    EXPECT_NE(gDB, nullptr);
}

// A click the user made while a command ran, read only after it ended (the command let no
// input through), is refused with a beep as one read while it ran; the next click is taken.
TEST_F(CommandBursts, AClickMadeWhileACommandRanIsRefusedThoughReadAfterIt) {
    QDialog window(main_.get());
    auto* button = new QPushButton(QStringLiteral("Count"), &window);
    window.resize(240, 120);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    ASSERT_TRUE(ShowAndActivate(&window));
    const BeepCounter beeps;
    ASSERT_TRUE(RunAsCommand([&] {
        // Made and queued at the X server, the program reading none of it while the command
        // runs.
        EXPECT_TRUE(SendXInput(XClickAt(button)));
        DoEvents();
    }));
    ASSERT_TRUE(WaitForXInputHandled(&window));
    EXPECT_EQ(clicks, 0) << "the click made while the command ran pressed the button after it";
    EXPECT_GE(beeps.count(), 1) << "the click was dropped without a beep";
    ASSERT_TRUE(SendXInput(XClickAt(button)));
    EXPECT_TRUE(WaitUntil([&] { return clicks == 1; })) << "the click after the command was lost";
}

// In a second copy, New onto the report the first copy holds open: the refusal's box closes
// while the main window is hidden behind the New dialog, and the program goes on with the
// dialog and what was typed into it.
TEST_F(CommandBursts, NewOntoAReportOpenElsewhereLeavesTheProgramRunning) {
    const QString held = folder_.filePath(QStringLiteral("HELD.CRF"));
    ASSERT_TRUE(QFile::copy(original_, held));
    // The first copy's lock on it.
    const FileLock elsewhere(
        QDir(folder_.path()).filePath(QStringLiteral(".HELD.CRF.corvale.lock")));
    ASSERT_TRUE(elsewhere.held());
    // The quit that the last window closing would post.
    struct QuitWatch : QObject {
        bool quit = false;
        bool eventFilter(QObject*, QEvent* event) override {
            quit = quit || event->type() == QEvent::Quit;
            return event->type() == QEvent::Quit;
        }
    } quitWatch;
    qApp->installEventFilter(&quitWatch);
    // The real save dialog has just gone when the box opens: no window is active yet.
    const FileDialogHandler previousFiles = SetFileDialogHandler([&](const FileDialogRequest&) {
        QApplication::setActiveWindow(nullptr);
        return held;
    });
    bool created = false, refused = false, dialogLived = false;
    const ModalScript answers([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<frmCreateNewCRF*>(modal); dialog && !created) {
            created = true;
            dialog->txtProviderNum->setText(QStringLiteral("14-1850"));
            dialog->txtFYStart->setText(QStringLiteral("1/1/23"));
            dialog->txtFYEnd->setText(QStringLiteral("12/31/23"));
            dialog->txtFacilityName->setText(QStringLiteral("Second Copy Clinic"));
            dialog->cmdCreate->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal);
                   box && box->text().contains(u"No file was made")) {
            refused = true;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        } else if (auto* again = qobject_cast<frmCreateNewCRF*>(modal); again && refused) {
            dialogLived = again->txtFacilityName->text() == u"Second Copy Clinic";
            again->cmdCancel_Click();
        }
    });
    QTimer::singleShot(0, [&] {
        main_->RunCommand(QStringLiteral("mnuReportNew"));
        QCoreApplication::exit(0);
    });
    const HangExit hang;
    // The program's own event loop, as it runs in the program.
    EXPECT_EQ(QCoreApplication::exec(), 0) << "New did not end";
    qApp->removeEventFilter(&quitWatch);
    SetFileDialogHandler(previousFiles);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(dialogLived) << "the New dialog went with the box";
    EXPECT_FALSE(quitWatch.quit) << "the box ended the program";
    EXPECT_EQ(CommandNestingHighWater(), 1);
}

// Runs an event loop of its own until the condition holds, as a modal dialog runs its own
// until it is answered.
void RunLoopUntil(const std::function<bool()>& condition) {
    QEventLoop loop;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (condition())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
}

// Certification and Electronic Signature with the names and title typed and the focus on
// Accept: Alt+C, then Space within the 100 ms before Cancel's delayed click. Accept's build
// starts; Cancel's click comes while the "Save ECR File As ..." dialog is up (the answer
// waits for it) and must not erase the signature under the build. The filing is signed as
// accepted, or not built; never built unsigned. It runs in the program's own event loop, so
// that the window Accept closes lives on until the command's end, as in the program.
TEST_F(CommandBursts, CancelsDelayedClickNeverErasesTheSignatureUnderAcceptsBuild) {
    const QTemporaryDir stick;
    ASSERT_TRUE(stick.isValid());
    SetRemovableDrivesForTest([&] { return QStringList{stick.path()}; });
    ShowCertificationWindow();
    QPointer<frmESCert> cert =
        qobject_cast<frmESCert*>(FindLoadedWindow(QStringLiteral("frmESCert")));
    ASSERT_TRUE(cert);
    cert->txtESFirst->setText(QStringLiteral("Ann"));
    cert->txtESLast->setText(QStringLiteral("Lee"));
    cert->txtESTitle->setText(QStringLiteral("Chief Financial Officer"));
    ASSERT_TRUE(ShowAndActivate(cert));
    cert->cmdAccept->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return cert->cmdAccept->hasFocus(); }));
    const QPointer<QPushButton> cancel = cert->cmdCancel;
    const auto cancelClickCame = [&] { return cancel.isNull() || !cancel->isDown(); };

    const QString ecr = folder_.filePath(QStringLiteral("FQ141850.23A1"));
    bool asked = false;
    const FileDialogHandler previousFiles = SetFileDialogHandler([&](const FileDialogRequest&) {
        asked = true;
        RunLoopUntil(cancelClickCame);
        return ecr;
    });
    const BeepCounter beeps;
    {
        BoxAnswerer none({});
        QTimer::singleShot(0, [] {
            PressXKeys({QStringLiteral("alt+c"), QStringLiteral("space")});
        });
        QTimer over;
        over.callOnTimeout([&] {
            if (CommandNestingHighWater() > 0 && !IsCommandRunning() && cancelClickCame())
                QCoreApplication::exit(0);
        });
        over.start(20);
        const HangExit hang;
        EXPECT_EQ(QCoreApplication::exec(), 0) << "the burst did not end";
        none.finish(QStringLiteral("Alt+C, Space"));
    }
    SetFileDialogHandler(previousFiles);
    EXPECT_EQ(CommandNestingHighWater(), 1) << "a command ran inside another";
    const FieldValue signedOn = gDB->QueryValue(QStringLiteral("SELECT ESDate FROM Master"));
    if (!asked) {
        // Cancel came first: it erased the signature and closed the window; nothing was built.
        EXPECT_TRUE(signedOn.isNull());
        EXPECT_FALSE(QFileInfo::exists(ecr));
        return;
    }
    EXPECT_FALSE(signedOn.isNull()) << "the signature was erased under the build";
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ESLastName FROM Master")).toText(),
              QStringLiteral("Lee"));
    EXPECT_TRUE(ReadCopyTestFile(ecr).contains("3S000002    1    1  Ann Lee"))
        << "the filing was built without its signature records";
    EXPECT_GE(beeps.count(), 1) << "Cancel's click during the build is refused with a beep";
}

// The copy window at the end of a build, its medium chosen and the focus on Ok, over the
// copies an earlier filing left on the medium. Ok copies the ECR file, then the PI file.
class CopyWindowBursts : public CommandBursts {
protected:
    void SetUp() override {
        CommandBursts::SetUp();
        if (HasFatalFailure())
            return;
        // Its option button's Alt key (Alt+S) is neither Ok's nor Cancel's.
        ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("STICK")));
        // Large enough that a copy cut off would show.
        for (const char* name : {"FQ141850.23A1", "PI141850.23A1"}) {
            const QString file = QString::fromLatin1(name);
            WriteCopyTestFile(folder_.filePath(file), QByteArray(name).repeated(20000));
            WriteCopyTestFile(OnStick(file), OlderCopy(file));
        }
        SetRemovableDrivesForTest([this] { return QStringList{stick_}; });
        ShowCopyWindow(folder_.filePath(kEcr), folder_.filePath(kPi));
        copy_ = qobject_cast<frmCopy2Floppy*>(FindLoadedWindow(QStringLiteral("frmCopy2Floppy")));
        ASSERT_TRUE(copy_);
        copy_->OptDrive[0]->setChecked(true);
        ASSERT_TRUE(ShowAndActivate(copy_));
        copy_->cmdProcess->setFocus();
        ASSERT_TRUE(WaitUntil([this] { return copy_->cmdProcess->hasFocus(); }));
        ResetCommandNestingHighWater();
    }

    QString OnStick(const QString& name) const { return stick_ + u'/' + name; }
    static QByteArray OlderCopy(const QString& name) {
        return "an older copy of " + name.toLatin1();
    }

    // Whether the copy of the file on the medium is the build's whole; else it must be the
    // older copy as it was, never one cut off, and no temporary copy is left beside it.
    bool CopiedWhole(const QString& name) const {
        const QByteArray build = ReadCopyTestFile(folder_.filePath(name));
        const QByteArray onStick = ReadCopyTestFile(OnStick(name));
        EXPECT_TRUE(onStick == build || onStick == OlderCopy(name))
            << name.toStdString() << " is cut off: " << onStick.size() << " of " << build.size()
            << " bytes";
        EXPECT_EQ(QDir(stick_).entryList(QDir::Files | QDir::Hidden).size(), 2)
            << QDir(stick_).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
        return onStick == build;
    }

    static inline const QString kEcr = QStringLiteral("FQ141850.23A1");
    static inline const QString kPi = QStringLiteral("PI141850.23A1");
    const QString stick_ = folder_.filePath(QStringLiteral("STICK"));
    QPointer<frmCopy2Floppy> copy_;
};

// What comes from elsewhere while the copy runs, or the copy's own start while a command of
// the main window runs. While the copy window is loaded the main window offers no report
// command (F4, F7 and the like are off): New and Printer Setup stay.
enum class CopyStart {
    CancelsAltKey,          // Cancel's Alt+C on the copy window, under the box
    TitleBarClose,          // the window manager's close of the copy window, under the box
    MainWindowNew,          // Report File, New on the main window by its keys, under the box
    OksAltKeyInPrinterSetup // Printer Setup by the main window's keys, and Ok's Alt+O on the
                            // copy window while Printer Setup's dialog is up
};

struct CopyBurst {
    const char* name;
    CopyStart start;
};

void PrintTo(const CopyBurst& burst, std::ostream* out) {
    *out << burst.name;
}

class CopyWindowBurstRoutes : public CopyWindowBursts,
                              public ::testing::WithParamInterface<CopyBurst> {};

// Under the box: the PI file cannot be read, so the medium keeps its older pair, and the
// "Copy Error" box holds the copy open while the start comes, which is refused: the window stays,
// its copy answered. Into Printer Setup: Ok's key is kept there and copies after it.
// Nothing runs inside other work, each copy on the medium is whole or the older one, and the
// program runs on.
TEST_P(CopyWindowBurstRoutes, NoStartRunsInsideTheCopyNorTheCopyInsideACommand) {
    const CopyStart start = GetParam().start;
    const bool underTheBox = start != CopyStart::OksAltKeyInPrinterSetup;
    if (underTheBox) {
        // The build's PI file taken away: its copy fails with the box.
        ASSERT_TRUE(QFile::rename(folder_.filePath(kPi), folder_.filePath(kPi) + ".away"));
    }
    bool boxShown = false, startCame = false, answered = false;
    const ModalScript answers([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->text().contains(u"error occurred while coping") || answered)
            return;
        if (!boxShown) {
            if (QApplication::activeWindow() != box)
                return;
            boxShown = true;
            if (start == CopyStart::TitleBarClose)
                SendWindowManagerClose(copy_);
            if (start == CopyStart::MainWindowNew)
                SendXInput({QStringLiteral("windowfocus"), XWindowId(main_.get()),
                            QStringLiteral("key"), QStringLiteral("alt+r"), QStringLiteral("n")});
            if (start == CopyStart::CancelsAltKey)
                SendXInput({QStringLiteral("windowfocus"), XWindowId(copy_), QStringLiteral("key"),
                            QStringLiteral("alt+c")});
            startCame = WaitForXInputHandled(box);
            return;
        }
        if (!startCame)
            return;
        answered = true;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // Ok's key comes while Printer Setup's dialog is up.
    bool printerDialogShown = false, okKeyCame = false;
    const PrinterDialogHandler previousPrinter = SetPrinterDialogHandler([&] {
        printerDialogShown = true;
        SendXInput({QStringLiteral("windowfocus"), XWindowId(copy_), QStringLiteral("key"),
                    QStringLiteral("alt+o")});
        okKeyCame = WaitForXQueue();
        return false;
    });
    switch (start) {
    case CopyStart::CancelsAltKey:
    case CopyStart::TitleBarClose:
    case CopyStart::MainWindowNew:
        PressXKeys({QStringLiteral("Return")});
        break;
    case CopyStart::OksAltKeyInPrinterSetup:
        // Prin&ter Setup in the Report File menu.
        ASSERT_TRUE(
            SendXInput({QStringLiteral("windowfocus"), XWindowId(main_.get()),
                        QStringLiteral("key"), QStringLiteral("alt+r"), QStringLiteral("t")}));
        break;
    }
    const bool ended = WaitUntil([&] {
        return (underTheBox ? answered : printerDialogShown && okKeyCame) && !IsCommandRunning();
    });
    SetPrinterDialogHandler(previousPrinter);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WaitForXInputHandled(main_.get()));

    EXPECT_EQ(CommandNestingHighWater(), 1) << "a start ran inside other work";
    EXPECT_FALSE(IsCommandRunning());
    EXPECT_TRUE(main_->isVisible());
    EXPECT_NE(gDB, nullptr);
    EXPECT_EQ(gCRFPath, original_);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmCreateNewCRF")));
    const bool ecrCopied = CopiedWhole(kEcr);
    const bool piCopied = CopiedWhole(kPi);
    if (underTheBox) {
        EXPECT_TRUE(copy_ && copy_->isVisible()) << "the copy window was closed";
        EXPECT_FALSE(ecrCopied || piCopied) << "the pair is copied as one, or not at all";
    } else {
        // Ok's key, kept while Printer Setup ran, copied the pair once it had ended.
        ASSERT_TRUE(WaitUntil([&] { return !IsCommandRunning() && CopiedWhole(kPi); }));
        EXPECT_TRUE(CopiedWhole(kEcr));
    }
}

const CopyBurst kCopyBursts[] = {
    {"CancelsAltKeyUnderTheCopysBox", CopyStart::CancelsAltKey},
    {"TitleBarCloseUnderTheCopysBox", CopyStart::TitleBarClose},
    {"MainWindowNewUnderTheCopysBox", CopyStart::MainWindowNew},
    {"OksAltKeyInsidePrinterSetup", CopyStart::OksAltKeyInPrinterSetup},
};
INSTANTIATE_TEST_SUITE_P(CopyWindow, CopyWindowBurstRoutes, ::testing::ValuesIn(kCopyBursts),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
