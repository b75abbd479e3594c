#pragma once
// Small user-interface services the engine uses while it works: the beep, the hourglass
// pointer and letting pending window events run. The engine links no widgets, so the
// beep and the pointer go through handlers that the windows install.

#include <functional>

void Beep();

// Lets the event loop process pending events (a no-op without an application object).
// While a UserInputHold lives, keys and mouse clicks are not among them: they wait in the
// window system's queue, in order, and the event loop reads them once the work has ended (the
// input gate, shell/command_input_gate.cpp). Every event spin of the program goes through here.
void DoEvents();

// How deep event spins run now: the event loops (the program's, a box's, a dialog's, a pop-up
// menu's) and DoEvents. Code running deeper than where a piece of work began was started by
// an event, not called by that work (see shell/work_scope.h).
int EventSpinDepth();

// Runs DoEvents, waiting in it for each next event rather than sleeping, until done() holds or
// boundMs have passed; whether done() holds. For waiting on the window system (a window
// mapped, activated): its events, or the bound's timer, wake the wait.
bool DoEventsUntil(const std::function<bool()>& done, int boundMs);

// Keeps user input out of DoEvents while it lives (a long action letting the windows
// repaint must not be entered by a command or a keystroke). Holds nest.
class UserInputHold {
public:
    UserInputHold();
    ~UserInputHold();
    UserInputHold(const UserInputHold&) = delete;
    UserInputHold& operator=(const UserInputHold&) = delete;
};

// Shows the hourglass pointer while it lives. Nested guards keep one hourglass up until
// the outermost ends.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

using BeepHandler = std::function<void()>;
// Called with true when the first hourglass goes up and false when the last comes down.
using HourglassHandler = std::function<void(bool shown)>;

// Install the handlers; each returns the previous one. With none installed the beep is
// silent and the pointer unchanged.
BeepHandler SetBeepHandler(BeepHandler handler);
HourglassHandler SetHourglassHandler(HourglassHandler handler);
