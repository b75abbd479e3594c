#pragma once
// Long actions: report creation, the upgrade on opening and the whole-report calculation.
// They let pending window events run while they work, so the user could pick a command in
// the middle of one. While one runs, the main window disables the commands that would close
// or replace the open report file (and Calculate itself); it learns of the start and the end
// through the handler it installs.

#include <functional>

// True from the start of the outermost long action to its end.
bool IsLongActionRunning();

// Called with true when the first long action starts and false when the last one ends.
using LongActionHandler = std::function<void(bool running)>;
// Installs the handler; returns the previous one.
LongActionHandler SetLongActionHandler(LongActionHandler handler);

// Marks a long action for its lifetime. Guards nest; when the outermost one ends, however
// it ends (an error included), the progress line is hidden and the handler is told, so the
// menus come back.
class LongActionGuard {
public:
    LongActionGuard();
    ~LongActionGuard();
    LongActionGuard(const LongActionGuard&) = delete;
    LongActionGuard& operator=(const LongActionGuard&) = delete;
};
