/*
 * Text goes to disk through PrintFile objects, which sit in one process-wide table under their
 * file numbers. A PrintRoutineOutput either borrows a number its caller opened or opens a file of
 * its own in the report folder. An own file needs finish() before the object goes out of scope:
 * that closes it and passes its path to the printer, while an unfinished one is deleted by the
 * destructor.
 */
#include "store/print_file.h"

#include "shell/app_state.h"
#include "store/printer_output.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <memory>

namespace {
std::map<int, std::unique_ptr<PrintFile>>& OpenFiles() {
    static std::map<int, std::unique_ptr<PrintFile>> files;
    return files;
}

bool IsSafeFileName(const QString& name) {
    // A ".." is refused anywhere in the name, and so is a colon, which on Windows marks a drive or
    // a stream.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
        name.contains(QStringLiteral("..")))
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c == u':')
            return false;
    return true;
}
} // namespace

PrintFile::PrintFile(const QString& path) : writer_(path) {}

void PrintFile::startPage(int orientationCode) {
    constexpr char16_t kFormFeed = 12;
    QString start(1, QChar(kFormFeed));
    if (orientationCode > 0)
        start += QChar(static_cast<char16_t>(orientationCode));
    // Goes straight to the writer, not through writeText, so that the page's own codes are not
    // recorded as firstControl_.
    writer_.write(start);
    endLine();
}

void PrintFile::writeText(QStringView text) {
    if (!firstControl_) {
        const auto control = std::find_if(text.begin(), text.end(),
                                          [](QChar c) { return IsControlCharacter(c.unicode()); });
        if (control != text.end())
            firstControl_ = PrintedControl{line_, control->unicode()};
    }
    writer_.write(text);
}

void PrintFile::printAt(int column, QStringView text) {
    const int target = std::max(column, 1);
    // With the line at column 11, a target of 11 writes at once, while a target of 5 ends the line
    // and puts four blanks on the next.
    if (writer_.column() > target)
        endLine();
    if (writer_.column() < target)
        writer_.write(QString(target - writer_.column(), u' '));
    writeText(text);
}

void PrintFile::print(QStringView text) {
    writeText(text);
}

void PrintFile::printLineOf(std::initializer_list<Placed> items) {
    for (const Placed& item : items)
        printAt(item.column, item.text);
    endLine();
}

void PrintFile::endLine() {
    writer_.writeLine();
    ++line_;
}

int OpenPrintFile(const QString& path) {
    auto& files = OpenFiles();
    int fileNo = 1;
    // Freed numbers are used again: with 1 and 3 open, the next file gets 2.
    while (files.count(fileNo))
        ++fileNo;
    files.emplace(fileNo, std::make_unique<PrintFile>(path));
    return fileNo;
}

bool IsPrintFileOpen(int fileNo) {
    return OpenFiles().count(fileNo) != 0;
}

PrintFile& PrintFileOf(int fileNo) {
    const auto found = OpenFiles().find(fileNo);
    if (found == OpenFiles().end())
        throw FileError(QStringLiteral("Bad file name or number (%1)").arg(fileNo));
    return *found->second;
}

void ClosePrintFile(int fileNo) {
    const auto found = OpenFiles().find(fileNo);
    if (found == OpenFiles().end())
        return;
    // Taken out of the table before the close, so that the number is free even when close()
    // throws.
    const std::unique_ptr<PrintFile> file = std::move(found->second);
    OpenFiles().erase(found);
    file->close();
}

QString ReportPrintFilePath(const QString& fileName) {
    if (gCRFFolder.isEmpty())
        throw FileError(QStringLiteral("No report folder to write \"%1\" into").arg(fileName));
    if (!IsSafeFileName(fileName))
        throw FileError(QStringLiteral("\"%1\" is not a valid print file name").arg(fileName));
    return QDir(gCRFFolder).filePath(fileName);
}

PrintRoutineOutput::PrintRoutineOutput(int fileNumber, const QString& ownFileName) {
    owned_ = fileNumber < 1;
    fileNo_ = owned_ ? OpenPrintFile(ReportPrintFilePath(ownFileName)) : fileNumber;
    if (!owned_)
        PrintFileOf(fileNo_); // the caller's number must name an open file
}

PrintRoutineOutput::~PrintRoutineOutput() {
    if (!owned_ || !IsPrintFileOpen(fileNo_))
        return;
    const QString path = file().path();
    // An exception leaving a destructor would end the program, so a failed close stops here and
    // the file is still removed.
    try {
        ClosePrintFile(fileNo_);
    } catch (const FileError&) {
        // The routine's own error is already on its way to the caller.
    }
    // A print cut off by its failure is no print of the report.
    QFile::remove(path);
}

void PrintRoutineOutput::finish(int orientation) {
    if (!owned_)
        return;
    // Copied first, because closing destroys the PrintFile that holds the path.
    const QString path = file().path();
    ClosePrintFile(fileNo_);
    PrintFileToPrinter(path, orientation);
}
