/*
 * Draws the pages of a print document with QPainter, on the program's printer when that is usable
 * and otherwise into a Letter-size PDF. InstallQtPrinterOutput registers PrintOnQtPrinter as the
 * backend, which picks the device and leaves the drawing to RenderPrintDocument. Each page is
 * scaled as a whole to fit its widest line, and a page too long for the paper runs on over further
 * sheets. Failures all go through Fail, which discards the output and throws PrinterError.
 */
#include "store/qt_printer.h"

#include "platform/file_dialogs.h"
#include "platform/qt/qt_handlers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace {
// Courier New where it is installed, else its metric twin, else the system's fixed font.
QFont FixedPitchFont(double pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QStringList families = QFontDatabase::families();
    // The part must be given in capitals, since the family names are raised to capitals before the
    // search. Searching within the name also finds families that carry a suffix.
    const auto named = [&](const QString& part) {
        return std::find_if(families.begin(), families.end(),
                            [&](const QString& family) { return family.toUpper().contains(part); });
    };
    auto family = named(QStringLiteral("COURIER NEW"));
    if (family == families.end())
        family = named(QStringLiteral("LIBERATION MONO"));
    if (family != families.end())
        font.setFamily(*family);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(pointSize);
    return font;
}

// The scale a page is drawn at: below 1 where its widest line would run past the printable
// width, so that every column of the file stays on the paper (the file is unchanged). A
// scale rather than a smaller point size, since sizes snap to whole device pixels.
double PageScale(const PrintPage& page, const QFontMetricsF& metrics, const QRectF& printable) {
    // In a fixed-pitch font a row of M's is as wide as any text of that length, so the longest
    // line alone decides the scale.
    return ScaleToFit(metrics.horizontalAdvance(QString(PrintedWidth(page), u'M')),
                      printable.width());
}

QPageLayout::Orientation ToQt(int orientation) {
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The abort comes before the painter ends, because ending it normally would complete the job. The
// partial PDF is removed last, so no broken file stays behind.
[[noreturn]] void Fail(QPrinter& printer, QPainter& painter, const QString& description) {
    printer.abort();
    if (painter.isActive())
        painter.end();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
    throw PrinterError(description);
}

bool HasUsablePrinter(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && printer.isValid() &&
           !printer.printerName().isEmpty() && !QPrinterInfo::availablePrinters().isEmpty();
}

QString PrintOnQtPrinter(const PrintDocument& document) {
    QPrinter& programPrinter = ProgramPrinter();
    // An empty result tells PrintFileToPrinter that paper was used; a path makes it show the user
    // where the PDF is.
    if (HasUsablePrinter(programPrinter)) {
        RenderPrintDocument(document, programPrinter);
        return QString();
    }
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setOutputFileName(PdfPathFor(document.sourcePath));
    pdf.setDocName(QFileInfo(document.sourcePath).fileName());
    RenderPrintDocument(document, pdf);
    return pdf.outputFileName();
}
} // namespace

void InstallQtPrinterOutput() {
    // Always available, because the PDF takes over where there is no printer.
    SetPrinterBackend({[] { return true; }, PrintOnQtPrinter});
}

bool PrinterSetup() {
    return ShowPrinterDialog();
}

QString PdfPathFor(const QString& printFile) {
    const QFileInfo info(printFile);
    // Only the last suffix goes: "A.B.prt" becomes "A.B.pdf".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

void RenderPrintDocument(const PrintDocument& document, QPrinter& printer) {
    if (document.pages.isEmpty())
        return;
    // Resolution must be set before the painter begins, and the font metrics below are measured at
    // it.
    if (document.highQuality) {
        const QList<int> resolutions = printer.supportedResolutions();
        if (!resolutions.isEmpty())
            printer.setResolution(*std::max_element(resolutions.begin(), resolutions.end()));
    }
    // With full page off, the origin is the corner of the printable area, so x = 0 is the left
    // margin.
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    printer.setPageOrientation(ToQt(document.pages.first().orientation));

    QPainter painter;
    if (!painter.begin(&printer))
        Fail(printer, painter, QStringLiteral("The printer could not start the document."));
    const QFont font = FixedPitchFont(document.pointSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    for (qsizetype p = 0; p < document.pages.size(); ++p) {
        const PrintPage& page = document.pages.at(p);
        if (p > 0) {
            // The orientation has to be set before newPage, as it applies to the page begun next.
            // The first page was begun by the painter itself.
            printer.setPageOrientation(ToQt(page.orientation));
            if (!printer.newPage())
                Fail(printer, painter, QStringLiteral("The printer could not start a new page."));
        }
        // Read again for each page, since turning the paper swaps width and height.
        const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
        const double scale = PageScale(page, metrics, printable);
        // Scales multiply: without the reset, two pages at 0.8 would leave the second at 0.64.
        painter.resetTransform();
        painter.scale(scale, scale);
        // Brings the paper height into the unscaled units that y counts in: 3000 pixels at scale
        // 0.75 hold 4000 units of text.
        const double height = printable.height() / scale;
        // drawText takes the baseline, so the first line sits one ascent below the top.
        double y = metrics.ascent();
        for (const QString& line : page.lines) {
            // A page longer than the paper goes on over the next sheet, as the printer did.
            if (y + metrics.descent() > height) {
                // The further sheet keeps the page's orientation and scale, as neither is set
                // again here.
                if (!printer.newPage())
                    Fail(printer, painter,
                         QStringLiteral("The printer could not start a new page."));
                y = metrics.ascent();
            }
            painter.drawText(QPointF(0, y), line);
            y += metrics.lineSpacing();
        }
    }
    // The last output may fail only here; unchecked, a lost job would pass as printed.
    if (!painter.end())
        Fail(printer, painter, QStringLiteral("The printer could not finish the document."));
}
