// The window a command opens comes forward as the command ends (shell/command_windows.h). A
// window shown, or raised as a loaded window is brought forward, while the command runs is
// noted; at its end the last one still shown is raised and, once the window system has it on
// the screen, given the keyboard through the window system itself. The keys typed meanwhile
// wait, kept by the input gate, until the program holds it as its active window, driven by its
// exposure and activation events (shell/command_window_forward.h). A window manager places a
// window it maps while the user typed into another one below that one, and leaves the focus
// where it was; bare, a new window gets no focus at all. A command that leaves no window open
// leaves the keyboard where it is, unless no window of the program holds the keyboard (a
// dialog, box or window it showed or closed has gone and the focus has not come back yet, or
// went nowhere, as without a window manager): the window it started in, else the one that was
// opened from, else the main window then takes it back the same way, before the kept keys go
// out, or its shortcuts and menu keys would not act on them.

#include "shell/command_window_forward.h"
#include "platform/qt/window_focus.h"
#include "shell/command_windows.h"
#include "shell/main_window_link.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Long enough for a window manager on a loaded machine to map and activate a window; one that
// never does only holds the keys typed meanwhile back by this much.
constexpr int kForwardBoundMs = 3000;

bool gNoting = false;
QList<QPointer<QWidget>> gOpened;
QPointer<QWidget> gStartedIn;
void (*gKeysMayGo)() = nullptr;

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
// command started in, else the nearest shown window it was opened from, else the main window.
QWidget* WindowLeftWithoutKeyboard() {
    if (!NoWindowHoldsKeyboard())
        return nullptr;
    for (QWidget* window = gStartedIn; window; window = window->parentWidget()) {
        window = window->window();
        if (IsThereToWorkIn(window))
            return window;
    }
    MainWindowLink* main = MainWindow();
    QWidget* mainWindow = main ? main->Window() : nullptr;
    return IsThereToWorkIn(mainWindow) ? mainWindow : nullptr;
}

bool IsMapped(const QWidget* window) {
    return !window->windowHandle() || window->windowHandle()->isExposed();
}

// The window a command opened coming forward: asked for the keyboard once it is on the screen,
// it has come when the program holds it as its active window. Until then the keys typed
// meanwhile wait for it; past the bound (a window manager that never maps or activates it)
// they go to the program's active window.
class ComingForward : public QObject {
public:
    explicit ComingForward(QWidget* window)
        : QObject(QCoreApplication::instance()), window_(window) {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, &ComingForward::Over);
        if (QWindow* handle = window->windowHandle())
            handle->installEventFilter(this);
        bound_.setSingleShot(true);
        connect(&bound_, &QTimer::timeout, this, &ComingForward::Over);
        bound_.start(kForwardBoundMs);
        AskOnceOnScreen();
    }

    // The window has come, gone, or the bound has passed: the keys may go.
    void Over() {
        if (over_)
            return;
        over_ = true;
        bound_.stop();
        deleteLater();
        if (gKeysMayGo)
            gKeysMayGo();
    }

    bool IsOver() const { return over_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Expose:
            AskOnceOnScreen();
            break;
        case QEvent::WindowActivate:
        case QEvent::Hide:
            if (watched == window_)
                Over();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void AskOnceOnScreen() {
        if (asked_ || over_ || !window_ || !IsMapped(window_))
            return;
        asked_ = true;
        RequestWindowSystemFocus(window_);
        if (window_->isActiveWindow())
            Over();
    }

    QPointer<QWidget> window_;
    QTimer bound_;
    bool asked_ = false;
    bool over_ = false;
};

QPointer<ComingForward> gComing;

bool IsComing() {
    return gComing && !gComing->IsOver();
}

void BringForward(QWidget* window) {
    // A box or dialog still open keeps the keyboard.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window)
        return;
    if (window->isActiveWindow() &&
        (!CanAskWindowSystemFocus() || HoldsWindowSystemFocus(window))) {
        window->raise();
        return;
    }
    gComing = new ComingForward(window);
}

void Start() {
    // A later command decides anew where the keyboard goes.
    if (IsComing())
        gComing->Over();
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

bool IsCommandWindowComingForward() {
    return IsComing();
}

void SetCommandWindowForwardDone(void (*keysMayGo)()) {
    gKeysMayGo = keysMayGo;
}

Q_COREAPP_STARTUP_FUNCTION(InstallCommandWindowForward)
