#pragma once
// Registers the windows of worksheets S, S-2 and S-3 with the window framework.
void InstallWorksheetWindowsS();
