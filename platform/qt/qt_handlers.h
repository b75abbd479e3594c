#pragma once
// The Qt side of the platform services: message boxes, file and printer dialogs, the
// beep and the hourglass. The program installs them once at start-up.

#include "platform/file_dialogs.h"
#include "platform/msgbox.h"

class QFileDialog;
class QPrinter;
class QWidget;

// Installs every Qt handler below in the engine's service hooks.
void InstallQtHandlers();

int ShowQtMessageBox(const MessageBoxRequest& request);
QString ShowQtFileDialog(const FileDialogRequest& request);
// The printer set-up dialog for the program's printer.
bool ShowQtPrinterDialog();

// The window a box or dialog opens over: the box or dialog on top, else the active window.
// A dialog opened from a dialog belongs to it even while no window of the program is active
// (the window manager's activation not handled yet): left without one, the toolkit counts it
// blocked by the dialog below once it closes and drops the keys typed as it closed.
QWidget* DialogOwner();

// Sets up a file dialog from a request (title, folder, filters, extension, options).
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// The printer the program prints on: the one last chosen in the printer set-up dialog,
// the system's default until then.
QPrinter& ProgramPrinter();
