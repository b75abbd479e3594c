#pragma once
// The main window's side of an ECR build: the four top menus "&Report File", "&Edit",
// "&View" and "&Help" are off, the shortcuts of the items under them do nothing, and every
// other loaded window is disabled, until the build ends. A top menu that the activation
// step turns on meanwhile stays off and takes that state when the build ends.

class frmMain;

// Installs the handler the build calls (SetEcrBuildWindowsHandler).
void InstallEcrBuildLock(frmMain& main);
