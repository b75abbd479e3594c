/*
 * Checks the Windows-1252 conversion functions and the writer built for the same code page. The
 * conversion tests work on strings in memory, in both directions. The writer tests put a file in a
 * temporary folder of their own and compare its raw bytes, so line ends and encoding are both
 * covered. Files are read back only after the writer is closed or destroyed.
 */
#include "platform/text_file.h"
#include "tests/support/skip_group.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A failed open marks the test as failed but doesn't stop it; the caller then compares against an
// empty array.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}
} // namespace

TEST(Cp1252, EncodesByteForByte) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {QString::fromUtf8("é"), "\xE9"},
        {QString::fromUtf8("€"), "\x80"},
        {QString::fromUtf8("“quoted” – ™"), "\x93quoted\x94 \x96 \x99"},
        {QString::fromUtf8("ÿ"), "\xFF"},
        {QString::fromUtf8("Ā→ł"), "A??"},        // not in the code page: a base letter or '?'
        {QString::fromUtf8("ąŁőǖ"), "a?o\xFC"},   // the letter made on, in the code page
        {QString::fromUtf8("a😀b"), "a?b"},        // one '?' for a pair of surrogates
        {QStringLiteral("\f\x02\t"), "\f\x02\t"}, // page starts keep their control bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToCp1252(c.text), c.bytes) << c.text.toStdString();
        // A '?' stands for a character that was lost, so only results without one can be turned
        // back into the original text.
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(FromCp1252(c.bytes), c.text) << c.text.toStdString();
        }
    }
}

// A letter typed as its base and a combining accent is the code page's accented letter; an
// accent the code page has no letter for stays a '?' of its own.
TEST(Cp1252, ComposesLettersAndTheirAccentsFirst) {
    EXPECT_EQ(ToCp1252(QStringLiteral("E\u0301e\u0301 n\u0303")), "\xC9\xE9 \xF1");
    EXPECT_EQ(ToCp1252(QStringLiteral("q\u0301")), "q?");
    EXPECT_EQ(AsWrittenInCp1252(QStringLiteral("Jose\u0301")), QString::fromUtf8("José"));
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Includes bytes such as 0x81, to which the code page assigns no printable character; they
    // must come back unchanged too.
    EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
}

TEST(TextFileWriter, WritesCrLfLinesInCodePage1252AndTracksColumn) {
    QTemporaryDir dir;
    const QString path = dir.filePath("A.prt");
    TextFileWriter out(path);
    out.writeBytes("\f\x02");
    out.writeLine();
    EXPECT_EQ(out.column(), 1);
    out.write(QString::fromUtf8("Café"));
    // Four characters move the column from 1 to 5; counting UTF-8 bytes would give 6.
    EXPECT_EQ(out.column(), 5);
    out.write(QStringLiteral("  12"));
    out.writeLine(QString::fromUtf8(" €"));
    out.close();
    EXPECT_EQ(ReadAll(path), QByteArray("\f\x02\r\nCaf\xE9  12 \x80\r\n"));
}

TEST(TextFileWriter, TruncatesOrAppends) {
    QTemporaryDir dir;
    const QString path = dir.filePath("R.PRT");
    {
        // Longer than the next text, so a file not cut to nothing on opening would show a leftover
        // tail.
        TextFileWriter out(path);
        out.writeLine(QStringLiteral("old text that is longer"));
    }
    {
        TextFileWriter out(path);
        out.writeLine(QStringLiteral("first"));
    }
    {
        TextFileWriter out(path, TextFileWriter::Mode::Append);
        EXPECT_EQ(out.column(), 1);
        out.writeLine(QStringLiteral("second"));
    }
    EXPECT_EQ(ReadAll(path), QByteArray("first\r\nsecond\r\n"));
}

TEST(TextFileWriter, UnwritableFileThrowsNamingIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing folder/A.prt");
    try {
        TextFileWriter out(path);
        FAIL() << "opened a file in a missing folder";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("missing folder/A.prt"), std::string::npos);
    }
}

TEST(TextFileWriter, FullDiskIsReportedNotLost) {
    if (!QFile::exists("/dev/full"))
        SKIP_GROUP("/dev/full", "no /dev/full on this system");
    // The failure may surface while writing or only when buffered text is flushed, so both calls
    // stand inside the expected throw.
    EXPECT_THROW(
        {
            TextFileWriter out("/dev/full");
            out.writeLine(QString(100000, u'x'));
            out.close();
        },
        FileError);
}
