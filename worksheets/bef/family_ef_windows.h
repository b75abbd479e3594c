#pragma once
// Registers the view and edit windows of worksheets E, E-1 and F-1 with the window framework.
void InstallWorksheetWindowsEF();
