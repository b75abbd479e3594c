// The main window while an ECR build runs: its four top menus are off and the shortcuts
// under them do nothing, other loaded windows are disabled, and the activation step cannot
// turn them back on; afterwards each has the state the program last gave it.

#include "app/ecr_build_lock.h"
#include "app/frm_main.h"
#include "app/main_window_hooks.h"
#include "filing/build_windows.h"
#include "filing/ecr_build_session.h"
#include "shell/progress_line.h"

#include <QAction>
#include <QCoreApplication>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QShortcutEvent>
#include <gtest/gtest.h>

namespace {

const char* const kTopMenus[] = {"mnuReport", "mnuEdit", "mnuView", "mnuHelp"};

// F4, F7 and Ctrl+F1 to Ctrl+F4.
const char* const kShortcutItems[] = {"mnuReportCalculate",        "mnuReportPrint",
                                      "mnuReportUtilitiesReBuild", "mnuReportUtilitiesHQ",
                                      "mnuReportUtilitiesHeader",  "mnuReportUtilitiesLog"};

// How often the item runs when its shortcut reaches it (enabled for the test).
int Pressed(const frmMain& main, const char* name) {
    QAction* item = main.Menu(QString::fromLatin1(name));
    const bool enabled = item->isEnabled();
    item->setEnabled(true);
    int triggered = 0;
    const QMetaObject::Connection count =
        QObject::connect(item, &QAction::triggered, [&triggered] { ++triggered; });
    QShortcutEvent press(item->shortcut(), 0);
    QCoreApplication::sendEvent(item, &press);
    QObject::disconnect(count);
    item->setEnabled(enabled);
    return triggered;
}

// The enabled state of every named menu item of the main window.
QMap<QString, bool> ItemStates(const frmMain& main) {
    QMap<QString, bool> states;
    for (const QAction* action : main.findChildren<QAction*>())
        if (action->objectName().startsWith(QLatin1String("mnu")))
            states.insert(action->objectName(), action->isEnabled());
    return states;
}

TEST(EcrBuildLock, MenusShortcutsAndOtherWindowsOffWhileABuildRuns) {
    frmMain main;
    InstallEcrBuildLock(main);
    QWidget worksheet;
    worksheet.setObjectName(QStringLiteral("frmViewA"));
    worksheet.show();
    main.Form_Activate();
    const QMap<QString, bool> before = ItemStates(main);
    {
        EcrBuildWindowsLock lock;
        for (int pass = 0; pass < 2; ++pass) {
            for (const char* name : kTopMenus)
                EXPECT_FALSE(main.Menu(QString::fromLatin1(name))->isEnabled()) << name;
            for (const char* name : kShortcutItems)
                EXPECT_EQ(Pressed(main, name), 0) << name;
            EXPECT_EQ(main.Menu(QStringLiteral("mnu1"))->isEnabled(),
                      before.value(QStringLiteral("mnu1")));
            EXPECT_FALSE(worksheet.isEnabled());
            EXPECT_TRUE(main.isEnabled());
            // Activation while the build runs leaves everything off.
            main.Form_Activate();
        }
    }
    EXPECT_EQ(ItemStates(main), before);
    EXPECT_TRUE(worksheet.isEnabled());
    for (const char* name : kShortcutItems)
        EXPECT_EQ(Pressed(main, name), 1) << name;
    SetEcrBuildWindowsHandler({});
}

// The main window's New and Open buttons and the commands under the held top menus would
// replace or recalculate the report between the two filing files.
TEST(EcrBuildLock, NothingReplacesOrCalculatesTheReportWhileABuildRuns) {
    const char* const replacing[] = {"mnuReportNew", "mnuReportOpen", "mnuReportClose",
                                     "mnuReportSaveAs", "mnuReportCalculate"};
    frmMain main;
    InstallMainWindowHooks(main);
    main.Form_Activate();
    {
        EcrBuildSession session;
        EXPECT_TRUE(IsLongActionRunning());
        EXPECT_FALSE(main.cmdNew->isEnabled());
        EXPECT_FALSE(main.cmdOpen->isEnabled());
        for (const char* name : replacing)
            EXPECT_FALSE(main.Menu(QString::fromLatin1(name))->isEnabled()) << name;
    }
    EXPECT_FALSE(IsLongActionRunning());
    EXPECT_TRUE(main.cmdNew->isEnabled());
    EXPECT_TRUE(main.cmdOpen->isEnabled());
    EXPECT_TRUE(main.Menu(QStringLiteral("mnuReport"))->isEnabled());
    SetEcrBuildWindowsHandler({});
    SetLongActionHandler({});
    SetProgressLineHooks({});
}

} // namespace
