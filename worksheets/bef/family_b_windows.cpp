/*
 * Registers a loader under the name of each window of worksheets B and B-1, so a window is built
 * only when its loader is called. The edit windows also supply the rules that tell which cells are
 * typed.
 */
#include "worksheets/bef/family_b_windows.h"

#include "shell/worksheet_forms.h"
#include "worksheets/bef/frm_b1p1.h"
#include "worksheets/bef/frm_edit_bp1.h"
#include "worksheets/bef/frm_view_bp1.h"
#include "worksheets/bef/frm_view_bp2.h"
#include "worksheets/worksheet_windows.h"

void InstallWorksheetWindowsB() {
    // The installer for worksheets E, E-1 and F-1 makes this call too, so it happens twice when
    // both run.
    InstallWholeReportCalculation();
    RegisterWorksheetWindow(QStringLiteral("frmViewBp1"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewBp1>(); });
    RegisterWorksheetWindow(QStringLiteral("frmEditBp1"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditBp1>(); });
    RegisterWorksheetWindow(QStringLiteral("frmViewBp2"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewBp2>(); });
    RegisterWorksheetWindow(QStringLiteral("frmViewB1p1"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewB1p1>(); });
    RegisterWorksheetWindow(QStringLiteral("frmEditB1p1"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditB1p1>(); });
    // The rules are keyed by item code, not by window name.
    SetTypedCellRule(QStringLiteral("Bp1"), frmEditBp1::TypedCell);
    SetTypedCellRule(QStringLiteral("B1"), frmEditB1p1::TypedCell);
}
