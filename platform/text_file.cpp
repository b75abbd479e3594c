#include "platform/text_file.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {
// Code page 1252 bytes 0x80-0x9F; the five unassigned ones map to the C1 control of the
// same number so that any byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> EncodeCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// Whether the text may hold a letter written as a base and a combining accent: no
// character below U+0300 composes with another or changes when composed.
bool MayCompose(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x300; });
}

// A letter the code page lacks, as the letter it is made on where the code page has that:
// the longest start of its decomposition that composes into one character of the code page
// ("ą" is "a" and its ogonek, "ǖ" is "ü" and its macron). Nothing for a character made on
// none ("ł", "→", a lone accent).
std::optional<char> EncodeBaseLetter(char32_t c) {
    const QList<uint> parts =
        QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toUcs4();
    for (qsizetype n = parts.size() - 1; n >= 1; --n) {
        const QString start =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(parts.constData()), n);
        const QList<uint> composed = start.normalized(QString::NormalizationForm_C).toUcs4();
        if (composed.size() == 1)
            if (const std::optional<char> byte = EncodeCodePoint(composed.front()))
                return byte;
    }
    return std::nullopt;
}

QByteArray EncodeComposed(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (char32_t c : text.toUcs4()) { // one byte for a character outside the basic plane
        std::optional<char> byte = EncodeCodePoint(c);
        if (!byte && c >= 0x80)
            byte = EncodeBaseLetter(c);
        bytes.append(byte.value_or('?'));
    }
    return bytes;
}

// Pending bytes are written in blocks of this size.
constexpr qsizetype kWriteBlock = 64 * 1024;

QString Describe(const QString& path, const QString& problem) {
    return path + QStringLiteral(": ") + problem;
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

QByteArray ToCp1252(QStringView text) {
    // e + U+0301 is the code page's one byte 0xE9, not "e?".
    if (MayCompose(text))
        return EncodeComposed(text.toString().normalized(QString::NormalizationForm_C));
    return EncodeComposed(text);
}

bool IsInCp1252(char32_t c) {
    return EncodeCodePoint(c).has_value();
}

QString AsWrittenInCp1252(QStringView text) {
    return FromCp1252(ToCp1252(text));
}

QString FromCp1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text.append(QChar(u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : char16_t(u)));
    }
    return text;
}

TextFileWriter::TextFileWriter(const QString& path, Mode mode) : path_(path) {
    const int how = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    fd_ = ::open(QFile::encodeName(path).constData(), how, 0666);
    if (fd_ < 0)
        throw FileError(Describe(path_, SystemReason(errno)));
}

TextFileWriter::~TextFileWriter() {
    try {
        close();
    } catch (const FileError&) {
        // Reported only by an explicit close().
    }
}

void TextFileWriter::write(QStringView text) {
    put(ToCp1252(text));
}

void TextFileWriter::writeLine(QStringView text) {
    put(ToCp1252(text));
    put("\r\n");
}

void TextFileWriter::writeBytes(QByteArrayView bytes) {
    put(bytes);
}

void TextFileWriter::close() {
    if (fd_ < 0)
        return;
    std::exception_ptr failure;
    try {
        writePending();
    } catch (const FileError&) {
        failure = std::current_exception();
    }
    // Some file systems report a failed write only when the file is closed.
    const bool closed = ::close(std::exchange(fd_, -1)) == 0;
    const int reason = errno;
    if (failure)
        std::rethrow_exception(failure);
    if (!closed)
        throw FileError(Describe(path_, SystemReason(reason)));
}

void TextFileWriter::put(QByteArrayView bytes) {
    pending_.append(bytes.data(), bytes.size());
    if (pending_.size() >= kWriteBlock)
        writePending();
    const qsizetype lineEnd = bytes.lastIndexOf('\n');
    column_ = lineEnd < 0 ? column_ + static_cast<int>(bytes.size())
                          : static_cast<int>(bytes.size() - lineEnd);
}

void TextFileWriter::writePending() {
    qsizetype done = 0;
    while (done < pending_.size()) {
        const ssize_t written =
            ::write(fd_, pending_.constData() + done, static_cast<size_t>(pending_.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing without an error: the device is full.
            const int reason = written < 0 ? errno : ENOSPC;
            pending_.clear(); // what the file could not take is not tried again
            throw FileError(Describe(path_, SystemReason(reason)));
        }
        done += written;
    }
    pending_.clear();
}
