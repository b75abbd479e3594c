// Two commands pressed within a few milliseconds, with real keys through the X server
// (xdotool), as a hurried user presses them: the second never runs inside the first (the
// nesting count stays at one), the program lives, the report stays open, and what was typed
// before is in the file. The routes: Calculate (F4) then ReBuild (Ctrl+F1), Print Entire CRF
// (F7), Close or Save As; View S-1 Part I's Print then Close; the identity change's Save, then
// at once a worksheet window and ReBuild, whose box is held past the splash window's end; New
// onto a report another copy holds open, whose refusal must not end the program; and in the
// certification window Alt+C (Cancel, whose click its Alt key gives about 100 ms later) with
// Space on Accept right behind it. The program is wired as it runs (app/program_wiring.h).

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "editchecks/frm_view_error.h"
#include "filing/build_windows.h"
#include "filing/ecr_build.h"
#include "filing/frm_es_cert.h"
#include "platform/db/database.h"
#include "platform/db/file_lock.h"
#include "platform/file_dialogs.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_window.h"
#include "store/frm_create_new_crf.h"
#include "store/frm_crf_edit_key.h"
#include "store/new_report.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/filing/copy_test_files.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/skip_group.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/support/x_input.h"
#include "worksheets/worksheet_modules.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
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

class CommandBursts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XInputAvailable())
            SKIP_GROUP("xdotool", "xdotool is not installed");
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
        ASSERT_TRUE(BuildNewReportFile(TestReportIdentity(original_)));
        // S-2 lines 9 and 10 empty: Calculate asks nothing about them.
        gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum IN (?, ?)"),
                     {Currency::fromWhole(9), Currency::fromWhole(10)});
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        ASSERT_TRUE(ShowAndActivate(main_.get()));
        main_->ShowReportState();
        main_->Form_Activate();
        ResetCommandNestingHighWater();
    }
    void TearDown() override {
        if (!main_)
            return;
        for (const char* name : {"frmESCert", "frmCopy2Floppy"})
            if (QWidget* window = FindLoadedWindow(QString::fromLatin1(name)))
                delete window;
        SetRemovableDrivesForTest({});
        SetEcrBuildWindowsHandler({});
        SetCertificationOpener({});
        SetEcrFilesHandoff({});
        ResetMainWindowHooksAfterTest(main_, previousBoxes_);
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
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

    // The program is as one command at a time leaves it: nothing nested, the report open.
    void ExpectOneAtATime(const QString& typed) {
        EXPECT_EQ(CommandNestingHighWater(), 1) << "a command ran inside another";
        EXPECT_FALSE(IsCommandRunning());
        EXPECT_NE(gDB, nullptr);
        EXPECT_EQ(gCRFPath, original_);
        EXPECT_TRUE(main_->isVisible());
        EXPECT_EQ(StoredIn(original_, "23", "Col_1"), typed) << "what was typed was lost";
    }

    QTemporaryDir folder_;
    TemporarySettings settings_;
    FixedClock clock_{QDate(2024, 3, 15), QTime(10, 30)};
    const QString original_ = folder_.filePath(QStringLiteral("ONE.CRF"));
    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
};

// One row per route: the window whose command starts first, and the keys pressed on the
// main window right behind it.
struct Burst {
    const char* name;
    bool printFromViewS1p1; // the first command: View S-1 Part I's Print; else the keys' first
    QStringList keys;
};

void PrintTo(const Burst& burst, std::ostream* out) {
    *out << burst.name;
}

class CommandBurstRoutes : public CommandBursts, public ::testing::WithParamInterface<Burst> {};

TEST_P(CommandBurstRoutes, TheSecondCommandNeverRunsInsideTheFirst) {
    const Burst& burst = GetParam();
    TypeIntoA(QStringLiteral("4321"));
    WorksheetWindow* view =
        burst.printFromViewS1p1 ? OpenActiveWorksheetWindow("view", "S1p1") : nullptr;
    ASSERT_TRUE(view || !burst.printFromViewS1p1);
    ASSERT_TRUE(ShowAndActivate(main_.get()));
    const BeepCounter beeps;
    ScriptedFileDialogs files; // Save As must not open its dialog
    {
        BoxAnswerer none({});
        PressXKeys(burst.keys);
        if (view)
            view->cmdPrint->click();
        ASSERT_TRUE(
            WaitUntil([] { return CommandNestingHighWater() > 0 && !IsCommandRunning(); }, 30000));
        // Every key held back has come out, and must have been dropped.
        ASSERT_TRUE(WaitForXInputHandled(main_.get()));
        none.finish(QString::fromLatin1(burst.name));
    }
    ExpectOneAtATime(QStringLiteral("4321"));
    EXPECT_TRUE(files.shown().empty());
    EXPECT_GE(beeps.count(), 1) << "the keys dropped beep";
    if (view) {
        EXPECT_TRUE(view->isVisible());
    } else {
        EXPECT_TRUE(FindLoadedWindow(QStringLiteral("frmViewError")))
            << "Calculate's results window was closed under it";
    }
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
        [&] { return answered && !IsCommandRunning() && (!edit || !edit->grd->IsCommitting()); },
        20000));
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
    ASSERT_TRUE(WaitUntil([&] { return rebuildShown && !IsCommandRunning(); }, 20000));
    EXPECT_TRUE(heldPastSplash);
    EXPECT_EQ(CommandNestingHighWater(), 1);
    EXPECT_FALSE(FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A")));
    EXPECT_TRUE(main_->isVisible());
    EXPECT_NE(gDB, nullptr);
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
    // The program's own event loop, as it runs in the program.
    QCoreApplication::exec();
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
        QTimer::singleShot(30000, [] { QCoreApplication::exit(1); });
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

} // namespace
