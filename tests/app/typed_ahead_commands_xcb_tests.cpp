// Keys typed at once after a command that runs long (opening or closing a report, Calculate),
// through the X server in one burst while busy loops load the machine: they are kept while the
// command runs and reach the window that has the focus after it: a menu key opens its menu;
// keys after Calculate go to its results window. The Return that closes Open's, New's or Save
// As's file dialog is the command's own: the keys typed after it wait for the command's end.

#include "editchecks/frm_view_error.h"
#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/grid/data_grid.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "store/frm_create_new_crf.h"
#include "tests/app/main_window_on_display.h"
#include "tests/support/busy_loops.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <memory>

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

// What comes before the file dialog: nothing, or the New dialog filled in and its Create
// clicked; with no window of the program active, as when the window manager's activation of
// the dialog has not been handled yet: the file dialog then opens with no window active.
enum class Before { FileDialog, NewDialog, InactiveNewDialog };

// A Report File command whose file dialog is answered with Return and Alt+R at once: the
// command's item key, the file the dialog names (made first for Open), what comes first, and
// how the program meets the two keys: queued together before it handles the Return, or as
// they come, 3 ms apart, while the dialog closes (a user's typing).
struct DialogReturn {
    const char* name;
    const char* itemKey;
    const char* file;
    bool existing;
    Before before;
    XInputPace pace = XInputPace::Queued;
    // The name typed into the dialog first, as a user types it (its completion list then
    // open under the name), where the others have the dialog name the file.
    bool nameTyped = false;
};

void PrintTo(const DialogReturn& route, std::ostream* out) {
    *out << route.name;
}

// Whether a file dialog's list holds the files of its folder, read in the background.
bool ListsItsFolder(const QFileDialog& dialog) {
    const auto* files = dialog.findChild<QFileSystemModel*>();
    return files && files->rowCount(files->index(dialog.directory().absolutePath())) > 0;
}

// Answers a Report File command's dialogs as they come: the New dialog filled in and its
// Create clicked, then, once the file dialog holds the keyboard (and, given a name, once the
// name is typed and its completion list is open), the keys typed in one call, at the pace
// given. A file dialog still up at the hang bound (it took the keys and stayed, or never came
// to take them) is cancelled, so that the test ends.
class FileDialogAnswer {
public:
    FileDialogAnswer(Before before, const QStringList& keys, XInputPace pace,
                     const QString& name = {})
        : before_(before), keys_(keys), pace_(pace), name_(name) {
        timer_.callOnTimeout([this] { Answer(); });
        timer_.start(20);
    }
    // Waits for the keys typed in the background to be sent; whether they were.
    bool Finish() { return !typing_ || typing_->finish(); }
    bool created() const { return created_; }
    bool sent() const { return sent_; }

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* identity = qobject_cast<frmCreateNewCRF*>(modal);
            identity && !created_ && identity->windowHandle()->isExposed()) {
            created_ = true;
            identity->txtProviderNum->setText(QStringLiteral("14-1850"));
            identity->txtFYStart->setText(QStringLiteral("1/1/23"));
            identity->txtFYEnd->setText(QStringLiteral("12/31/23"));
            identity->txtFacilityName->setText(QStringLiteral("Typed Ahead Clinic"));
            if (before_ == Before::InactiveNewDialog)
                QApplication::setActiveWindow(nullptr);
            SendXInput(XClickAt(identity->cmdCreate));
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        if (!sinceShown_.isValid())
            sinceShown_.start();
        if (sinceShown_.hasExpired(kBoxTimeoutMs))
            dialog->reject();
        if (sent_)
            return;
        // The name is typed once the dialog lists the folder: typed earlier, it finds nothing
        // to complete, and no list opens.
        if (!name_.isEmpty() && !nameSent_) {
            if (dialog->isActiveWindow() && ListsItsFolder(*dialog))
                nameSent_ = SendXInput({QStringLiteral("type"), name_});
            return;
        }
        const QWidget* completion = QApplication::activePopupWidget();
        if (name_.isEmpty() ? !dialog->isActiveWindow() : !completion || !completion->isVisible())
            return;
        sent_ = true;
        const QString delay = QString::number(pace_ == XInputPace::Queued ? 5 : 3);
        const QStringList typed =
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), delay} + keys_;
        if (pace_ == XInputPace::Queued)
            SendXInput(typed);
        else
            typing_ = std::make_unique<XInputInBackground>(typed);
    }

    Before before_;
    QStringList keys_;
    XInputPace pace_;
    QString name_;
    bool nameSent_ = false;
    bool created_ = false, sent_ = false;
    QElapsedTimer sinceShown_;
    std::unique_ptr<XInputInBackground> typing_;
    QTimer timer_;
};

class TypedAheadDialogReturns : public TypedAheadCommands,
                                public ::testing::WithParamInterface<DialogReturn> {};

// The file chosen in the real file dialog, its Return with Alt+R in one go: the command ends
// with the report at that file open, then the menu opens in the main window; the dialog never
// takes the `r`.
TEST_P(TypedAheadDialogReturns, AltRTypedRightAfterTheDialogsReturnOpensTheReportFileMenu) {
    const DialogReturn& route = GetParam();
    const QString file = folder_.filePath(QString::fromLatin1(route.file));
    if (route.existing) {
        ASSERT_TRUE(QFile::copy(original_, file));
    }
    const FileDialogHandler previousFiles = SetFileDialogHandler([&](FileDialogRequest request) {
        request.startFolder = folder_.path();
        request.fileName = route.nameTyped ? QString() : file;
        return ShowQtFileDialog(request);
    });
    FileDialogAnswer answer(route.before, {QStringLiteral("Return"), QStringLiteral("alt+r")},
                            route.pace,
                            route.nameTyped ? QString::fromLatin1(route.file) : QString());
    ASSERT_TRUE(SendXInput(
        {QStringLiteral("key"), QStringLiteral("alt+r"), QString::fromLatin1(route.itemKey)}));
    const QString menu = MenuOpenedAfterTheCommand();
    SetFileDialogHandler(previousFiles);
    EXPECT_TRUE(answer.Finish());
    EXPECT_TRUE(answer.sent()) << "the file dialog never held the keyboard";
    EXPECT_EQ(answer.created(), route.before != Before::FileDialog);
    EXPECT_EQ(menu, QStringLiteral("Report File"));
    EXPECT_EQ(QApplication::activeWindow(), main_.get());
    EXPECT_EQ(gCRFPath, file) << "the dialog took the keys typed after its Return";
}

// New's file dialog cancelled with Escape, and a second Escape at once, typed while the
// dialog closes: the New dialog, waiting again once its Create has returned, takes the second
// and is cancelled too. The command ends with no report open.
TEST_F(TypedAheadCommands, EscapeTypedAsNewsFileDialogClosesCancelsTheNewDialog) {
    const FileDialogHandler previousFiles = SetFileDialogHandler([&](FileDialogRequest request) {
        request.startFolder = folder_.path();
        request.fileName = folder_.filePath(QStringLiteral("NEVER.CRF"));
        return ShowQtFileDialog(request);
    });
    FileDialogAnswer answer(Before::NewDialog, {QStringLiteral("Escape"), QStringLiteral("Escape")},
                            XInputPace::Live);
    ASSERT_TRUE(SendXInput({QStringLiteral("key"), QStringLiteral("alt+r"), QStringLiteral("n")}));
    const bool ended = WaitUntil([&] { return answer.sent() && !IsCommandRunning(); });
    SetFileDialogHandler(previousFiles);
    EXPECT_TRUE(answer.Finish());
    ASSERT_TRUE(ended) << "the New dialog was left waiting";
    EXPECT_TRUE(WaitForXQueue());
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(gCRFPath.isEmpty());
    EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("NEVER.CRF"))));
}

const DialogReturn kDialogReturns[] = {
    {"Open", "o", "TWO.CRF", true, Before::FileDialog},
    {"New", "n", "NEW.CRF", false, Before::NewDialog},
    {"NewWithNoWindowActive", "n", "NEW.CRF", false, Before::InactiveNewDialog},
    {"SaveAs", "a", "COPY.CRF", false, Before::FileDialog},
    {"OpenTypedLive", "o", "TWO.CRF", true, Before::FileDialog, XInputPace::Live},
    {"NewTypedLive", "n", "NEW.CRF", false, Before::NewDialog, XInputPace::Live},
    {"SaveAsTypedLive", "a", "COPY.CRF", false, Before::FileDialog, XInputPace::Live},
    {"OpenNameTypedLive", "o", "TWO.CRF", true, Before::FileDialog, XInputPace::Live, true},
};
INSTANTIATE_TEST_SUITE_P(ReportFile, TypedAheadDialogReturns, ::testing::ValuesIn(kDialogReturns),
                         [](const auto& row) { return std::string(row.param.name); });

// xdotool's key names for the characters of a file name.
QStringList KeysOfFileName(QStringView name) {
    QStringList keys;
    for (const QChar character : name) {
        if (character == u'-')
            keys << QStringLiteral("minus");
        else if (character == u'.')
            keys << QStringLiteral("period");
        else
            keys << QString(character);
    }
    return keys;
}

// Alt+O on the welcome screen (no report open) and a file name with Return typed at once, in
// one go, queued or as they come: the Open button's real file dialog takes the whole name and
// opens that report, where a letter typed before the dialog held the keyboard was seen lost:
// "rairieCreek2025-final.CRF ... File not found". A refusal's box is noted and cancelled,
// with its dialog.
class TypedAheadOnTheWelcomeScreen : public TypedAheadCommands,
                                     public ::testing::WithParamInterface<XInputPace> {};

TEST_P(TypedAheadOnTheWelcomeScreen, AltOAndAFileNameTypedAtOnceOpenThatReport) {
    const QString name = QStringLiteral("PrairieCreek2025-final.CRF");
    const QString file = folder_.filePath(name);
    ASSERT_TRUE(QFile::copy(original_, file));
    main_->RunCommand(QStringLiteral("mnuReportClose"));
    ASSERT_TRUE(gCRFPath.isEmpty());
    ASSERT_TRUE(main_->fraWelcome->isVisible());
    ASSERT_TRUE(XActivate(main_.get()));
    const FileDialogHandler previousFiles = SetFileDialogHandler([&](FileDialogRequest request) {
        request.startFolder = folder_.path();
        return ShowQtFileDialog(request);
    });
    // What the dialog's name box last held, a refusal's box, and the dialog cancelled after
    // a refusal or at the hang bound (it kept a name it would not take), so that the test ends.
    QString typed, refusal;
    QElapsedTimer dialogShown;
    QTimer refused;
    refused.callOnTimeout([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            refusal = box->text();
            box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (const auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                typed = nameBox->text();
            if (!dialogShown.isValid())
                dialogShown.start();
            if (!refusal.isEmpty() || dialogShown.hasExpired(kBoxTimeoutMs))
                dialog->reject();
        }
    });
    refused.start(20);
    ASSERT_TRUE(SendXInput(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                       QStringLiteral("3"), QStringLiteral("alt+o")} +
                               KeysOfFileName(name) + QStringList{QStringLiteral("Return")},
                           GetParam()));
    const bool ended =
        WaitUntil([&] { return !IsCommandRunning() && (gCRFPath == file || !refusal.isEmpty()); });
    refused.stop();
    SetFileDialogHandler(previousFiles);
    EXPECT_TRUE(ended) << "no report opened and no refusal came; the name box held "
                       << typed.toStdString();
    EXPECT_EQ(refusal, QString()) << "the dialog took a name other than the one typed";
    EXPECT_EQ(gCRFPath, file);
}

INSTANTIATE_TEST_SUITE_P(Paces, TypedAheadOnTheWelcomeScreen,
                         ::testing::Values(XInputPace::Queued, XInputPace::Live),
                         [](const auto& row) {
                             return std::string(row.param == XInputPace::Queued ? "Queued"
                                                                                : "Live");
                         });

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

// Calculate (F4) with `yyyy` typed at once, on a report whose S-2 line 9 answers a question
// that line 8 did not ask: Calculate's "Inconsistant Data" question never takes a `y` typed
// before it appeared, whether the program meets the keys queued or as they come; it waits for
// the user's No, and line 9 keeps its answer.
class TypedAheadBeforeQuestion : public TypedAheadCommands,
                                 public ::testing::WithParamInterface<XInputPace> {};

TEST_P(TypedAheadBeforeQuestion, YTypedWithCalculateNeverAnswersItsQuestion) {
    gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = 'Y' WHERE LineNum = ?"),
                 {Currency::fromWhole(9)});
    BoxAnswerer boxes({{QStringLiteral("Do you want those fields fixed?"), QStringLiteral("No")}});
    ASSERT_TRUE(SendXInput({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("3"),
                            QStringLiteral("F4"), QStringLiteral("y"), QStringLiteral("y"),
                            QStringLiteral("y"), QStringLiteral("y")},
                           GetParam()));
    EXPECT_TRUE(boxes.finish(QStringLiteral("F4 and yyyy typed at once")));
    ASSERT_TRUE(WaitUntil([] { return !IsCommandRunning(); }));
    ASSERT_TRUE(WaitForXQueue());
    Recordset line9 = gDB->OpenSnapshot(QStringLiteral("SELECT Col_1 FROM S2 WHERE LineNum = ?"),
                                        {Currency::fromWhole(9)});
    ASSERT_FALSE(line9.Eof());
    EXPECT_EQ(line9.Field(0).toText(), QStringLiteral("Y")) << "a typed y answered the question";
}

INSTANTIATE_TEST_SUITE_P(Paces, TypedAheadBeforeQuestion,
                         ::testing::Values(XInputPace::Queued, XInputPace::Live),
                         [](const auto& row) {
                             return std::string(row.param == XInputPace::Queued ? "Queued"
                                                                                : "Live");
                         });

// One of the program's own modal dialogs, opened by its keys, closed by its key with Alt+R typed
// at once (queued together, or as they come while the dialog closes): the dialog closes, and
// the menu opens in the main window once the command has ended. New's Return creates the
// report (its file dialog answered by the test); ReBuild's Return is its Cancel. The identity
// window has no default button, so Return leaves it open: Escape closes it, and S-1 Part I's
// edit window, where a key typed on the CCN opened it, closes behind it.
struct OwnDialogReturn {
    const char* name;
    const char* opens;
    XInputPace pace;
    const char* closes = "Return";
    // The keys are typed on line 1's CCN in S-1 Part I's edit window, not in the main window.
    bool onTheCcn = false;
};

void PrintTo(const OwnDialogReturn& route, std::ostream* out) {
    *out << route.name;
}

class TypedAheadOwnDialogReturns : public TypedAheadCommands,
                                   public ::testing::WithParamInterface<OwnDialogReturn> {};

TEST_P(TypedAheadOwnDialogReturns, AltRTypedWithTheReturnThatClosesItOpensTheReportFileMenu) {
    const OwnDialogReturn& route = GetParam();
    const QString created = folder_.filePath(QStringLiteral("MADE.CRF"));
    const FileDialogHandler previousFiles =
        SetFileDialogHandler([&](const FileDialogRequest&) { return created; });
    std::unique_ptr<XInputInBackground> typing;
    bool sent = false;
    QTimer answer;
    answer.callOnTimeout([&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (sent || !dialog || !dialog->isActiveWindow() || !dialog->windowHandle()->isExposed())
            return;
        sent = true;
        if (auto* identity = qobject_cast<frmCreateNewCRF*>(dialog)) {
            identity->txtProviderNum->setText(QStringLiteral("14-1850"));
            identity->txtFYStart->setText(QStringLiteral("1/1/23"));
            identity->txtFYEnd->setText(QStringLiteral("12/31/23"));
            identity->txtFacilityName->setText(QStringLiteral("Own Dialog Clinic"));
        }
        const QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"),
                               QStringLiteral("3"), QString::fromLatin1(route.closes),
                               QStringLiteral("alt+r")};
        if (route.pace == XInputPace::Queued)
            SendXInput(keys);
        else
            typing = std::make_unique<XInputInBackground>(keys);
    });
    answer.start(20);
    if (route.onTheCcn) {
        ASSERT_TRUE(ClickTheCcnInS1PartI());
    }
    ASSERT_TRUE(SendXInput(QStringList{QStringLiteral("key")} +
                           QString::fromLatin1(route.opens).split(u' ')));
    const QString menu = MenuOpenedAfterTheCommand();
    answer.stop();
    SetFileDialogHandler(previousFiles);
    EXPECT_TRUE(!typing || typing->finish());
    EXPECT_TRUE(sent) << "the dialog never held the keyboard";
    EXPECT_EQ(menu, QStringLiteral("Report File"));
    EXPECT_EQ(QApplication::activeWindow(), main_.get());
}

const OwnDialogReturn kOwnDialogReturns[] = {
    {"NewQueued", "alt+r n", XInputPace::Queued},
    {"NewLive", "alt+r n", XInputPace::Live},
    {"ReBuildQueued", "ctrl+F1", XInputPace::Queued},
    {"ReBuildLive", "ctrl+F1", XInputPace::Live},
    {"EditKeyQueued", "x", XInputPace::Queued, "Escape", true},
    {"EditKeyLive", "x", XInputPace::Live, "Escape", true},
};
INSTANTIATE_TEST_SUITE_P(Dialogs, TypedAheadOwnDialogReturns,
                         ::testing::ValuesIn(kOwnDialogReturns),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
