#pragma once
// The program's commands and windows wired to its main window as the program runs them: the
// main window's hooks, the report file commands, the worksheet windows, the main commands,
// the Edit Check Results window and the filing commands. The program and the tests that drive
// it whole (tests/app/command_burst_xcb_tests.cpp) call this one function.

class frmMain;

void InstallProgramCommands(frmMain& main);
