#pragma once
// Registers the view and edit windows of worksheet S-1 Part I and of the site reports
// (S-1 Part II) with the window framework.
void InstallWorksheetWindowsS1();
