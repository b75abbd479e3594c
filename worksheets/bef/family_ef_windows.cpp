#include "worksheets/bef/family_ef_windows.h"

#include "shell/worksheet_forms.h"
#include "worksheets/bef/frm_view_ef.h"

void InstallWorksheetWindowsEF() {
    RegisterWorksheetWindow(QStringLiteral("frmViewE"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewE>(); });
    RegisterWorksheetWindow(QStringLiteral("frmViewE1"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewE1>(); });
    RegisterWorksheetWindow(QStringLiteral("frmViewF1"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewF1>(); });
}
