#pragma once
// The worksheet windows of every family, and the framework that opens them, wired into the
// main window at start-up.

class MainWindowLink;

void InstallWorksheetWindows(MainWindowLink& main);

// Gives the windows' ReCalculate button the whole-report calculation; every family's
// window install runs it.
void InstallWholeReportCalculation();
