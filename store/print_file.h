#pragma once
// Print files: the text files every printout is first written to (code page 1252, CR LF),
// the table of open print files by file number, and the way a print routine gets its
// output. A print routine is given a file number: below 1 it writes a file of its own in
// the report's folder and sends it to the printer; 1 or more names a file its caller has
// open, which it writes into and leaves open.

#include "platform/text_file.h"

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>

// A control character written into a line's text: the print file's line (from 1) and the
// character.
struct PrintedControl {
    int line = 0;
    char16_t character = 0;
};

class PrintFile {
public:
    // Creates the file, replacing an older one; FileError when it cannot.
    explicit PrintFile(const QString& path);

    // A page start line: the form feed and, for 1 (portrait) or 2 (landscape), the orientation
    // code; 0 writes the form feed alone. The only control characters of a print's lines.
    void startPage(int orientationCode);

    // Writes text at column n (from 1; below 1 counts as 1): blanks fill the line up to n,
    // or, when the line is already past n, the line is ended and the text starts at n of
    // the next one.
    void printAt(int column, QStringView text);
    // Writes text where the line stands.
    void print(QStringView text);
    void endLine();
    void printLine(QStringView text = {}) {
        print(text);
        endLine();
    }
    void printLineAt(int column, QStringView text) {
        printAt(column, text);
        endLine();
    }
    // Writes each text at its column, in order, and ends the line.
    struct Placed {
        int column;
        QString text;
    };
    void printLineOf(std::initializer_list<Placed> items);
    // Column (from 1) at which the next character lands.
    int column() const { return writer_.column(); }
    // Flushes and closes; FileError when the data could not be written.
    void close() { writer_.close(); }
    const QString& path() const { return writer_.path(); }
    // The first control character a printed text brought into a line (a line break, a tab,
    // a NUL stored by another tool), which a filed print may not hold; nothing while none did.
    const std::optional<PrintedControl>& firstControl() const { return firstControl_; }

private:
    void writeText(QStringView text);
    TextFileWriter writer_;
    int line_ = 1;
    std::optional<PrintedControl> firstControl_;
};

// Opens a print file for output under the lowest free file number (1 or more).
int OpenPrintFile(const QString& path);
// The open print file of a number; FileError "Bad file name or number" when none is open.
PrintFile& PrintFileOf(int fileNo);
bool IsPrintFileOpen(int fileNo);
// Closes the file and frees its number, also when the close fails (FileError then).
void ClosePrintFile(int fileNo);

// The path of a print file of the report: its folder (gCRFFolder) and the name. Names are
// built from item codes and the provider number, so a name that could leave the folder
// (a path separator, "..", a control character) or an unset folder raises FileError.
QString ReportPrintFilePath(const QString& fileName);

// The output of one print routine. With a file number below 1 it opens the routine's own
// file in the report's folder; finish() then closes it and sends it to the printer. With
// a caller's number it writes there and finish() leaves the file open. An own file that
// is not finished (the routine failed) is closed, not printed and removed.
class PrintRoutineOutput {
public:
    PrintRoutineOutput(int fileNumber, const QString& ownFileName);
    ~PrintRoutineOutput();
    PrintRoutineOutput(const PrintRoutineOutput&) = delete;
    PrintRoutineOutput& operator=(const PrintRoutineOutput&) = delete;

    int fileNo() const { return fileNo_; }
    PrintFile& file() const { return PrintFileOf(fileNo_); }
    bool ownsFile() const { return owned_; }
    // Own file: closes it and prints it with the orientation of its first page
    // (PrintFileToPrinter's rules). The printer's result is not looked at.
    void finish(int orientation);

private:
    int fileNo_ = 0;
    bool owned_ = false;
};
