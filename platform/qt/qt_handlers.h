#pragma once
// The Qt side of the platform services: message boxes, file and printer dialogs, the
// beep and the hourglass. The program installs them once at start-up.

#include "platform/file_dialogs.h"
#include "platform/msgbox.h"

class QFileDialog;
class QPrinter;

// Installs every Qt handler below in the engine's service hooks.
void InstallQtHandlers();

int ShowQtMessageBox(const MessageBoxRequest& request);
QString ShowQtFileDialog(const FileDialogRequest& request);
// The printer set-up dialog for the program's printer.
bool ShowQtPrinterDialog();

// Sets up a file dialog from a request (title, folder, filters, extension, options).
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// The printer the program prints on: the one last chosen in the printer set-up dialog,
// the system's default until then.
QPrinter& ProgramPrinter();
