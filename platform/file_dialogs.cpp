/*
 * Hands each request to the handler installed for it; without one, a note goes to stderr and the
 * caller gets the answer of a cancelled dialog. The handlers are shared by the whole program.
 * NameFilters stands apart and only rewrites filter text for Qt.
 */
#include "platform/file_dialogs.h"

#include <QTextStream>
#include <utility>

namespace {
FileDialogHandler gFileDialogHandler;
PrinterDialogHandler gPrinterDialogHandler;

void ReportNoHandler(const QString& what) {
    QTextStream(stderr) << what << ": no dialog available, treated as cancelled" << Qt::endl;
}
} // namespace

QString ShowFileDialog(const FileDialogRequest& request) {
    if (gFileDialogHandler)
        return gFileDialogHandler(request);
    ReportNoHandler(request.title);
    return QString();
}

bool ShowPrinterDialog() {
    if (gPrinterDialogHandler)
        return gPrinterDialogHandler();
    ReportNoHandler(QStringLiteral("Printer Setup"));
    return false;
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    // The old handler comes back to the caller, who can install it again later; an empty handler
    // brings back the cancelled answer.
    return std::exchange(gFileDialogHandler, std::move(handler));
}

PrinterDialogHandler SetPrinterDialogHandler(PrinterDialogHandler handler) {
    return std::exchange(gPrinterDialogHandler, std::move(handler));
}

QStringList NameFilters(const QString& filter) {
    if (!filter.contains(QLatin1Char('|')))
        return filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts are taken in pairs, and a last description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QString patterns =
            parts.at(i + 1).trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses; most old descriptions already
        // end with them.
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        // "Text|*.txt;*.csv" gives "Text (*.txt *.csv)", while "Text (*.txt)|*.txt" keeps its
        // description and does not get the patterns twice.
        result << (description.endsWith(shown) ? description
                                               : description + QLatin1Char(' ') + shown);
    }
    return result;
}
