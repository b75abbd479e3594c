#pragma once
// The worksheet windows of every family, and the framework that opens them, wired into the
// main window at start-up.

class frmMain;

void InstallWorksheetWindows(frmMain& main);
