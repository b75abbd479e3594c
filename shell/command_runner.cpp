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
    // refuses the clicks. The keys then go on to the window that has the focus once it ended.
    input_.reset();
    DeliverHeldUserInput();
    work_.reset();
    DeliverTypedAheadKeys();
}

bool RunAsCommand(const std::function<void()>& command) {
    const CommandScope scope;
    if (!scope.Started())
        return false;
    command();
    return true;
}
