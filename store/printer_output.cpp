/*
 * Turns a print file into a document of pages and hands it to the installed backend.
 * PrintFileToPrinter first makes sure that a backend can print, then reads the bytes, decodes them
 * into lines, splits these into pages and adds font size and quality. The backend, held in one
 * static object, must have been set through SetPrinterBackend before. Failures come back as result
 * codes, and LastPageOrientation ties this code to the page headers of the next print file.
 */
#include "store/printer_output.h"

#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/text_file.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/message_log.h"
#include "store/page_orientation.h"

#include <QFile>

namespace {
// Until a backend is installed both its functions are empty, which PrintFileToPrinter reports as
// NoPrinter.
PrinterBackend& Backend() {
    static PrinterBackend backend;
    return backend;
}

// A code counts only directly behind a form feed at the start of a line; the code characters have
// the same numbers as the orientations.
constexpr QChar kFormFeed(12);
constexpr QChar kPortraitCode(1);
constexpr QChar kLandscapeCode(2);

// The lines of a print file: CR LF ends a line (a bare LF too); the last line end closes
// the last line rather than opening an empty one.
QStringList ReadPrintLines(const QByteArray& bytes) {
    // "A\r\nB\r\n" splits into "A\r", "B\r" and "", and ends as "A" and "B". An empty file gives
    // no lines.
    QStringList lines = FromCp1252(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

bool HighQualityWanted() {
    return GetSetting(QStringLiteral("Corvale"), QStringLiteral("Printing"),
                      QStringLiteral("PrintQuality"), QStringLiteral("True")) == u"True";
}

// Returns the code so that a caller can show the error and leave in one statement.
int ReportPrintingError(const QString& description) {
    ShowMessage(QStringLiteral("The following error occurred during print of document:\n\r\r") +
                    description,
                vb::OKOnly | vb::Critical, QStringLiteral("Printing Error"));
    return print_result::PrinterFault;
}
} // namespace

PrinterBackend SetPrinterBackend(PrinterBackend backend) {
    return std::exchange(Backend(), std::move(backend));
}

QList<PrintPage> SplitPrintPages(const QStringList& lines, int firstOrientation) {
    QList<PrintPage> pages;
    int orientation = firstOrientation;
    for (const QString& line : lines) {
        QStringView rest(line);
        // Several form feeds on one line each begin a page. With first orientation 1, the lines
        // "\f" "\2" "Title" and "\f" "Next", each pair being one line, give two landscape pages:
        // the first feed only sets the orientation, as no page exists yet, and the second begins a
        // page that inherits it.
        while (rest.startsWith(kFormFeed)) {
            if (!pages.isEmpty())
                pages.append(PrintPage{orientation, {}});
            // A form feed that ends the line gives a null character here, which matches neither
            // code.
            const QChar code = rest.size() > 1 ? rest.at(1) : QChar();
            if (code == kPortraitCode || code == kLandscapeCode) {
                orientation = code == kPortraitCode ? 1 : 2;
                if (!pages.isEmpty())
                    pages.last().orientation = orientation;
                rest = rest.mid(2);
            } else {
                rest = rest.mid(1);
            }
        }
        if (pages.isEmpty())
            pages.append(PrintPage{orientation, {}});
        pages.last().lines.append(rest.toString());
    }
    return pages;
}

qsizetype PrintedWidth(const PrintPage& page) {
    qsizetype widest = 0;
    for (const QString& line : page.lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1) == u' ')
            --end;
        widest = std::max(widest, end);
    }
    return widest;
}

double ScaleToFit(double lineAdvance, double width) {
    // A width of 0 or less also gives 1, so the result is never zero or negative; the page drawing
    // divides by it. A line of 1000 in a width of 800 gives 0.99 * 0.8 = 0.792.
    if (lineAdvance <= width || width <= 0)
        return 1.0;
    return 0.99 * width / lineAdvance;
}

int PrintFileToPrinter(const QString& path, int& orientation) {
    if (gDebug &&
        MsgBox(QStringLiteral("Print ") + path + u'?', vb::YesNo | vb::DefaultButton2) == vb::No)
        return print_result::Printed;
    const PrinterBackend& backend = Backend();
    if (!backend.available || !backend.print || !backend.available())
        return print_result::NoPrinter;
    if (orientation != 1 && orientation != 2)
        orientation = PageOrientation;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return print_result::FileNotOpened;

    HourglassCursor hourglass;
    // Whatever happens, the next print file starts with an orientation code again.
    struct ResetOrientation {
        ~ResetOrientation() { LastPageOrientation = 0; }
    } resetOrientation;
    const QByteArray bytes = file.readAll();
    // readAll cannot report a failure itself; without this check a partly read file would be
    // printed as if complete.
    if (file.error() != QFileDevice::NoError)
        return ReportPrintingError(file.errorString());
    file.close();

    PrintDocument document;
    document.sourcePath = path;
    document.pages = SplitPrintPages(ReadPrintLines(bytes), orientation);
    // The suffix is compared with case, so ".lst" prints at 7 points.
    document.pointSize = path.endsWith(QStringLiteral(".LST")) ? 9.5 : 7;
    document.highQuality = HighQualityWanted();
    // A file without lines counts as printed, and the backend is not called.
    if (document.pages.isEmpty())
        return print_result::Printed;
    QString pdfPath;
    try {
        pdfPath = backend.print(document);
    } catch (const PrinterError& error) {
        return ReportPrintingError(error.description());
    }
    if (!pdfPath.isEmpty())
        ShowMessage(QStringLiteral("No printer is available. The printout was written to the "
                                   "file:\n\n") +
                        pdfPath,
                    vb::OKOnly | vb::Information);
    return print_result::Printed;
}
