#pragma once
// Connects the engine's progress line, long-action notices and the ECR build's lock to the
// main window.

class frmMain;

// While a long action runs, the commands that would close or replace the open report file
// (and Calculate) are disabled; when it ends the activation step sets the menus again.
void InstallMainWindowHooks(frmMain& main);
