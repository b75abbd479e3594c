/*
 * Connects the Qt dialogs, beep and wait cursor to the platform services.
 */
#include "platform/qt/qt_handlers.h"
#include "platform/ui_services.h"

#include <QApplication>

void InstallQtHandlers() {
    SetMessageBoxHandler(ShowQtMessageBox);
    SetFileDialogHandler(ShowQtFileDialog);
    SetPrinterDialogHandler(ShowQtPrinterDialog);
    SetBeepHandler([] { QApplication::beep(); });
    // Qt stacks override cursors: each call with true needs one with false before the normal
    // cursor returns.
    SetHourglassHandler([](bool shown) {
        if (shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}
