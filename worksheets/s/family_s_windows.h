#pragma once
// Registers the S-2 windows and the S-3 Part I edit window with the window framework.
void InstallWorksheetWindowsS();
