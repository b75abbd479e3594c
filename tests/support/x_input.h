#pragma once
// Keys and clicks given through the X server, as a user's keyboard and mouse give them
// (xdotool's XTEST requests): they pass through the X queue and the program's own event
// handling, where QTest's events are handed to a widget directly.
//
//     SendXInput({"key", "F4", "ctrl+F1"});                  // two keys, 12 ms apart
//     SendXInput({"windowfocus", XWindowId(main), "key", "alt+r", "c"});
//     SendXInput(XClickAt(button) + QStringList{"key", "ctrl+F1"});
//     SendXInput({"key", "alt+p", "sleep", "0.1", "key", "alt+c"}, XInputPace::Live);

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;
class QWidget;
class QWindow;

namespace wintest {

// Whether xdotool is installed here.
bool XInputAvailable();

// How the program meets the input. Queued: xdotool runs to its end while the program
// processes nothing, so every key of the call is queued at the X server before the program
// sees the first (a second command pressed while the first one's key is still on its way).
// Live: the program runs on while xdotool types, as when the user goes on typing while a
// command runs.
enum class XInputPace { Queued, Live };

// Runs xdotool with these arguments to its end; false (with a test failure) when it could
// not run or failed.
bool SendXInput(const QStringList& arguments, XInputPace pace = XInputPace::Queued);

// xdotool started with these arguments and left to type while the caller returns to whatever
// event loop runs (a box's own, say): the program meets each key as it comes, as it meets a
// user's typing, in no loop of the test's. finish() waits for xdotool's end; false (with a
// test failure) when it could not run or failed. The destructor waits too.
class XInputInBackground {
public:
    explicit XInputInBackground(const QStringList& arguments);
    ~XInputInBackground();
    XInputInBackground(const XInputInBackground&) = delete;
    XInputInBackground& operator=(const XInputInBackground&) = delete;

    bool finish();

private:
    QStringList arguments_;
    std::unique_ptr<QProcess> xdotool_;
    bool finished_ = false;
};

// The X window of a shown top-level widget, as xdotool names it.
QString XWindowId(QWidget* window);

// xdotool's arguments for a left click at the middle of a shown widget.
QStringList XClickAt(QWidget* widget);

// Has the window manager activate a mapped window (as a task bar does, _NET_ACTIVE_WINDOW) and
// waits, without handling any of the program's events, until the manager names it its active
// window: the keys the manager takes for itself (Alt+F4) then act on this window and no other,
// even while the program is still placing it. False (with a test failure naming the active
// window) when the manager did not within the hang bound.
bool XManagerActivate(QWindow* window);

// Waits until the program has handled every key and click sent through the X server so far,
// those a command held back included: a marker key sent after them to this window (shown,
// the main window say) comes out after them, and is kept from the program. For a wait that
// something did not happen ("no key came out"). False (with a test failure) when the marker
// did not come out in time.
bool WaitForXInputHandled(QWidget* window);

// The windows that key presses reach while it lives, each once, in the order they first took
// one: the top-level window of the widget a press is handled in. A key kept while work runs
// counts where it is given once the work has ended, not where it was typed.
class KeyPressWindows : public QObject {
public:
    KeyPressWindows();
    ~KeyPressWindows() override;
    KeyPressWindows(const KeyPressWindows&) = delete;
    KeyPressWindows& operator=(const KeyPressWindows&) = delete;

    QList<QWidget*> windows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> windows_;
};

} // namespace wintest
