#pragma once
// Page layout of the print files and the routines the worksheet print routines build
// their pages with: the page header, centring and the two kinds of word wrapping. Every
// routine here writes into an open print file by its number (store/print_file.h).

#include "store/page_orientation.h"

#include <QString>

// The layout the print routines write in, set by the two layout routines.
extern int gLineWidth;    // characters per line: 137 portrait, 176 landscape
extern int gCentreCol;    // centre column: 69 portrait, 88 landscape
extern int gLinesPerPage; // 92 portrait, 70 landscape

void SetPortraitLayout();
void SetLandscapeLayout();

// Starts a page: the page start line (form feed, and the orientation code when the
// orientation changes), the program and form lines, the provider's name, CCN and period,
// the report's custom header lines and the "Worksheet <title>" line with today's date and
// time. Adds 1 to page and sets lines to the lines written after the page start line.
void PrintPageHeader(int fileNo, const QString& title, int& page, int& lines);

// Writes text as one line centred on the column (gCentreCol when below 1).
void PrintCentered(int fileNo, const QString& text, int column = 0);

// Writes text word-wrapped in lines of at most width characters, each starting at column;
// with a file number below 1 only counts them. Returns the number of lines.
int PrintWordWrapped(int fileNo, int column, int width, const QString& text);

// Writes the full lines of a long text at column, breaking after the last blank, period or
// closing parenthesis within width (at width when there is none), and returns the rest,
// shorter than width, which the caller finishes on its own line. text ends holding that
// rest; count is raised by the lines written.
QString PrintWrappedLines(int fileNo, int column, QString& text, int width, int& count);
