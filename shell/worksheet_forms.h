#pragma once
// The worksheet window framework: finding, opening, reloading and closing the worksheet
// windows, which it knows by their names ("frmView..." and "frmEdit...") and captions.

#include <QString>

// Closes every loaded window but the main window, asking the user first when a worksheet
// window is open (not in Debug mode). Returns true when the user declined; nothing is
// closed then.
bool CloseAllWorksheetForms();

// Whether a window of that name (any case) is loaded.
bool IsFormLoaded(const QString& windowName);
