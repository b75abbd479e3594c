#include "shell/command_runner.h"

#include "shell/command_windows.h"

#include <utility>

namespace {
std::function<void()> gJudgeHeldInput;
} // namespace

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
    // The window system's own events that came while the command ran (the keyboard moving on
    // as its dialogs closed) are handled before the keys typed meanwhile go out, as they came
    // before them.
    DoEvents();
    // What the user typed or clicked while the command ran stays queued for the event loop, in
    // order: judged now as input made while the command ran.
    input_.reset();
    if (gJudgeHeldInput)
        gJudgeHeldInput();
    work_.reset();
}

std::function<void()> SetCommandEndStep(std::function<void()> judgeHeldInput) {
    return std::exchange(gJudgeHeldInput, std::move(judgeHeldInput));
}

bool RunAsCommand(const std::function<void()>& command) {
    const CommandScope scope;
    if (!scope.Started())
        return false;
    command();
    return true;
}
