#include "worksheets/s/family_s_windows.h"

#include "shell/worksheet_window.h"
#include "worksheets/s/frm_edit_s2.h"
#include "worksheets/s/frm_edit_s3p1.h"
#include "worksheets/s/frm_view_s2.h"

void InstallWorksheetWindowsS() {
    RegisterWorksheetWindow(QStringLiteral("frmEditS2"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditS2>(); });
    RegisterWorksheetWindow(QStringLiteral("frmViewS2"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewS2>(); });
    RegisterWorksheetWindow(QStringLiteral("frmEditS3p1"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditS3p1>(); });
}
