#include "store/ecr_field_format.h"

#include "tests/support/fixed_clock.h"

#include <QDate>
#include <gtest/gtest.h>
#include <string>

namespace {

const FieldValue kNull = FieldValue::null();

FieldValue dateOf(int y, int m, int d) {
    return FieldValue::date(static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, m, d))));
}

std::string blanks(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

struct FieldCase {
    FieldValue value;
    const char* code;
    const char* pad;
    bool blankIfZero;
    std::string expected;
};

void expectFields(std::initializer_list<FieldCase> cases) {
    for (const FieldCase& c : cases) {
        EXPECT_EQ(FormatECRField(c.value, c.code, c.pad, c.blankIfZero).toStdString(), c.expected)
            << c.code << " of '" << c.value.toText().toStdString() << "' pad '" << c.pad << "'"
            << (c.blankIfZero ? " blank-if-zero" : "");
    }
}

TEST(FormatECRField, NullFillsTheWidthWithThePadWhateverTheLetter) {
    expectFields({
        {kNull, "F16.2", " ", false, blanks(16)},
        {kNull, "C36", " ", false, blanks(36)},
        {kNull, "Q5", "0", false, "00000"},
        {kNull, "I3", "0", true, "000"},
        {kNull, "Z10", "00", false, "0000000000"},
    });
}

TEST(FormatECRField, IntegerFieldsCutTheFractionAndKeepTheLastDigits) {
    expectFields({
        {int32_t(7), "I3", "0", false, "007"},
        {int32_t(7), "i3", "0", false, "007"},
        {int32_t(3), "I2", "0", false, "03"}, // the S-1 Part II table counter
        {1234.99, "I16", " ", false, blanks(12) + "1234"},
        {int32_t(123), "I2", "0", false, "23"},
        {"-5", "I5", " ", false, "   -5"},
        {"-5", "I5", "0", false, "000-5"},
        {"12abc", "I4", " ", false, "  12"},
        // A number kept as text with its digits grouped is the number the entry stores and the
        // opening reads, not its leading "1".
        {"1,000", "I16", " ", false, blanks(12) + "1000"},
        {" -12,345.9 ", "I16", " ", false, blanks(10) + "-12345"},
        {"1E3", "I5", " ", false, " 1000"},
        {0.0, "I16", " ", false, blanks(15) + "0"},
        {0.0, "I16", " ", true, blanks(16)},
        {0.0, "I4", "0", true, "0000"},
        {0.4, "I4", " ", true, blanks(4)},
        {int32_t(42), "M6", "0", false, "  0042"},
        {int32_t(12345), "M3", " ", true, "345"},
    });
}

// Large amounts keep their own digits in a field, at 15, 16 and 17 digits, negative and with
// cents (a double holds 12345678901234567 as 12345678901234568); a longer field still keeps
// its last digits.
TEST(FormatECRField, LargeAmountsKeepTheirOwnDigits) {
    expectFields({
        {123456789012345.0, "I16", " ", false, " 123456789012345"},
        {1234567890123456.0, "I16", " ", false, "1234567890123456"},
        {-1234567890123456.0, "I17", " ", false, "-1234567890123456"},
        {12345678901234567.0, "I17", " ", false, "12345678901234568"},
        {12345678901234567.0, "I16", " ", false, "2345678901234568"},
        {12345678901234.996, "I16", " ", false, "  12345678901234"}, // no cent carried in
        {-45035996273704.99, "I16", " ", false, " -45035996273704"},
        {1234567890123456.0, "M16", " ", false, "1234567890123456"},
        {1234567890123.45, "F16.2", " ", false, "1234567890123.45"},
        {12345678901234.56, "F17.2", " ", false, "12345678901234.56"},
        {-123456789012345.67, "F19.2", " ", false, "-123456789012345.67"},
        {-123456789012345.67, "F19.2", "0", false, "-123456789012345.67"},
    });
}

// An amount is laid out from its own shortest digits, whole before the field's width cuts it:
// from 1e21 never in an "E+" form; whole numbers cut from the digits a grid shows; decimals
// rounded once, halves away from zero, and not first
// to fifteen digits (which filed -263723495829.65491 as .66 and 1234567890123.005 as .00).
TEST(FormatECRField, NumbersAreTheirOwnDigitsRoundedOnce) {
    const struct {
        FieldValue value;
        const char* code;
        std::string number; // EcrNumberText
        std::string field;  // with the pad " "
    } cases[] = {
        {1e21, "I16", "1000000000000000000000", std::string(16, '0')},
        {-1e21, "I25", "-1000000000000000000000", "  -1000000000000000000000"},
        {1.7e308, "I16", "17" + std::string(307, '0'), std::string(16, '0')},
        {2.5e22, "F16.2", "25000000000000000000000.00", "0000000000000.00"},
        // Ties below 1e13 by their own digits.
        {0.125, "F16.2", "0.13", blanks(12) + "0.13"},
        {-0.125, "F16.2", "-0.13", blanks(11) + "-0.13"},
        {1.005, "F16.2", "1.01", blanks(12) + "1.01"},
        {0.0000005, "F16.6", "0.000001", blanks(8) + "0.000001"},
        {999999999999.995, "F16.2", "1000000000000.00", "1000000000000.00"},
        // Twelve- and thirteen-digit whole parts.
        {-263723495829.65491, "F16.2", "-263723495829.65", "-263723495829.65"},
        {263723495829.655, "F16.2", "263723495829.66", " 263723495829.66"},
        {1234567890123.005, "F16.2", "1234567890123.01", "1234567890123.01"},
        {-0.004, "F6.2", "0.00", "  0.00"},
        // A whole-number field cuts the fraction off the digits the worksheet shows.
        {-1020948248638.9966, "I16", "-1020948248639", "  -1020948248639"},
        {2.9999999999999996, "I4", "3", "   3"},
        {2.7, "I4", "2", "   2"},
        // A whole-number field of a typed amount: the digits typed, not a double's 1e16.
        {"9999999999999999", "I16", "9999999999999999", "9999999999999999"},
        {"-0.9", "I4", "0", "   0"},
        {kNull, "I4", "", blanks(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " of " + c.value.toText().toStdString());
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(EcrNumberText(c.value, code).value_or(QString()).toStdString(), c.number);
        EXPECT_EQ(FormatECRField(c.value, code, QStringLiteral(" ")).toStdString(), c.field);
    }
}

// A number typed as a plain decimal text (S-1 keeps its entries as text) is laid out from the
// digits typed, which a double cannot hold past 2^53 hundredths (99999999999999.99 is held as
// ...99.984375); any other number text is read as a number.
TEST(FormatECRField, ATypedDecimalKeepsTheDigitsTyped) {
    expectFields({
        {"99999999999999.99", "F17.2", " ", false, "99999999999999.99"},
        {" -99999999999999.995 ", "F19.2", " ", false, "-100000000000000.00"},
        {"+12345678901234.565", "F17.2", "0", false, "12345678901234.57"},
        {".5", "F6.2", "0", false, "000.50"},
        {"-0.004", "F6.2", " ", false, "  0.00"},
        {"1e3", "F8.2", " ", false, " 1000.00"},
        {"99999999999999.99", "I16", " ", false, "  99999999999999"},
    });
}

TEST(FormatECRField, DecimalFieldsRoundAndRightAlign) {
    expectFields({
        {1234.5, "F16.2", " ", false, blanks(9) + "1234.50"},
        {1234.5, "F16.2", "0", false, "0000000001234.50"},
        {0.25, "F16.6", " ", false, blanks(8) + "0.250000"},
        {2.675, "F13.2", " ", false, blanks(9) + "2.68"},
        {"1,234.125", "F13.2", "0", false, "0000001234.13"},
        {12345678901234.5, "F16.2", "0", false, "2345678901234.50"},
        {12.5, "F5", "0", false, "00013"},
        {12.5, "F5", " ", false, "   13"},
        {-1.5, "F8.2", " ", false, "   -1.50"},
        {-1.5, "F8.2", "0", false, "-0001.50"},
        {0.0, "F16.2", " ", true, blanks(16)},
        {0.001, "F16.2", " ", true, blanks(16)},
        {0.0, "F16.2", "0", true, "0000000000000.00"},
        {0.0, "F16.2", " ", false, blanks(12) + "0.00"},
        {"abcdefgh", "F5.2", " ", false, "defgh"}, // not a number: its own text, cut
    });
}

TEST(FormatECRField, TextFieldsAreOneUpperCaseLineCutToTheWidth) {
    expectFields({
        {"ny", "C2", " ", false, "NY"},
        {"ab", "C5", " ", false, "AB   "},
        {"  ab ", "C5", "0", false, "AB000"},
        {"Suite 4\r\nMain St", "C20", " ", false, "SUITE 4 MAIN ST     "},
        {"123456789", "C6", " ", false, "123456"},
        {int32_t(42), "C4", " ", false, "42  "},
        // Upper case only where it is one character of code page 1252; others stay as typed.
        {"ÿ œ š é", "C7", " ", false, "Ÿ Œ Š É"},
        {"µg straße", "C10", " ", false, "µG STRAßE "},
        {"ßßßßß", "C3", " ", false, "ßßß"},
        // A letter the code page lacks is its base letter, in upper case.
        {"ąb łc", "C5", " ", false, "AB ?C"},
        // Cut and padded by the characters written: one '?' for a character outside the basic
        // plane, so the field is as wide as any other.
        {"r\U0001F600s\U0001D11Et", "C5", " ", false, "R?S?T"},
        {"a\U0001F600b", "C4", " ", false, "A?B "},
    });
}

TEST(FormatECRField, DateFields) {
    FixedClock clock(QDate(2024, 6, 1));
    expectFields({
        {dateOf(2024, 4, 22), "D10", " ", false, "04/22/2024"},
        {"4/22/2024", "D10", " ", false, "04/22/2024"},
        {45404.75, "D10", " ", false, "04/22/2024"},
        {"n/a", "D10", " ", false, "n/a"},
        {FieldValue(), "D10", " ", false, ""},
        {dateOf(1965, 12, 31), "J7", " ", false, "0000000"},
        {dateOf(2024, 2, 1), "J7", " ", false, "2024032"},
        {"2024-12-31", "J7", " ", false, "2024366"},
        {dateOf(2027, 1, 1), "J7", " ", false, "0000000"}, // beyond two years from today
        {"", "J7", " ", false, "0000000"},
    });
}

TEST(FormatECRField, ZipFields) {
    expectFields({
        {"12345-6789", "Z10", " ", false, "12345-6789"},
        {"123456789", "Z10", " ", false, "12345-6789"},
        {"12345", "Z10", " ", false, "12345"},
        {"123", "Z10", " ", false, "00123"},
        {"ABCDE", "Z10", " ", false, "00000-0000"},
        {"ABCDE", "Z5", " ", false, "00000"},
        {"123456", "Z10", " ", false, "12345-6000"},
        {"123456789", "Z5", " ", false, "12345"},
        {"12345", "Z7", " ", false, "00000-0"},
        {"", "Z10", " ", false, "00000-0000"},
    });
}

TEST(FormatECRField, UnknownLetterGivesNothing) {
    expectFields({
        {int32_t(7), "Q5", "0", false, ""},
        {int32_t(7), "", "0", false, ""},
    });
}

Currency n(double v) {
    return Currency::fromDouble(v);
}

TEST(S1FieldFormats, PartOneCodesAndTheCellsThatLoseTheirDashes) {
    const struct {
        double line, column;
        const char* code;
        const char* valueAfter; // for the value "12-3456"
    } cases[] = {
        {1, 2, "C6", "123456"},   {14.03, 2, "C6", "123456"},   {3, 3, "Z10", "123456"},
        {11, 3, "C6", "123456"},  {8, 3, "Z10", "12-3456"},     {1, 1, "C36", "12-3456"},
        {4, 2, "D10", "12-3456"}, {13, 4, "I16", "12-3456"},    {25, 2, "F16.2", "12-3456"},
        {25, 3, "", "12-3456"},   {26, 3, "I16", "12-3456"},    {28, 1, "C1", "12-3456"},
        {29, 1, "", "12-3456"},   {0, 1, "", "12-3456"},        {1, 6, "", "12-3456"},
        {1, 2.5, "", "12-3456"},  {14.99, 5, "D10", "12-3456"},
    };
    for (const auto& c : cases) {
        FieldValue value("12-3456");
        EXPECT_EQ(GetS1p1FieldFormat(value, n(c.line), n(c.column)).toStdString(), c.code)
            << c.line << "/" << c.column;
        EXPECT_EQ(value, FieldValue(c.valueAfter)) << c.line << "/" << c.column;
    }
    FieldValue null = kNull;
    EXPECT_EQ(GetS1p1FieldFormat(null, n(1), n(2)), "C6");
    EXPECT_TRUE(null.isNull());
}

TEST(S1FieldFormats, PartTwoCodes) {
    const struct {
        double line, column;
        const char* code;
    } cases[] = {
        {1, 6, "D10"},  {1, 2, "D10"},    {3, 3, "Z10"},   {3, 6, ""},
        {10, 3, "I16"}, {13, 2, "F16.2"}, {14, 3, "I16"},  {16, 1, "C1"},
        {16, 2, ""},    {17, 1, ""},      {2.5, 2, "I16"}, {1, 7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetS1p2FieldFormat("12-3456", n(c.line), n(c.column)).toStdString(), c.code)
            << c.line << "/" << c.column;
}

} // namespace
