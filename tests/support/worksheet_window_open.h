#pragma once
// Opening a worksheet window through the framework, as the menus do: the steps every
// worksheet window test, and the main window's, begin with.

#include "shell/worksheet_forms.h"
#include "shell/worksheet_window.h"

// Opens (or brings forward) the window of the worksheet in the mode ("view", "edit").
inline WorksheetWindow* OpenWorksheetWindow(const char* mode, const char* code) {
    OpenWorksheetForm(QLatin1String(mode), QLatin1String(code));
    return dynamic_cast<WorksheetWindow*>(
        FindWorksheetForm(QLatin1String(mode), QLatin1String(code)));
}

namespace wintest {

// The same on a real display (window_test_helper.h): the window shown and active, as a user
// finds it once it has opened. nullptr, with a test failure, when there is no such window or
// it did not become active.
WorksheetWindow* OpenActiveWorksheetWindow(const char* mode, const char* code);

} // namespace wintest
