/*
 * Fills in and runs the file and printer dialogs, each modal over DialogOwner's window. Both call
 * KeepInputReadSoFar once the dialog is built and before exec, which blocks the window that input
 * was meant for. The file dialog's choice comes back as a path, the printer dialog's stays in the
 * shared ProgramPrinter.
 */
#include "platform/qt/qt_handlers.h"
#include "platform/qt/typed_ahead_keys.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
bool IsWildcard(const QString& name) {
    return name.contains(u'*') || name.contains(u'?');
}
} // namespace

QWidget* DialogOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    if (!request.startFolder.isEmpty())
        dialog.setDirectory(request.startFolder);
    const QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1: 2 picks filters[1], while 0 or a number past the end falls
        // back to the first filter.
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
    }
    QString extension = request.defaultExtension;
    dialog.setDefaultSuffix(extension.remove(0, extension.startsWith(u'.') ? 1 : 0));
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.has(cdl::OverwritePrompt));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.has(cdl::FileMustExist) ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
    }
    // A name such as "*.txt" is a pattern, not a file, and is not preselected.
    if (!request.fileName.isEmpty() && !IsWildcard(request.fileName))
        dialog.selectFile(request.fileName);
}

QString ShowQtFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(DialogOwner());
    ConfigureFileDialog(dialog, request);
    KeepInputReadSoFar();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Cancelling gives an empty string.
    return accepted ? dialog.selectedFiles().value(0) : QString();
}

QPrinter& ProgramPrinter() {
    // Made on the first call and kept until exit, so the printer chosen in one dialog is still set
    // in the next.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool ShowQtPrinterDialog() {
    QPrintDialog dialog(&ProgramPrinter(), DialogOwner());
    KeepInputReadSoFar();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return accepted;
}
