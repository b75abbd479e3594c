#include "shell/command_runner.h"

#include "shell/command_windows.h"

bool IsCommandRunning() {
    return IsWorkRunning();
}

CommandScope::CommandScope() {
    if (IsWorkRunning()) {
        Beep();
        return;
    }
    started_ = true;
    work_.emplace();
    input_.emplace();
    NoteCommandWindowsFromNow();
}

CommandScope::~CommandScope() {
    if (!started_)
        return;
    BringCommandWindowForward();
    // What the user typed or clicked while the command ran and the window system still holds
    // goes now, while the command still counts as running: the input gate keeps the keys and
    // refuses the clicks. The keys then go on from the event loop, once the event that started
    // the command has been handled to its end (the focus put back in the grid after Add, say),
    // to the window that has the focus then.
    input_.reset();
    DeliverHeldUserInput();
    work_.reset();
}

bool RunAsCommand(const std::function<void()>& command) {
    const CommandScope scope;
    if (!scope.Started())
        return false;
    command();
    return true;
}
