#pragma once
// The window a command opens is the one the user goes on in: when the command ends it is on
// top and active, its first field holding the focus, however the command was started (its
// key, a menu, Return on a box, a click), with a window manager or without. The engine links
// no widgets: the windows' side (shell/command_window_forward.cpp) installs the steps, which
// the command runner takes as a command starts and first as it ends, before the input it
// held back goes out (to that window).

#include <functional>

struct CommandWindowSteps {
    // A command starts: the windows shown or raised from now on are its own.
    std::function<void()> started;
    // It ends: the last of them still shown comes forward, and is active on return.
    std::function<void()> ending;
};
// Installs the steps; returns the previous ones. With none installed nothing happens.
CommandWindowSteps SetCommandWindowSteps(CommandWindowSteps steps);

void NoteCommandWindowsFromNow();
void BringCommandWindowForward();
