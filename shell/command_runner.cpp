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
    // What the user typed or clicked while the command ran waits in the queue: it goes now,
    // while the command still counts as running, so that the input gate drops it.
    input_.reset();
    DeliverHeldUserInput();
}

bool RunAsCommand(const std::function<void()>& command) {
    const CommandScope scope;
    if (!scope.Started())
        return false;
    command();
    return true;
}
