#pragma once
// Small user-interface services the engine uses while it works: the beep, the hourglass
// pointer and letting pending window events run. The engine links no widgets, so the
// beep and the pointer go through handlers that the windows install.

#include <functional>

void Beep();

// Lets the event loop process pending events (a no-op without an application object).
void DoEvents();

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
