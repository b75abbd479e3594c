// The soak's steps given through the X server as a user's keys and clicks are (x_input.h),
// two commands pressed a few milliseconds apart: the second reaches the program while the
// first still runs. A key is kept and starts it after the first, a click is refused; the
// steps take either; what they check is that it never runs inside the first, that nothing
// the first holds goes from under it, and that every entry stays in its file.

#include "app/frm_main.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "shell/long_action.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_window.h"
#include "store/frm_crf_edit_key.h"
#include "tests/app/soak_walk.h"
#include "tests/support/hang_bound.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

using namespace wintest;

namespace soak {

namespace {

// How long the soak's own loop must have nothing running before a burst counts as over, and
// how long a burst may take at most: the hang bound, as a burst that runs longer hangs.
constexpr int kQuietMs = 250;
constexpr int kBurstDeadlineMs = testsupport::kHangBoundMs;

// A popup menu that the keys left open (its item's key dropped) is closed, as with Esc.
void ClosePopups() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

// The X server's focus, moved by xdotool with the server's time, is given to the main window
// the same way: the program's own later requests carry an earlier time, and the server would
// pass them over while no window of the program has the focus. Only offered: after a burst
// the window manager may hand the focus on a while later, and the next step makes its own
// window active (XActivate) before it types.
void GiveFocusBack(QWidget* main) {
    SendXSteps({QStringLiteral("windowfocus"), XWindowId(main)}, XStepRepeat::AfterXError);
    WaitForXQueue();
}

// Lets the keys queued at the X server, and every command, box and button click they bring,
// run to their end: the commands run inside this loop's event handling, so it is over once
// the loop has found nothing running for a while.
void Soak::WaitQuiet() {
    WaitForXQueue();
    QElapsedTimer quiet;
    quiet.start();
    const QDeadlineTimer deadline(kBurstDeadlineMs);
    while (quiet.elapsed() < kQuietMs && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (QApplication::activeModalWidget() || IsCommandRunning() || IsLongActionRunning())
            quiet.restart();
    }
    if (quiet.elapsed() < kQuietMs)
        Fail(QStringLiteral("the burst was still running after %1 s").arg(kBurstDeadlineMs / 1000));
    ClosePopups();
    Settle();
}

// Close pressed during another command: the report is closed when it ran.
void Soak::TakeClose() {
    if (!gDB)
        open_.clear();
}

// Save As pressed during another command: the copy is open when its dialog was answered.
void Soak::TakeSaveAs(const QString& target) {
    if (!std::exchange(fileAnswer_, QString()).isEmpty())
        return;
    Model(target) = Model(open_);
    open_ = target;
}

// Calculate (F4) and at once ReBuild (Ctrl+F1), Print (F7), Close or Save As (their menu
// letters), from the main window.
void Soak::BurstAfterCalculate() {
    struct Second {
        const char* name;
        QStringList keys;
    };
    const Second seconds[] = {{"ReBuild", {QStringLiteral("ctrl+F1")}},
                              {"Print", {QStringLiteral("F7")}},
                              {"Close", {QStringLiteral("alt+r"), QStringLiteral("c")}},
                              {"SaveAs", {QStringLiteral("alt+r"), QStringLiteral("a")}}};
    const Second& second = seconds[Pick(std::size(seconds))];
    const QString name = QLatin1String(second.name);
    const QString item = QLatin1String(kRebuildItems[Pick(std::size(kRebuildItems))]);
    const QString target = name == u"SaveAs" ? Target("COPY") : QString();
    Describe(QStringLiteral("Burst Calculate then %1 %2")
                 .arg(name, name == u"ReBuild" ? item : QFileInfo(target).fileName()));
    Expect({S2FixedBox(), CloseFormsBox()});
    FlushPending();
    bool rebuildShown = false;
    SetRebuildAction(item, &rebuildShown);
    fileAnswer_ = target;
    if (ShowAndActivate(&main_))
        SendXInput(QStringList{QStringLiteral("key"), QStringLiteral("F4")} + second.keys);
    WaitQuiet();
    modals_.ClearDialogActions();
    if (name == u"Close")
        TakeClose();
    else if (name == u"SaveAs")
        TakeSaveAs(target);
}

// A view window's Print (Alt+P) and at once its Close (Alt+C); or, while the print runs,
// Report File > Close in the main window, given the focus as a click on it gives it.
void Soak::BurstPrintThenClose() {
    const ViewWindow& window = kViewWindows[Pick(std::size(kViewWindows))];
    const bool reportClose = Pick(2) == 0;
    Describe(QStringLiteral("Burst Print in View %1 then %2")
                 .arg(QLatin1String(window.caption), reportClose
                                                         ? QStringLiteral("Report File > Close")
                                                         : QStringLiteral("its Close")));
    Expect({CloseFormsBox()});
    const QString code = QLatin1String(window.code);
    if (!FindWorksheetForm(QStringLiteral("view"), code) &&
        !Menu({QStringLiteral("View"), QStringLiteral("Open ..."), QLatin1String(window.caption)}))
        return;
    auto* view = dynamic_cast<WorksheetWindow*>(FindWorksheetForm(QStringLiteral("view"), code));
    if (!view)
        return Fail(QStringLiteral("the view window did not open"));
    if (!ShowAndActivate(view))
        return;
    const int before = printed_;
    QStringList input{QStringLiteral("key"), QStringLiteral("alt+p")};
    if (reportClose) {
        // The Print key must reach the view before the focus leaves it: the program goes on
        // while the click on the main window comes a moment later.
        input << QStringLiteral("sleep") << QStringLiteral("0.%1").arg(1 + Pick(3))
              << QStringLiteral("windowfocus") << XWindowId(&main_) << QStringLiteral("key")
              << QStringLiteral("alt+r") << QStringLiteral("c");
        SendXInput(input, XInputPace::Live);
    } else {
        input << QStringLiteral("key") << QStringLiteral("alt+c");
        SendXInput(input);
    }
    WaitQuiet();
    if (reportClose)
        GiveFocusBack(&main_);
    if (!reportClose && printed_ == before)
        Fail(QStringLiteral("nothing was printed"));
    if (reportClose)
        TakeClose();
}

// The identity change saved, and while its splash window shows (or with the Save click
// itself) Edit > Open > A and ReBuild (Ctrl+F1): ReBuild's box, which closes every window,
// is left open until the splash window has closed itself.
void Soak::BurstIdentityThenReBuild() {
    const bool atOnce = Pick(2) == 0;
    const QString item = QLatin1String(kRebuildItems[Pick(std::size(kRebuildItems))]);
    const QString facility = QStringLiteral("Soak Clinic %1").arg(filesMade_ + 100 * step_);
    Describe(QStringLiteral("Burst IdentitySave then Edit A and ReBuild %1 %2")
                 .arg(item, atOnce ? QStringLiteral("with the click")
                                   : QStringLiteral("during the splash")));
    const auto splash = [] { return IsFormLoaded(QStringLiteral("frmSplash")); };
    BoxRule held = CloseFormsBox();
    held.holdWhile = splash;
    Expect({held});
    const QStringList toMain{QStringLiteral("windowfocus"), XWindowId(&main_),
                             QStringLiteral("key")};
    const QStringList openA{QStringLiteral("alt+e"), QStringLiteral("Return"),
                            QStringLiteral("Return")};
    bool rebuildShown = false;
    const bool opened = OpenIdentityWindow(
        [&](QWidget* window) {
            auto* dialog = static_cast<frmCRFEditKey*>(window);
            TypeOver(dialog->txtFacilityName, facility);
            QStringList input = XClickAt(dialog->cmdSave);
            if (atOnce)
                input << QStringLiteral("key") << openA << QStringLiteral("ctrl+F1");
            SendXInput(input);
        },
        [&] { return atOnce || splash(); });
    if (!opened)
        return;
    Model(open_).facility = facility;
    SetRebuildAction(item, &rebuildShown);
    if (!atOnce) {
        SendXInput(toMain + openA);
        if (!WaitUntil([] {
                return FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A")) != nullptr;
            }))
            return Fail(QStringLiteral("worksheet A's edit window did not open"));
        WaitQuiet();
        if (!splash())
            Describe(QStringLiteral("(the splash window had gone before ReBuild)"));
        SendXInput(toMain + QStringList{QStringLiteral("ctrl+F1")});
    }
    WaitQuiet();
    modals_.ClearDialogActions();
    GiveFocusBack(&main_);
    if (!atOnce && !rebuildShown)
        Fail(QStringLiteral("the ReBuild window did not open"));
}

} // namespace soak
