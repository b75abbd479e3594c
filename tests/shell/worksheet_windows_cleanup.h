#pragma once
// The end of a worksheet window test: every window but the main one goes before the report
// file is closed (their data controls hold its rows), then the main window and the
// framework's reload hook.

#include "app/frm_main.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_refresh.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <memory>

inline void CloseWorksheetWindowsAfterTest(std::unique_ptr<frmMain>& main) {
    for (QWidget* window : LoadedWindows())
        if (window != main.get())
            delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    SetWorksheetRefreshHandler({});
}
