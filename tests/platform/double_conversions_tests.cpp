// The two conversions of a double to text, each by its use: what calculations, edit checks,
// prints and stored texts read (fifteen significant digits of the value itself), and what a
// cell, the editor and the ECR fields show (the same, but a large amount by its own digits).

#include "platform/field_value.h"
#include "platform/grid/number_format.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

struct ConversionCase {
    double value;
    const char* calculation; // DoubleTextForCalculation, toText, the print's own text
    const char* display;     // DoubleTextForDisplay, toDisplayText, the cell's text
    const char* printed;     // a print with "#,##0.00"
    const char* shown;       // a cell with "#,##0.00"
};

// A double whose shortest text has 16 digits ending in 5 lies below or above that text: its
// fifteen digits come from the value, never from the rounded shortest text.
const ConversionCase kCases[] = {
    {315637.09 + -360242.91, "-44605.8199999999", "-44605.8199999999", "-44,605.82",
     "-44,605.82"}, // -44605.81999999994877...
    {0.1234567890123455, "0.123456789012345", "0.123456789012345", "0.12", "0.12"},
    {7544387.624063165, "7544387.62406316", "7544387.62406316", "7,544,387.62", "7,544,387.62"},
    // From 1e13 the whole part and two decimals need more than fifteen digits: only what is
    // shown keeps them.
    {12345678901234.56, "12345678901234.6", "12345678901234.56", "12,345,678,901,234.60",
     "12,345,678,901,234.56"},
    {142033620228056.75, "142033620228057", "142033620228056.75", "142,033,620,228,057.00",
     "142,033,620,228,056.75"},
    {142033620228057.0, "142033620228057", "142033620228057", "142,033,620,228,057.00",
     "142,033,620,228,057.00"},
    {-1234567890123456.0, "-1.23456789012346E+15", "-1234567890123456", "-1,234,567,890,123,460.00",
     "-1,234,567,890,123,456.00"},
    // The band from 1e13 to 2^53 hundredths, where scaling by a hundred is no longer exact:
    // .25 exactly (fifteen digits round its tie to even), .565 held as .564453125, .99 held
    // as .9921875, and the band's upper end.
    {79207999349436.25, "79207999349436.2", "79207999349436.25", "79,207,999,349,436.20",
     "79,207,999,349,436.25"},
    {12345678901234.565, "12345678901234.6", "12345678901234.56", "12,345,678,901,234.60",
     "12,345,678,901,234.56"},
    {45035996273704.99, "45035996273705", "45035996273704.99", "45,035,996,273,705.00",
     "45,035,996,273,704.99"},
    {90071992547409.9, "90071992547409.9", "90071992547409.9", "90,071,992,547,409.90",
     "90,071,992,547,409.90"},
    {10000000000000.005, "10000000000000", "10000000000000.01", "10,000,000,000,000.00",
     "10,000,000,000,000.01"},
    // Binary noise hidden, half cents rounded away from zero, tiny numbers with an exponent.
    {0.1 + 0.2, "0.3", "0.3", "0.30", "0.30"},
    {2.675, "2.675", "2.675", "2.68", "2.68"},
    {-1.005, "-1.005", "-1.005", "-1.01", "-1.01"},
    {1e-7, "1E-07", "1E-07", "0.00", "0.00"},
    {0.0, "0", "0", "0.00", "0.00"},
};

TEST(DoubleConversions, CalculationReadsFifteenDigitsOfTheValueAtEverySize) {
    for (const ConversionCase& c : kCases) {
        SCOPED_TRACE(c.calculation);
        const QString text = QString::fromLatin1(c.calculation);
        EXPECT_EQ(DoubleTextForCalculation(c.value), text);
        EXPECT_EQ(FieldValue(c.value).toText(), text);
        EXPECT_EQ(NzNumber(FieldValue(c.value)).toDouble(), text.toDouble());
        EXPECT_EQ(FormatNumber(c.value, QString()), text);
        EXPECT_EQ(FormatNumber(c.value, QStringLiteral("#,##0.00")),
                  QString::fromLatin1(c.printed));
    }
}

TEST(DoubleConversions, DisplayShowsTheSameDigitsAndALargeAmountsOwn) {
    for (const ConversionCase& c : kCases) {
        SCOPED_TRACE(c.display);
        const QString text = QString::fromLatin1(c.display);
        EXPECT_EQ(DoubleTextForDisplay(c.value), text);
        EXPECT_EQ(FieldValue(c.value).toDisplayText(), text);
        if (!text.contains(u'E')) {
            EXPECT_EQ(FormatCellText(FieldValue(c.value), QString()), text);
        }
        EXPECT_EQ(FormatCellText(FieldValue(c.value), QStringLiteral("#,##0.00")),
                  QString::fromLatin1(c.shown));
    }
}

// The ECR file lays an amount out by its own digits, rounded on those digits, as a cell shows
// it; a print with the same field keeps the rounding by a power of ten the prints have always
// shown, which from 1e13 errs in the last cents.
TEST(DoubleConversions, EcrFieldsShowAndPrintedFieldsCalculate) {
    const struct {
        double value;
        const char* code;
        const char* ecr;
        const char* printed;
    } cases[] = {
        {315637.09 + -360242.91, "I16", "          -44605", "          -44605"},
        {315637.09 + -360242.91, "F16.2", "       -44605.82", "       -44605.82"},
        {1234567890.123456, "F20.6", "   1234567890.123456", "   1234567890.123456"},
        {123456789012345.67, "I16", " 123456789012345", " 123456789012346"},
        {12345678901234.56, "F17.2", "12345678901234.56", "12345678901234.56"},
        {79207999349436.25, "F17.2", "79207999349436.25", "79207999349436.27"},
        {12345678901234.565, "F17.2", "12345678901234.56", "12345678901234.57"},
        {45035996273704.99, "F17.2", "45035996273704.99", "45035996273705.00"},
        {-45035996273704.99, "F18.2", "-45035996273704.99", "-45035996273704.98"},
        {90071992547409.9, "F17.2", "90071992547409.90", "90071992547409.92"},
        {10000000000000.005, "F17.2", "10000000000000.01", "10000000000000.01"},
        // Six decimals from 2^53 millionths on (about 9e9).
        {23102023849.692276, "F18.6", "23102023849.692276", "23102023849.692276"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ecr);
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(FormatECRField(FieldValue(c.value), code, QStringLiteral(" ")),
                  QString::fromLatin1(c.ecr));
        EXPECT_EQ(FormatPrintedField(FieldValue(c.value), code, QStringLiteral(" ")),
                  QString::fromLatin1(c.printed));
    }
}

// A cell with a pattern of six decimals shows a ratio of 1e10 to its sixth decimal, as its
// ECR field does, and not its first fifteen digits.
TEST(DoubleConversions, CellsShowTheDecimalsOfTheirPattern) {
    EXPECT_EQ(FormatNumberForDisplay(23102023849.692276, QStringLiteral("0.000000")),
              QStringLiteral("23102023849.692276"));
    EXPECT_EQ(FormatNumberForDisplay(-1234567890.1234567, QStringLiteral("#,##0.000000")),
              QStringLiteral("-1,234,567,890.123457"));
    EXPECT_EQ(FormatNumberForDisplay(0.1 + 0.2, QStringLiteral("0.000000")),
              QStringLiteral("0.300000"));
}

} // namespace
