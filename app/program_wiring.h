#pragma once
// The program's commands and windows wired to its main window as the program runs them: the
// main window's hooks, the report file commands, the worksheet windows, the main commands,
// the Edit Check Results window, the filing commands and the messages window. The program and
// every test that runs its windows call this one function.

class frmMain;

void InstallProgramCommands(frmMain& main);
