#pragma once
// Sends a print file to the program's printer. The engine reads the file and lays it out
// in pages (form feeds at line starts begin pages, the orientation code behind one turns
// the page); the windows install the backend that puts the pages on paper, or in a PDF
// beside the print file where the machine has no printer.

#include "platform/engine_error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Result codes of PrintFileToPrinter.
namespace print_result {
constexpr int Printed = 0; // also: the user declined in Debug mode
constexpr int NoPrinter = 1;
constexpr int FileNotOpened = 2;
constexpr int PrinterFault = 482; // the printer failed; the one error number a backend gives
} // namespace print_result

struct PrintPage {
    int orientation = 1; // 1 portrait, 2 landscape
    QStringList lines;
    bool operator==(const PrintPage&) const = default;
};

struct PrintDocument {
    QString sourcePath; // the print file
    QList<PrintPage> pages;
    double pointSize = 7;     // 9.5 for a ".LST" file
    bool highQuality = false; // print at the printer's best resolution
};

// A failure of the printer while a document is put out; the backend discards the job.
class PrinterError : public EngineError {
public:
    using EngineError::EngineError;
};

struct PrinterBackend {
    // False when nothing can be printed at all.
    std::function<bool()> available;
    // Puts the document out; returns the path of the PDF written in place of a printer,
    // "" when it went to a printer. Raises PrinterError.
    std::function<QString(const PrintDocument&)> print;
};
// Installs the backend; returns the previous one. With none installed there is no printer.
PrinterBackend SetPrinterBackend(PrinterBackend backend);

// The pages of a print file's text (lines without their CR LF). No page is begun before
// the first line is printed, so form feeds at the head never give an empty first page;
// a page begun by a form feed alone keeps the orientation of the page before it.
QList<PrintPage> SplitPrintPages(const QStringList& lines, int firstOrientation);

// The characters a page's widest line prints: trailing blanks, which print nothing, are left
// out. A page wider than the paper holds at the document's font is printed in a smaller one.
qsizetype PrintedWidth(const PrintPage& page);
// The scale at which a line that takes lineAdvance fits in width: 1 when it fits already,
// else a little below the exact ratio, since the printer's glyphs may advance slightly
// more than the measured ones.
double ScaleToFit(double lineAdvance, double width);

// Prints the file. orientation is that of the first page (1 or 2); any other value is
// replaced, in the caller's variable too, by the current PageOrientation. In Debug mode
// the user is asked first. Returns a print_result code; a printing error is shown to the
// user ("Printing Error") and its number returned. LastPageOrientation is 0 afterwards.
int PrintFileToPrinter(const QString& path, int& orientation);
