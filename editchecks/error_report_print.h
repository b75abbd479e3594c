#pragma once
// The printed findings of the last edit-check run: "CalcErrors.prt" in the report's folder,
// a heading that names the provider, the report file and the moment of printing, then one
// entry per Error row (level, code and the message in pieces of at most 56 characters). It
// has no page header, form feed or orientation code.

#include <QString>

constexpr int kErrorReportMessageWidth = 56;

// Where a piece of text of at most width characters ends: 0 when the whole text fits;
// otherwise the position of the last blank among its first width characters (the blank
// stays with the piece), or width when there is none.
int FindWrapPosition(const QString& text, int width);

// Writes the print file anew from the Error table and sends it to the printer in portrait.
// A file that cannot be written raises FileError and a failed read DbError; what the
// printer reports is PrintFileToPrinter's own.
void PrintEditCheckResults();
