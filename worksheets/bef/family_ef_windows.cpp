/*
 * Registers a loader under the name of each view and edit window of worksheets E, E-1 and F-1, so
 * a window is built only when its loader is called. Worksheet E also gets a rule for its typed
 * cells.
 */
#include "worksheets/bef/family_ef_windows.h"

#include "shell/worksheet_forms.h"
#include "worksheets/bef/frm_edit_ef.h"
#include "worksheets/bef/frm_view_ef.h"
#include "worksheets/worksheet_windows.h"

void InstallWorksheetWindowsEF() {
    InstallWholeReportCalculation();
    RegisterWorksheetWindow(QStringLiteral("frmViewE"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewE>(); });
    RegisterWorksheetWindow(QStringLiteral("frmViewE1"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewE1>(); });
    RegisterWorksheetWindow(QStringLiteral("frmViewF1"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewF1>(); });
    RegisterWorksheetWindow(QStringLiteral("frmEditE"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditE>(); });
    RegisterWorksheetWindow(QStringLiteral("frmEditE1"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditE1>(); });
    RegisterWorksheetWindow(QStringLiteral("frmEditF1"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditF1>(); });
    // The rule is a static function of the edit window, so it can be asked while no window is
    // open. E-1 and F-1 get none here.
    SetTypedCellRule(QStringLiteral("E"), frmEditE::TypedCell);
}
