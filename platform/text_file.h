#pragma once
// Print and filing files as the Windows program wrote them: single-byte code page 1252
// and lines ended by CR LF, whatever the platform.

#include "platform/engine_error.h"

#include <QByteArray>
#include <QString>

// Text in code page 1252, composed first (Unicode NFC), so that a letter and its combining
// accent take the code page's one accented letter; a letter the code page lacks becomes the
// letter it is made on where the code page has that ("ą" is written "a"), any other character
// the code page lacks '?'. Control characters (form feed, the orientation codes 1 and 2) pass
// through unchanged.
QByteArray ToCp1252(QStringView text);
QString FromCp1252(QByteArrayView bytes);
// Whether the character is itself one byte of code page 1252.
bool IsInCp1252(char32_t c);
// Whether the character is a control character (C0, DEL or C1), which no filed text holds.
constexpr bool IsControlCharacter(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}
// The text as it reads back once written in code page 1252: one character for each byte,
// so that its length is the length written ("a\U0001F600b" gives "a?b").
QString AsWrittenInCp1252(QStringView text);

// A file that cannot be opened, written or closed; the description names the file.
class FileError : public EngineError {
public:
    using EngineError::EngineError;
};

// Writes through the system's own calls, so that a failure, even one that comes after part
// of a block went out (a disk filling up), is described by the system's reason.
class TextFileWriter {
public:
    enum class Mode { Truncate, Append };

    // Creates (or replaces) the file, or appends to it; throws FileError when it cannot.
    explicit TextFileWriter(const QString& path, Mode mode = Mode::Truncate);
    // Writes what is pending and closes the file; errors on this path go unreported, so
    // call close() to see them.
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Writes text on the current line.
    void write(QStringView text);
    // Writes text and ends the line with CR LF.
    void writeLine(QStringView text = {});
    // Writes bytes as they are.
    void writeBytes(QByteArrayView bytes);
    // Column (from 1) at which the next character lands on the current line.
    int column() const { return column_; }
    // Flushes and closes; throws FileError when the data could not be written.
    void close();
    const QString& path() const { return path_; }

private:
    void put(QByteArrayView bytes);
    // Writes the pending bytes; throws FileError with the system's reason when it cannot.
    void writePending();
    QString path_;
    int fd_ = -1;
    QByteArray pending_;
    int column_ = 1;
};
