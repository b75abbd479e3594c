#include "worksheets/s1/family_s1_windows.h"

#include "shell/worksheet_forms.h"
#include "worksheets/s1/frm_edit_s1p1.h"
#include "worksheets/s1/frm_view_s1p1.h"

void InstallWorksheetWindowsS1() {
    RegisterWorksheetWindow(QStringLiteral("frmViewS1p1"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewS1p1>(); });
    RegisterWorksheetWindow(QStringLiteral("frmEditS1p1"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditS1p1>(); });
}
