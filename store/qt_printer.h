#pragma once
// The Qt side of printer output: print files go to the program's printer (the one chosen
// in Printer Setup, else the system's default), or, on a machine without a printer, into
// a PDF beside the print file.

#include "store/printer_output.h"

class QPrinter;

// Installs the QPrinter backend of PrintFileToPrinter.
void InstallQtPrinterOutput();

// The printer set-up dialog; the printer chosen serves every later print of the run.
bool PrinterSetup();

// Puts the pages on the printer, which is set up for output; the first page takes the
// orientation of the document's first page. A failure discards the job and raises
// PrinterError.
void RenderPrintDocument(const PrintDocument& document, QPrinter& printer);

// Where the PDF of a print file goes: beside it, its suffix replaced ("A.prt": "A.pdf").
QString PdfPathFor(const QString& printFile);
