#pragma once
// Long actions: report creation, opening (with its upgrade), Close, Save As, ReBuild, the
// whole-report calculation, printing and the ECR build. They let pending window events run
// while they work (the windows repaint), but no user input: keys and clicks wait for the
// end (platform/ui_services.h), so no command starts and nothing is typed in the middle of
// one. A long action is work (shell/work_scope.h): while one runs, the command runner refuses
// every start (shell/command_runner.h), and the main window keeps the commands that would
// close, replace, rebuild, print or calculate the report off; it learns of the start and the
// end through the handler it installs.

#include "platform/ui_services.h"
#include "shell/work_scope.h"

#include <functional>

// True from the start of the outermost long action to its end.
bool IsLongActionRunning();

// Called with true when the first long action starts and false when the last one ends.
using LongActionHandler = std::function<void(bool running)>;
// Installs the handler; returns the previous one.
LongActionHandler SetLongActionHandler(LongActionHandler handler);

// Marks a long action for its lifetime, as work (shell/work_scope.h). Guards nest; when the
// outermost one ends, however it ends (an error included), the progress line is hidden and the
// handler is told, so the menus come back.
class LongActionGuard {
public:
    LongActionGuard();
    ~LongActionGuard();
    LongActionGuard(const LongActionGuard&) = delete;
    LongActionGuard& operator=(const LongActionGuard&) = delete;

private:
    WorkScope work_;
    UserInputHold input_;
};
