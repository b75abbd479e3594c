#pragma once
// Registers the windows of worksheets B and B-1 with the window framework.
void InstallWorksheetWindowsB();
