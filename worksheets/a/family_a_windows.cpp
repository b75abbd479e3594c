#include "worksheets/a/family_a_windows.h"

#include "shell/worksheet_forms.h"
#include "worksheets/a/frm_edit_a.h"
#include "worksheets/a/frm_view_a.h"

void InstallWorksheetWindowsA() {
    RegisterWorksheetWindow(QStringLiteral("frmViewA"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewA>(); });
    RegisterWorksheetWindow(QStringLiteral("frmEditA"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditA>(); });
}
