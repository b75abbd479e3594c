// The input gate: while work runs (shell/work_scope.h: a command, a long action, an entry's
// commit), the clicks meant for any window but the box or dialog on top (the one the work
// opened and waits on) and the popups it opens are dropped with a beep, and the keys are kept,
// in order, to be given when the work ends to the window and widget that have the focus then
// (platform/qt/typed_ahead_keys.h). Without it they would run a second command inside the
// first. A box takes keys only while it waits in its own loop and holds the keyboard: those
// typed while code that its answer started runs, or before the window system made it active,
// are kept likewise, and given to it once it waits again and is active. The window
// manager's close of a window is a start of its own: it runs as a command. Only input from
// the window system is gated: what the program sends its own windows (a close, a key passed
// on) goes through. An Alt key that nothing in its window answers beeps and types nothing.
// As any window hides, the keyboard passes to the window it returns to: the keys typed as it
// closes go there (kept while work runs).
//
// It also tells the nesting check which box is on top and where the event being handled was
// sent: the receiver of the last key, click, close, timer or queued call.

#include "platform/qt/typed_ahead_keys.h"
#include "platform/qt/unanswered_alt_keys.h"
#include "platform/qt/window_focus.h"
#include "platform/qt/window_system_clicks.h"
#include "platform/qt/window_system_keys.h"
#include "platform/ui_services.h"
#include "shell/command_runner.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace {

enum class Gated { No, Silently, WithBeep };

Gated GateOf(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return Gated::WithBeep;
    case QEvent::Shortcut:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return Gated::Silently;
    default:
        return Gated::No;
    }
}

// The box or dialog on top, and whatever pops up from it, take input.
bool BelongsToRunningCommand(const QWidget* widget) {
    const QWidget* window = widget->window();
    if (IsPopupWindow(window))
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && window == modal;
}

// The window manager's close (a title bar's button, Alt+F4) is a start like a button's
// click: it runs as a command, refused with a beep while other work runs, and what the window
// does on closing (a pending row written, a box asked) runs inside it. The box or dialog the
// running work waits on closes within that work.
bool CloseAsCommand(QWidget* window, QCloseEvent* event) {
    if (!window || (IsCommandRunning() && BelongsToRunningCommand(window)))
        return false;
    // Sent again, the close is the program's own: it passes this gate.
    if (!RunAsCommand([&] { QCoreApplication::sendEvent(window, event); }))
        event->ignore();
    return true;
}

QPointer<QObject> gEventReceiver;

// An event from outside the code running: the window system's input and closes, a timer,
// a queued call.
bool StartsWork(const QEvent* event) {
    switch (event->type()) {
    case QEvent::Timer:
    case QEvent::MetaCall:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Close:
        return event->spontaneous();
    default:
        return false;
    }
}

// The widget an object works for: itself, or the nearest widget it belongs to (a timer).
const QWidget* WidgetOf(const QObject* object) {
    for (; object; object = object->parent())
        if (object->isWidgetType())
            return static_cast<const QWidget*>(object);
    return nullptr;
}

// An event sent to no window (a timer of the program's own) is taken for the box's.
bool InBoxOnTop(const QObject* owner) {
    const QWidget* widget = WidgetOf(owner ? owner : gEventReceiver.data());
    return !widget || BelongsToRunningCommand(widget);
}

bool IsKey(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
}

// The gate's own object, whose event loop turns give the kept keys and take in those of a
// hidden window.
QPointer<QObject> gGate;

// The event spin that each box or dialog shown over running work waits for the user's answer
// in: the loop of its exec, one deeper than where it was shown; and the bound after which it
// takes keys without holding the keyboard (see BoxOnTopWaits).
struct BoxLoop {
    QPointer<const QWidget> box;
    int spin;
    QDeadlineTimer keyboardBound;
};
std::vector<BoxLoop> gBoxLoops;

// Long enough for a window manager on a loaded machine to activate a box; one that never does
// only holds the keys typed for it back by this much.
constexpr int kBoxKeyboardBoundMs = 3000;

void PostGivingKeysTypedAhead();

void NoteBoxLoop(QObject* watched, const QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return;
    // Every widget shown or hidden passes here: only a window can be a box.
    if (!watched->isWidgetType() || !static_cast<const QWidget*>(watched)->isWindow())
        return;
    auto* window = static_cast<QWidget*>(watched);
    std::erase_if(gBoxLoops, [&](const BoxLoop& loop) { return !loop.box || loop.box == window; });
    if (event->type() == QEvent::Show && window->isModal()) {
        gBoxLoops.push_back({window, EventSpinDepth() + 1, QDeadlineTimer(kBoxKeyboardBoundMs)});
        QTimer::singleShot(kBoxKeyboardBoundMs, gGate, [] {
            if (AnyKeyTypedAhead())
                PostGivingKeysTypedAhead();
        });
    }
}

// Whether the box or dialog on top waits for the user now: the event is handled in its own
// loop, and it holds the keyboard. Inside code that its answer started (the file dialog the
// New dialog's Create opens, the report built after it), the user types ahead of that code, as
// while a command runs. Until the window system has made it active, the keys typed for it wait
// too: given before, they reach widgets the toolkit takes for unfocused (a file dialog then
// puts the name of a file it matched over the name being typed). Its activation, or the
// bound, gives them.
bool BoxOnTopWaits() {
    const QWidget* box = QApplication::activeModalWidget();
    if (!box)
        return false;
    for (const BoxLoop& loop : gBoxLoops)
        if (loop.box == box)
            return loop.spin == EventSpinDepth() &&
                   (box->isActiveWindow() || loop.keyboardBound.hasExpired());
    return true;
}

// Whether a key typed now is handled now: no work runs, or the box on top waits for it.
bool KeysTakenNow() {
    return !IsCommandRunning() || BoxOnTopWaits();
}

// A key typed while work runs waits for its end, unless the box or dialog the work waits on
// (or a popup over it) takes it; one typed while earlier keys still wait to be given goes
// after them.
bool KeepsKey(const QWidget* widget) {
    if (IsTypedAheadKeyBeingGiven())
        return false;
    if (IsCommandRunning() && !BelongsToRunningCommand(widget))
        return true;
    // An open popup takes its keys, unless the window it opened from has closed: a name's
    // completion list is still up as the Return it passed on closes the file dialog, and the
    // keys typed next would go into the closed dialog's name.
    const QWidget* window = widget->window();
    if (IsPopupWindow(window)) {
        const QWidget* from =
            window->parentWidget() ? window->parentWidget() : window->focusProxy();
        return IsCommandRunning() &&
               (!window->isVisible() || (from && !from->window()->isVisible()));
    }
    return !KeysTakenNow() || AnyKeyTypedAhead();
}

// A call posted to the gate's own object: an event, so that it can be posted at a priority of
// its own.
class GateCall : public QEvent {
public:
    static QEvent::Type Type() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    GateCall(bool& posted, void (*call)()) : QEvent(Type()), posted_(posted), call_(call) {}
    void run() const {
        posted_ = false;
        call_();
    }

private:
    bool& posted_;
    void (*call_)();
};

// Posts the call to the gate's next event loop turn, unless the one posted through the same
// flag has not run yet.
void PostOnce(bool& posted, void (*call)(), Qt::EventPriority priority) {
    if (posted || !gGate)
        return;
    posted = true;
    QCoreApplication::postEvent(gGate.data(), new GateCall(posted, call), priority);
}

bool gGivingPosted = false;

// Gives the kept keys while no work runs, or the box on top waits for them. A key that opens a
// popup or dialog spins in its event loop: the keys after it go on from there, from the call
// posted before it.
void GiveKeysTypedAhead();

// The giving comes after every call posted at the usual priority, those posted after it
// included: work often ends in the middle of an event's handling (an entry's commit inside the
// Tab that ended it, a command inside the click that started it), and what the rest of that
// handling does or leaves to run (the focus put back in the grid after Add, the row's write
// that a box's taking the activation asked for) comes before the keys typed meanwhile, as it
// would before keys typed after it.
void PostGivingKeysTypedAhead() {
    PostOnce(gGivingPosted, GiveKeysTypedAhead, Qt::LowEventPriority);
}

void GiveKeysTypedAhead() {
    while (KeysTakenNow() && AnyKeyTypedAhead()) {
        PostGivingKeysTypedAhead();
        GiveFirstTypedAheadKey();
    }
}

// The press or release is kept; a shortcut override accepted keeps the key from any shortcut,
// so that it comes as a press, which is kept.
bool KeepKey(const QWidget* widget, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        KeepTypedAheadKey(*static_cast<QKeyEvent*>(event), widget->window()->windowHandle());
    event->accept();
    if (KeysTakenNow())
        PostGivingKeysTypedAhead();
    return true;
}

// The keys kept while code that a box's answer started ran are given to the box once its loop
// has nothing else to handle: that code has returned, and the box waits again.
void GiveKeysToBoxWaitingAgain() {
    // Called each time any event loop is about to wait: the cheapest test first.
    if (AnyKeyTypedAhead() && IsCommandRunning() && BoxOnTopWaits())
        PostGivingKeysTypedAhead();
}

bool gTakingInPosted = false;

// While a box or dialog is up its own loop takes the input as it comes.
void TakeInKeysOfClosedWindowUnlessBoxIsUp() {
    if (!QApplication::activeModalWidget())
        KeepInputReadSoFar();
}

// A window the user works in, or a box or dialog: no popup, tooltip or splash.
bool IsWorkingWindow(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return window->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// Left to the window system, the keyboard of a window that hides goes first to the root or a
// window manager's own window, and the keys typed meanwhile to no window of the program: it
// passes on at once instead (platform/qt/window_focus.h).
void PassKeyboardOnAsItHides(QObject* watched, const QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        IsWorkingWindow(static_cast<const QWidget*>(watched)))
        PassWindowSystemFocusAsItHides(static_cast<QWidget*>(watched));
}

// A window that work closes or hides (a box, a dialog, a worksheet window) may be deleted
// before the work ends, and the keys the window system still addresses to it would go with
// it. They are taken in from the event loop once the hide is over: never inside the hide,
// where the window is half put away. Those read only after its deletion are readdressed to the
// window that takes keys (platform/qt/window_system_keys.h).
void TakeInKeysOfHiddenWindow(QObject* watched, const QEvent* event) {
    if (event->type() != QEvent::Hide || !watched->isWidgetType() || !IsCommandRunning())
        return;
    if (!IsWorkingWindow(static_cast<const QWidget*>(watched)))
        return;
    PostOnce(gTakingInPosted, TakeInKeysOfClosedWindowUnlessBoxIsUp, Qt::NormalEventPriority);
}

// An Alt key that nothing in its window answers beeps, and types nothing.
bool RefuseUnansweredAltKey(const QWidget* widget, QEvent* event) {
    if (!IsUnansweredAltKey(widget, *static_cast<QKeyEvent*>(event)))
        return false;
    event->accept();
    Beep();
    return true;
}

class CommandInputGate : public QObject {
public:
    using QObject::QObject;

    bool event(QEvent* event) override {
        if (event->type() != GateCall::Type())
            return QObject::event(event);
        static_cast<GateCall*>(event)->run();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (StartsWork(event))
            gEventReceiver = watched;
        if (event->type() == QEvent::WindowActivate && AnyKeyTypedAhead())
            PostGivingKeysTypedAhead();
        if (!event->spontaneous()) {
            NoteBoxLoop(watched, event);
            PassKeyboardOnAsItHides(watched, event);
            TakeInKeysOfHiddenWindow(watched, event);
            return false;
        }
        if (event->type() == QEvent::Close)
            return CloseAsCommand(qobject_cast<QWidget*>(watched),
                                  static_cast<QCloseEvent*>(event));
        // The window system's own window passes the input on to its widget: it is judged there.
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (IsKey(event->type())) {
            if (!widget)
                return false;
            if (KeepsKey(widget))
                return KeepKey(widget, event);
            return RefuseUnansweredAltKey(widget, event);
        }
        if (!IsCommandRunning())
            return false;
        const Gated gated = GateOf(event->type());
        if (gated == Gated::No || !widget || BelongsToRunningCommand(widget))
            return false;
        event->accept();
        if (gated == Gated::WithBeep)
            Beep();
        return true;
    }
};

// At a command's end: what the toolkit has read of the input the command held back reaches the
// gate while the command still counts as running; the clicks not read yet are refused by
// their time as they are read.
void JudgeInputHeldByCommand() {
    KeepInputReadSoFar();
    RefuseClicksMadeUntilNow();
}

void InstallCommandInputGate() {
    auto* gate = new CommandInputGate(QCoreApplication::instance());
    gGate = gate;
    QCoreApplication::instance()->installEventFilter(gate);
    TakeKeysFromTheWindowSystem();
    TakeClicksFromTheWindowSystem();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, gate,
                         GiveKeysToBoxWaitingAgain);
    SetWorkWindowProbe({[]() -> const QObject* { return QApplication::activeModalWidget(); },
                        InBoxOnTop, PostGivingKeysTypedAhead});
    SetTypedAheadKeeping(IsCommandRunning);
    SetCommandEndStep(JudgeInputHeldByCommand);
}
Q_COREAPP_STARTUP_FUNCTION(InstallCommandInputGate)

} // namespace
