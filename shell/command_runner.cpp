#include "shell/command_runner.h"

#include <algorithm>

namespace {
int gDepth = 0;
int gHighWater = 0;
} // namespace

bool IsCommandRunning() {
    return gDepth > 0;
}

CommandScope::CommandScope() {
    if (gDepth > 0) {
        Beep();
        return;
    }
    started_ = true;
    input_.emplace();
    gHighWater = std::max(gHighWater, ++gDepth);
}

CommandScope::~CommandScope() {
    if (!started_)
        return;
    // What the user typed or clicked while the command ran waits in the queue: it goes now,
    // while the command still counts as running, so that the input gate drops it.
    input_.reset();
    DeliverHeldUserInput();
    --gDepth;
}

bool RunAsCommand(const std::function<void()>& command) {
    const CommandScope scope;
    if (!scope.Started())
        return false;
    command();
    return true;
}

int CommandNestingHighWater() {
    return gHighWater;
}

void ResetCommandNestingHighWater() {
    gHighWater = 0;
}
