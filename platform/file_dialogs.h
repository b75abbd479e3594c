#pragma once
// The file open/save dialogs and the printer set-up dialog. Like MsgBox, the engine asks
// through a handler: the windows install the Qt dialogs, tests a scripted responder.

#include <QString>
#include <QStringList>
#include <functional>

// Option flags of the old common dialog, kept so that callers read as before.
namespace cdl {
constexpr int OverwritePrompt = 0x2, HideReadOnly = 0x4, PathMustExist = 0x800,
              FileMustExist = 0x1000;
} // namespace cdl

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title{};
    QString startFolder{};
    // Preset file name; a wildcard name such as "*.CRF" only preselects the folder.
    QString fileName{};
    // Either the old form "Description|pattern|Description|pattern" (patterns separated by
    // ';') or a Qt name filter list separated by ";;".
    QString filter{};
    int filterIndex = 1;        // 1-based, as the old dialog counted
    QString defaultExtension{}; // with or without the leading point; added to a typed name
    int flags = 0;              // cdl:: values
    bool has(int flag) const { return (flags & flag) != 0; }
};

// Returns the chosen full path, or an empty string when the user cancelled.
using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;
// Returns true when the user confirmed the printer set-up dialog.
using PrinterDialogHandler = std::function<bool()>;

QString ShowFileDialog(const FileDialogRequest& request);
bool ShowPrinterDialog();

// Install the handlers; each returns the previous one. With no handler installed a file
// dialog is cancelled and the printer dialog declined.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
PrinterDialogHandler SetPrinterDialogHandler(PrinterDialogHandler handler);

// The request's filter as Qt name filters ("Cost Report Files (*.CRF)").
QStringList NameFilters(const QString& filter);
