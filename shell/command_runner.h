#pragma once
// One command at a time. Every command the user starts (a menu item or its key, a welcome
// button, a worksheet window's buttons and keys, the identity change, the results window's
// buttons, Exit) starts through RunAsCommand or a CommandScope, which marks it as running
// for its whole length, its boxes, dialogs and event spins included. While one runs no other
// starts: the start is refused with a beep. Keys and clicks meant for any window but the
// boxes and dialogs the running command opens are dropped with a beep, not kept to run later
// (the input gate: shell/command_input_gate.cpp), and DoEvents lets none through
// (platform/ui_services.h).

#include "platform/ui_services.h"

#include <functional>
#include <optional>

// True from the start of a command to its end.
bool IsCommandRunning();

// Marks a command for its lifetime, when it may start: Started() is false (after a beep)
// when another command runs, and the caller must then do nothing.
class CommandScope {
public:
    CommandScope();
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

    bool Started() const { return started_; }

private:
    bool started_ = false;
    std::optional<UserInputHold> input_;
};

// Runs the command in a CommandScope; false (nothing run) when another command runs.
bool RunAsCommand(const std::function<void()>& command);

// For tests: the deepest that commands have nested since the last reset (1 when commands ran
// one at a time, 0 when none ran).
int CommandNestingHighWater();
void ResetCommandNestingHighWater();
