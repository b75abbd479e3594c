#pragma once
// Registers the view and edit windows of worksheet S-1 Part I with the window framework.
void InstallWorksheetWindowsS1();
