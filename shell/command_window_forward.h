#pragma once
// The window a command opened comes forward after the command has ended: the window system
// maps it and hands it the keyboard in its own time. The input gate keeps the keys typed
// meanwhile until it has come (or a bound has passed), so that they go to it.

// Whether the window a command opened has yet to take the keyboard.
bool IsCommandWindowComingForward();

// Called once it has come (or has gone, or the bound has passed): the keys kept may go.
void SetCommandWindowForwardDone(void (*keysMayGo)());
