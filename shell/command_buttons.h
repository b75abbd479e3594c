#pragma once
// A window's button whose click starts a command. The click runs through the command runner
// (shell/command_runner.h), so that a click that comes while other work runs is refused with
// a beep like any other start; that includes the click a button's Alt key gives from a timer
// about 100 ms after the key, which no input gate sees. A click that reaches a button whose
// window was closed meanwhile (by the command that ran before it) does nothing.

#include <functional>

class QAbstractButton;

void ConnectCommandButton(QAbstractButton* button, std::function<void()> command);
