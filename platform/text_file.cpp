#include "platform/text_file.h"

#include <array>

namespace {
// Code page 1252 bytes 0x80-0x9F; the five unassigned ones map to the C1 control of the
// same number so that any byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char EncodeCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

QString Describe(const QString& path, const QString& problem) {
    return path + QStringLiteral(": ") + problem;
}
} // namespace

QByteArray ToCp1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (char32_t c : text.toUcs4()) // one '?' for a character outside the basic plane
        bytes.append(EncodeCodePoint(c));
    return bytes;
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

TextFileWriter::TextFileWriter(const QString& path, Mode mode) : path_(path), file_(path) {
    const QIODevice::OpenMode how =
        QIODevice::WriteOnly | (mode == Mode::Append ? QIODevice::Append : QIODevice::Truncate);
    if (!file_.open(how))
        throw FileError(Describe(path_, file_.errorString()));
}

TextFileWriter::~TextFileWriter() = default; // QFile flushes and closes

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
    if (!file_.isOpen())
        return;
    const bool flushed = file_.flush();
    const QString problem = file_.errorString();
    file_.close();
    if (!flushed)
        throw FileError(Describe(path_, problem));
}

void TextFileWriter::put(QByteArrayView bytes) {
    if (file_.write(bytes.data(), bytes.size()) != bytes.size())
        throw FileError(Describe(path_, file_.errorString()));
    const qsizetype lineEnd = bytes.lastIndexOf('\n');
    column_ = lineEnd < 0 ? column_ + static_cast<int>(bytes.size())
                          : static_cast<int>(bytes.size() - lineEnd);
}
