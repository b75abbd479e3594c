#include "shell/worksheet_forms.h"

#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "shell/message_log.h"

#include <QWidget>

bool CloseAllWorksheetForms() {
    const QList<QWidget*> windows = LoadedWindows();
    QWidget* firstWorksheet = nullptr;
    for (QWidget* window : windows)
        if (IsWorksheetWindowName(window->objectName())) {
            firstWorksheet = window;
            break;
        }
    if (!firstWorksheet)
        return false;
    if (!gDebug &&
        ShowMessage(QStringLiteral("This process requires all forms to be closed.  Pressing OK "
                                   "will close all open forms."),
                    vb::OKCancel | vb::DefaultButton2 | vb::Question,
                    QStringLiteral("Close form ") + firstWorksheet->objectName()) == vb::Cancel)
        return true;
    for (qsizetype i = windows.size() - 1; i >= 0; --i)
        if (WindowRoleOfName(windows[i]->objectName()) != WindowRole::Main)
            windows[i]->close();
    return false;
}

bool IsFormLoaded(const QString& windowName) {
    return FindLoadedWindow(windowName) != nullptr;
}
