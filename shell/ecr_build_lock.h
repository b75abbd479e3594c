#pragma once
// The main window's side of an ECR build: the four top menus "&Report File", "&Edit",
// "&View" and "&Help" and every item with a shortcut under them are off, and every other
// loaded window is disabled, until the build ends. An item that the activation step turns
// on meanwhile stays off and takes that state when the build ends.

class frmMain;

// Installs the handler the build calls (SetEcrBuildWindowsHandler).
void InstallEcrBuildLock(frmMain& main);
