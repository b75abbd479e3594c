// The main window's activation step: every menu item's enabled state from whether a report
// file is open, which windows are loaded and whether a long action runs, and the S-1 Part
// II entries of the Edit and View menus from the open report.

#include "app/frm_main.h"

#include "platform/db/db_error.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "shell/long_action.h"
#include "shell/state_codes.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace {
// Off unless a report file is open.
const QStringList kReportMenus = {
    QStringLiteral("mnuEditClose"),
    QStringLiteral("mnuEditOpen"),
    QStringLiteral("mnuEditOpenS1p2"),
    QStringLiteral("mnuReportCalculate"),
    QStringLiteral("mnuReportClose"),
    QStringLiteral("mnuReportPrint"),
    QStringLiteral("mnuReportPrintSelect"),
    QStringLiteral("mnuReportSaveAs"),
    QStringLiteral("mnuReportUtilities"),
    QStringLiteral("mnuReportUtilitiesHeader"),
    QStringLiteral("mnuReportUtilitiesHQ"),
    QStringLiteral("mnuReportUtilitiesLog"),
    QStringLiteral("mnuReportUtilitiesReBuild"),
    QStringLiteral("mnuViewCloseAll"),
    QStringLiteral("mnuViewOpen"),
    QStringLiteral("mnuViewOpenS1p2"),
};

// On while a report file is open and no dialog window is loaded.
const QStringList kReportFileCommands = {
    QStringLiteral("mnuReportClose"),
    QStringLiteral("mnuReportOpen"),
    QStringLiteral("mnuReportPrint"),
    QStringLiteral("mnuReportPrintSelect"),
    QStringLiteral("mnuReportSaveAs"),
    QStringLiteral("mnuReportCalculate"),
    QStringLiteral("mnuReportUtilities"),
    QStringLiteral("mnuReportUtilitiesHQ"),
    QStringLiteral("mnuReportUtilitiesHeader"),
    QStringLiteral("mnuReportUtilitiesLog"),
    QStringLiteral("mnuReportUtilitiesReBuild"),
};

// Off while a long action runs, whatever else holds: every command that would close,
// replace, rebuild, print or calculate the report, open or close its windows, or end the
// program under the action. The runner refuses every start then (shell/command_runner.h).
const QStringList kOffDuringLongAction = {
    QStringLiteral("mnuReportNew"),
    QStringLiteral("mnuReportOpen"),
    QStringLiteral("mnuReportClose"),
    QStringLiteral("mnuReportSaveAs"),
    QStringLiteral("mnuReportEditCheck"),
    QStringLiteral("mnuReportCalculate"),
    QStringLiteral("mnuReportPrinterSetup"),
    QStringLiteral("mnuReportPrintSelect"),
    QStringLiteral("mnuReportPrint"),
    QStringLiteral("mnuReportManually"),
    QStringLiteral("mnuReportElectronically"),
    QStringLiteral("mnuReportUtilities"),
    QStringLiteral("mnuReportUtilitiesReBuild"),
    QStringLiteral("mnuReportUtilitiesHQ"),
    QStringLiteral("mnuReportUtilitiesHeader"),
    QStringLiteral("mnuReportUtilitiesLog"),
    QStringLiteral("mnuReportExit"),
    QStringLiteral("mnuEditOpen"),
    QStringLiteral("mnuEditOpenS1p2"),
    QStringLiteral("mnuEditClose"),
    QStringLiteral("mnuViewOpen"),
    QStringLiteral("mnuViewOpenS1p2"),
    QStringLiteral("mnuViewCloseAll"),
};

// A loaded dialog window bars opening reports and worksheet windows until it is closed.
const QStringList kBarredByDialog = {
    QStringLiteral("mnuEditOpen"),     QStringLiteral("mnuEditClose"),
    QStringLiteral("mnuReportOpen"),   QStringLiteral("mnuViewOpen"),
    QStringLiteral("mnuViewCloseAll"),
};
} // namespace

void frmMain::Form_Activate() {
    ApplyMenuStates();
    DisableItemsWithoutCommand();
    ApplyLongActionState();
}

void frmMain::ApplyLongActionState() {
    const bool running = IsLongActionRunning();
    if (running)
        SetMenusEnabled(kOffDuringLongAction, false);
    cmdNew->setEnabled(!running);
    cmdOpen->setEnabled(!running);
}

void frmMain::DisableItemsWithoutCommand() {
    for (QAction* item : commandItems_)
        if (!commands_.value(item->objectName()))
            item->setEnabled(false);
}

void frmMain::ApplyMenuStates() {
    LoadStateCodes();
    QAction* submit = Menu(QStringLiteral("mnuReportSubmit"));
    QAction* editCheck = Menu(QStringLiteral("mnuReportEditCheck"));
    const bool mayFile = submit->isEnabled();
    for (QAction* action : findChildren<QAction*>()) {
        if (action->objectName().startsWith(QLatin1String("mnu")))
            action->setEnabled(true);
    }
    // The build menu keeps its state: only Calculate (and Debug mode, below) turns it on.
    submit->setEnabled(mayFile);
    editCheck->setVisible(gDebug);
    SetMenusEnabled(kReportMenus, false);
    if (!IsReportOpen())
        return;

    SetMenusEnabled({QStringLiteral("mnuEditOpen"), QStringLiteral("mnuViewOpen")}, true);
    if (!ApplyLoadedWindowStates())
        return;
    RebuildSiteReportEntries();
    SetMenusEnabled(kReportFileCommands, true);
    if (gDebug)
        submit->setEnabled(true);
    editCheck->setVisible(gDebug);
}

void frmMain::SetMenusEnabled(const QStringList& names, bool enabled) {
    for (const QString& name : names) {
        if (QAction* action = Menu(name))
            action->setEnabled(enabled);
    }
}

// Close All Edits and Close All Views follow the worksheet windows that are loaded; a
// dialog window bars the report and worksheet commands. Returns false when a dialog
// window is loaded.
bool frmMain::ApplyLoadedWindowStates() {
    const QList<QWidget*> windows = LoadedWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        switch (WindowRoleOfName((*window)->objectName())) {
        case WindowRole::View:
            SetMenusEnabled({QStringLiteral("mnuViewCloseAll")}, true);
            break;
        case WindowRole::Edit:
            SetMenusEnabled({QStringLiteral("mnuEditClose")}, true);
            break;
        case WindowRole::Main:
        case WindowRole::Passive:
            break;
        case WindowRole::Dialog:
            SetMenusEnabled(kBarredByDialog, false);
            return false;
        }
    }
    return true;
}

// One entry under each S-1 Part II submenu per report, in the order of their names. The
// submenus stay disabled when the report has none; element 0 is never removed.
void frmMain::RebuildSiteReportEntries() {
    QList<SiteReportEntry> reports;
    try {
        reports = siteReports_();
        lastActivationError_.clear();
    } catch (const DbError& error) {
        // Every activation would fail alike: report it once, not at each reactivation
        // that closing the message box itself brings.
        if (error.description() != lastActivationError_) {
            lastActivationError_ = error.description();
            MsgBox(error.description(), vb::Critical);
        }
    }
    for (int n = 0; n < reports.size(); ++n) {
        for (const bool edit : {true, false}) {
            Menu(edit ? QStringLiteral("mnuEditOpenS1p2") : QStringLiteral("mnuViewOpenS1p2"))
                ->setEnabled(true);
            if (SiteReportItems(edit).size() <= n)
                AddSiteReportItem(edit);
            QAction* item = SiteReportItems(edit).at(n);
            // A name's own ampersands are shown, not taken as the item's access key.
            item->setText(
                SiteReportCaption(reports.at(n)).replace(QLatin1Char('&'), QStringLiteral("&&")));
            item->setEnabled(true);
            item->setVisible(true);
        }
    }
    const qsizetype keep = qMax<qsizetype>(reports.size(), 1);
    for (QList<QAction*>* items : {&editSiteReports_, &viewSiteReports_}) {
        while (items->size() > keep)
            delete items->takeLast();
    }
}
