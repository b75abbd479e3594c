#pragma once
// One command at a time. Every command the user starts (a menu item or its key, a welcome
// button, a window's buttons and keys, a close, Exit) starts through RunAsCommand or a
// CommandScope, which marks it as work (shell/work_scope.h) for its whole length, its
// boxes, dialogs and event spins included. The runner is the one gate: while any work runs
// (a command, a long action, an entry's commit) no command starts, and the start is refused
// with one beep. Clicks meant for any window but the boxes and dialogs the running work opens
// are dropped with a beep; keys typed meanwhile are kept, in order, and given when the command
// ends to the window and widget that have the focus then (the input gate:
// shell/command_input_gate.cpp, platform/qt/typed_ahead_keys.h). DoEvents lets no input
// through a command (platform/ui_services.h).

#include "platform/ui_services.h"
#include "shell/work_scope.h"

#include <functional>
#include <optional>

// True while any work runs: a command, a long action, an entry's commit.
bool IsCommandRunning();

// Marks a command for its lifetime, when it may start: Started() is false (after a beep)
// when other work runs, and the caller must then do nothing.
class CommandScope {
public:
    CommandScope();
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

    bool Started() const { return started_; }

private:
    bool started_ = false;
    std::optional<WorkScope> work_;
    std::optional<UserInputHold> input_;
};

// The windows' side of a command's end (the input gate, shell/command_input_gate.cpp): the
// input the command held back is judged as the command ends, while it still counts as
// running. The keys typed meanwhile are kept and go, once the event that started the command
// has been handled to its end, to the window that has the focus then; the clicks made
// meanwhile are refused, those not read yet included. Without it installed nothing happens.
// Installs it; returns the previous one.
std::function<void()> SetCommandEndStep(std::function<void()> judgeHeldInput);

// Runs the command in a CommandScope; false (nothing run) when other work runs.
bool RunAsCommand(const std::function<void()>& command);
