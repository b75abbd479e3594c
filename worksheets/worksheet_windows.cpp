/*
 * Passes the main window to the framework first, then runs the five family installs, which take no
 * arguments.
 */
#include "worksheets/worksheet_windows.h"

#include "shell/worksheet_forms.h"
#include "shell/worksheet_refresh.h"
#include "store/calc_driver.h"
#include "worksheets/a/family_a_windows.h"
#include "worksheets/bef/family_b_windows.h"
#include "worksheets/bef/family_ef_windows.h"
#include "worksheets/s/family_s_windows.h"
#include "worksheets/s1/family_s1_windows.h"

void InstallWorksheetWindows(MainWindowLink& main) {
    InstallWorksheetFramework(main);
    InstallWorksheetWindowsA();
    InstallWorksheetWindowsS();
    InstallWorksheetWindowsB();
    InstallWorksheetWindowsS1();
    InstallWorksheetWindowsEF();
}

void InstallWholeReportCalculation() {
    // Only the function's address is handed over, so nothing is calculated here, and each repeat
    // call passes the same one.
    SetWholeReportCalculation(&CalcAllWorksheets);
}
