#pragma once
// The main window's menu items that act on the open report, and the look-up of the items that
// are not in a state a test expects.

#include "app/frm_main.h"
#include "tests/support/qstring_printer.h"

#include <QAction>
#include <QStringList>

// On while a report is open and no window bars them: the commands on the report itself and
// the submenus that open its worksheets.
inline const QStringList kReportItems = {
    "mnuReportClose",        "mnuReportSaveAs",
    "mnuReportCalculate",    "mnuReportPrint",
    "mnuReportPrintSelect",  "mnuReportUtilities",
    "mnuReportUtilitiesHQ",  "mnuReportUtilitiesHeader",
    "mnuReportUtilitiesLog", "mnuReportUtilitiesReBuild",
    "mnuEditOpen",           "mnuViewOpen",
};
// Every item that needs a report: none is on while no report is open.
inline const QStringList kItemsNeedingAReport =
    kReportItems + QStringList{"mnuEditOpenS1p2", "mnuViewOpenS1p2", "mnuEditClose",
                               "mnuViewCloseAll", "mnuReportSubmit"};

// The names among `names` whose enabled state is not `enabled`.
inline QStringList ItemsNotInState(const frmMain& main, const QStringList& names, bool enabled) {
    QStringList wrong;
    for (const QString& name : names) {
        if (main.Menu(name)->isEnabled() != enabled)
            wrong << name;
    }
    return wrong;
}
