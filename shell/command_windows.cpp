/*
 * Holds one program-wide pair of callbacks; each of the two calls runs its own callback, or does
 * nothing while that one is empty.
 */
#include "shell/command_windows.h"

#include <utility>

namespace {
CommandWindowSteps& Steps() {
    static CommandWindowSteps steps;
    return steps;
}
} // namespace

CommandWindowSteps SetCommandWindowSteps(CommandWindowSteps steps) {
    return std::exchange(Steps(), std::move(steps));
}

void NoteCommandWindowsFromNow() {
    if (Steps().started)
        Steps().started();
}

void BringCommandWindowForward() {
    if (Steps().ending)
        Steps().ending();
}
