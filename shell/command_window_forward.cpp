// The window a command opens comes forward as the command ends (shell/command_windows.h). A
// window shown, or raised as a loaded window is brought forward, while the command runs is
// noted; at its end the last one still shown is raised and given the keyboard through the
// window system itself, and the command waits (in the program's one event spin, no key or
// click let in) until the program holds it as its active window, so that the keys held back
// meanwhile go to it. A window manager places a window it maps while the user typed into
// another one below that one, and leaves the focus where it was; bare, a new window gets no
// focus at all. A command that leaves no window open leaves the keyboard where it is, unless
// no window of the program holds the keyboard (a dialog, box or window it showed or closed has
// gone and the focus has not come back yet, or went nowhere, as without a window manager): the
// window it started in, else the one that was opened from, else the one the keyboard returns
// to as that window hides, else the main window then takes it back the same way, before the
// held keys go out, or its shortcuts and menu keys would not act on them.

#include "platform/qt/window_focus.h"
#include "platform/ui_services.h"
#include "shell/command_windows.h"
#include "shell/main_window_link.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Long enough for a window manager on a loaded machine; a window it never maps or activates
// only delays the command's end by this much.
constexpr int kMappedTimeoutMs = 2000;
constexpr int kActivationTimeoutMs = 3000;
// How long the program's own request for the keyboard may go unanswered before it is asked
// again as the user's.
constexpr int kProgramRequestTimeoutMs = 1000;

bool gNoting = false;
QList<QPointer<QWidget>> gOpened;
QPointer<QWidget> gStartedIn;

// A window the user works in: no menu, tooltip or splash, nothing shown without taking the
// focus.
bool TakesTheKeyboard(const QWidget* window) {
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return !window->testAttribute(Qt::WA_ShowWithoutActivating) &&
               !(window->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    }
}

class OpenedWindowNotes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!gNoting || (event->type() != QEvent::Show && event->type() != QEvent::ZOrderChange) ||
            !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && TakesTheKeyboard(window)) {
            gOpened.removeAll(window);
            gOpened.append(window);
        }
        return false;
    }
};

bool IsThereToWorkIn(const QWidget* window) {
    return window && window->isVisible() && window->isEnabled() && !window->isMinimized();
}

// The last window the command opened that is still there to work in.
QWidget* WindowOpenedByCommand() {
    for (auto it = gOpened.crbegin(); it != gOpened.crend(); ++it) {
        if (IsThereToWorkIn(*it))
            return *it;
    }
    return nullptr;
}

// Whether no window of the program holds the keyboard: none is active, the active one has been
// hidden, or the window system gave the keyboard elsewhere (as it does without a window
// manager when the window that held it closes).
bool NoWindowHoldsKeyboard() {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    const QWidget* active = QApplication::activeWindow();
    return !active || !active->isVisible() ||
           (CanAskWindowSystemFocus() && !HoldsWindowSystemFocus(active));
}

// The window that takes the keyboard back when no window of the program holds it: the one the
// command started in, else the nearest shown window it was opened from, else the one the
// keyboard returns to as a window of its own hides, else the main window. A window of its own
// that the command closed passed the X focus on as it hid (platform/qt/window_focus.h), before
// the program heard of it: that window comes forward, not the main window over it.
QWidget* WindowLeftWithoutKeyboard() {
    if (!NoWindowHoldsKeyboard())
        return nullptr;
    for (QWidget* window = gStartedIn; window; window = window->parentWidget()) {
        window = window->window();
        if (IsThereToWorkIn(window))
            return window;
        if (!window->parentWidget()) {
            QWidget* returnedTo = WindowReturnedTo(window);
            if (IsThereToWorkIn(returnedTo))
                return returnedTo;
        }
    }
    MainWindowLink* main = MainWindow();
    QWidget* mainWindow = main ? main->Window() : nullptr;
    return IsThereToWorkIn(mainWindow) ? mainWindow : nullptr;
}

// Waits in the program's events (no user input while the command holds it) until the
// condition holds, the window goes or the time runs out; whether the window is still there.
bool WaitFor(const QPointer<QWidget>& window, int timeoutMs, bool (*condition)(QWidget*)) {
    DoEventsUntil([&] { return !window || condition(window); }, timeoutMs);
    return !window.isNull();
}

bool IsMapped(QWidget* window) {
    return !window->windowHandle() || window->windowHandle()->isExposed();
}

bool IsActive(QWidget* window) {
    return window->isActiveWindow();
}

bool IsActiveOrRefused(QWidget* window) {
    return IsActive(window) || DemandsAttention(window);
}

void BringForward(QWidget* opened) {
    const QPointer<QWidget> window(opened);
    // A box or dialog still open keeps the keyboard.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window)
        return;
    if (window->isActiveWindow() &&
        (!CanAskWindowSystemFocus() || HoldsWindowSystemFocus(window))) {
        window->raise();
        return;
    }
    if (!WaitFor(window, kMappedTimeoutMs, IsMapped))
        return;
    // Asked first as the program's own request, with the time of the user's last key; a
    // manager that refuses it (the window then demands attention, as when no window of the
    // program holds the keyboard) or leaves it unanswered is asked again as the user would.
    RequestWindowSystemFocus(window, FocusAskedBy::Program);
    if (!WaitFor(window, kProgramRequestTimeoutMs, IsActiveOrRefused) || IsActive(window))
        return;
    RequestWindowSystemFocus(window, FocusAskedBy::User);
    WaitFor(window, kActivationTimeoutMs, IsActive);
}

void Start() {
    gOpened.clear();
    gStartedIn = QApplication::activeWindow();
    gNoting = true;
}

void End() {
    gNoting = false;
    QWidget* window = WindowOpenedByCommand();
    // A window the command showed or closed may have taken the keyboard with it (where the
    // window system can be asked, a command that showed none is checked too).
    if (!window && (!gOpened.isEmpty() || CanAskWindowSystemFocus()))
        window = WindowLeftWithoutKeyboard();
    gOpened.clear();
    gStartedIn = nullptr;
    if (window)
        BringForward(window);
}

void InstallCommandWindowForward() {
    QCoreApplication::instance()->installEventFilter(
        new OpenedWindowNotes(QCoreApplication::instance()));
    SetCommandWindowSteps({Start, End});
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallCommandWindowForward)
