// The lines a word-wrapped cell shows of its text, with a font in which every UTF-16 unit is
// ten pixels wide: broken at blanks, within a word wider than the room, one character a line
// in a column narrower than one, and never measured past what a row shows.

#include "platform/grid/text_lines.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr QChar kSep(QChar::LineSeparator);
constexpr QChar kEllipsis(0x2026);
const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units

qreal TenEach(QStringView part) {
    return 10.0 * part.size();
}

QString Lines(const QStringList& lines) {
    return lines.join(kSep);
}

struct BreakCase {
    const char* name;
    QString text;
    qreal width;
    int maxLines;
    QString shown;
    bool cut = false;
};

TEST(TextLines, BreakAtBlanksWithinLongWordsAndAfterTheRowsLastLine) {
    const QList<BreakCase> cases = {
        {"fits", "ab cd", 100, 10, "ab cd"},
        {"at a blank", "aaa bbb ccc", 75, 10, Lines({"aaa bbb ", "ccc"})},
        {"a word wider than the room", "abcdefghij", 35, 10, Lines({"abc", "def", "ghi", "j"})},
        {"paragraphs kept", "ab\ncd\n", 100, 10, "ab\ncd\n"},
        {"narrower than a character", "ab\ncd", 5, 10, Lines({"a", "b\nc", "d"})},
        {"narrower than a character, blanks", "a b", 5, 10, Lines({"a ", "b"})},
        {"no room at all", "ab", 0, 10, Lines({"a", "b"})},
        {"a character outside the basic plane is not split", kSmile + kSmile, 25, 10,
         Lines({kSmile, kSmile})},
        {"... nor in a narrow column", kSmile + u'a', 5, 10, Lines({kSmile, "a"})},
        {"the last line shown ends with an ellipsis", "aaaa bbbb cccc", 45, 2,
         Lines({"aaaa ", QStringLiteral("bbb") + kEllipsis}), true},
        {"an empty text", "", 50, 3, ""},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownLines shown = BreakIntoLines(c.text, TenEach, c.width, c.maxLines);
        EXPECT_EQ(shown.text.toStdString(), c.shown.toStdString());
        EXPECT_EQ(shown.cut, c.cut);
        EXPECT_LE(shown.end, c.text.size());
    }
}

// A 10 MB text costs the measure of what a row shows, whatever follows it.
TEST(TextLines, ALongTextIsMeasuredOnlyAsFarAsTheRowShows) {
    constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;
    const QList<std::pair<const char*, QString>> texts = {
        {"words", QStringLiteral("lorem ipsum dolor ").repeated(kTenMegabytes / 18)},
        {"one word", QString(kTenMegabytes, u'x')},
        {"blanks", QString(kTenMegabytes, u' ')},
        {"characters outside the basic plane", kSmile.repeated(kTenMegabytes / 2)},
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        qsizetype measured = 0;
        const auto counting = [&](QStringView part) {
            measured += part.size();
            return TenEach(part);
        };
        const ShownLines shown = BreakIntoLines(text, counting, 300, 40);
        EXPECT_TRUE(shown.cut);
        EXPECT_EQ(shown.text.count(kSep), 39);
        EXPECT_LE(shown.end, 40 * kLongestLine);
        // Each line measured in parts growing to twice its length, then halved down to it.
        EXPECT_LT(measured, 40 * 30 * 32) << "for " << shown.end << " characters shown";
    }
}

TEST(TextLines, CutTextKeepsCharactersWhole) {
    EXPECT_EQ(CutText("abc", 3).toStdString(), "abc");
    EXPECT_EQ(CutText("abcd", 3), QStringLiteral("abc") + kEllipsis);
    EXPECT_EQ(CutText(u'a' + kSmile + u'b', 2), QStringLiteral("a") + kEllipsis);
}

} // namespace
