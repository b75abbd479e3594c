/*
 * Registers a loader under each S-1 window name, so a window is built only when its loader is
 * called. It also installs the whole-report calculation first.
 */
#include "worksheets/s1/family_s1_windows.h"

#include "shell/worksheet_forms.h"
#include "shell/worksheet_registry.h"
#include "worksheets/s1/frm_edit_s1p1.h"
#include "worksheets/s1/frm_edit_s1p2xx.h"
#include "worksheets/s1/frm_view_s1p1.h"
#include "worksheets/s1/frm_view_s1p2xx.h"
#include "worksheets/worksheet_windows.h"

void InstallWorksheetWindowsS1() {
    InstallWholeReportCalculation();
    RegisterWorksheetWindow(QStringLiteral("frmViewS1p1"),
                            [](const QString&) { return LoadWorksheetWindow<frmViewS1p1>(); });
    RegisterWorksheetWindow(QStringLiteral("frmEditS1p1"),
                            [](const QString&) { return LoadWorksheetWindow<frmEditS1p1>(); });
    // One window per site report: the code names its table, so only a site report code does.
    RegisterWorksheetWindow(QStringLiteral("frmViewS1p2xx"), [](const QString& code) -> QWidget* {
        // Any other code yields nullptr instead of a window, so whoever calls the loader must be
        // ready for that.
        return IsSiteReportCode(code) ? LoadWorksheetWindow<frmViewS1p2xx>(code) : nullptr;
    });
    RegisterWorksheetWindow(QStringLiteral("frmEditS1p2xx"), [](const QString& code) -> QWidget* {
        return IsSiteReportCode(code) ? LoadWorksheetWindow<frmEditS1p2xx>(code) : nullptr;
    });
}
