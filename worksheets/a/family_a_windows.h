#pragma once
// Registers the windows of the worksheet A family with the window framework.
void InstallWorksheetWindowsA();
