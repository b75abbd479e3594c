#include "platform/grid/cell_value.h"
#include "platform/grid/grid_geometry.h"
#include "platform/grid/number_format.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct FormatCase {
    FieldValue value;
    const char* pattern;
    const char* expected;
};

TEST(NumberFormat, FormatsUsStyleRoundingHalvesAwayFromZero) {
    const FormatCase cases[] = {
        {1234567.5, "#,##0", "1,234,568"},
        {-2.5, "#,##0", "-3"},
        {0.0, "#,##0", "0"},
        {-0.4, "#,##0", "0"},               // no sign on a number that rounds to zero
        {1234.005, "#,##0.00", "1,234.01"}, // decimal, not binary, halves
        {2.675, "0.00", "2.68"},
        {999.995, "#,##0.00", "1,000.00"},
        {0.5, "0.000000", "0.500000"},
        {1234.5, "#,##0.000000", "1,234.500000"},
        {-1234.5, "###,###,##0.00;(###,###,##0.00)", "(1,234.50)"},
        {1e9, "###,###,##0.00;(###,###,##0.00)", "1,000,000,000.00"},
        {-7.0, "###,###,##0;(###,###,##0)", "(7)"},
        {0.0, "#,##00", "00"},
        {7.0, "#,##00", "07"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        {FieldValue(Currency::fromTicks(12345)), "#,##0.00", "1.23"},
        {FieldValue(Currency::fromTicks(12350)), "#,##0.00", "1.24"},
        {FieldValue(Currency::fromTicks(-5)), "0.000", "-0.001"},
        {FieldValue(true), "#,##0", "-1"},
        {FieldValue::null(), "#,##0", ""},
        {FieldValue("abc"), "#,##0", "abc"},
        {12.5, "", "12.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected))
            << c.value.toText().toStdString() << " with " << c.pattern;
}

// What a grid cell shows: digits and never an exponent, Currency from its exact value, and
// sub-line numbers with both of their decimals.
TEST(NumberFormat, CellTextShowsEveryDigitWithoutAnExponent) {
    const Currency bigCurrency = *Currency::parse(u"123456789012345.6789");
    const FormatCase cases[] = {
        {1e16, "", "10000000000000000"},
        {-1e16, "", "-10000000000000000"},
        {123456789012345.0, "", "123456789012345"},
        {1e20, "", "100000000000000000000"},
        {0.00001234, "", "0.00001234"},
        {1234567.25, "", "1234567.25"},
        {0.1 + 0.2, "", "0.3"}, // fifteen significant digits, as the patterns read a double
        {1e16, "###,###,##0.00;(###,###,##0.00)", "10,000,000,000,000,000.00"},
        {FieldValue(bigCurrency), "", "123456789012345.6789"},
        {FieldValue(bigCurrency), "#,##0.00", "123,456,789,012,345.68"},
        {FieldValue(*Currency::parse(u"9.1")), "", "9.10"},
        {FieldValue(*Currency::parse(u"14.01")), "", "14.01"},
        {FieldValue(*Currency::parse(u"-3.5")), "", "-3.50"},
        {FieldValue(Currency::fromWhole(9)), "", "9"},
        {FieldValue(Currency::fromWhole(0)), "", "0"},
        {FieldValue(*Currency::parse(u"1.2345")), "", "1.2345"},
        {FieldValue(*Currency::parse(u"9.1")), "0.000", "9.100"}, // a pattern rules
        {FieldValue(int32_t{1234567}), "", "1234567"},
        {FieldValue(true), "", "True"},
        {FieldValue("31.1"), "", "31.1"},
        {FieldValue::date(43905), "", "3/15/2020"},
        {FieldValue::null(), "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCellText(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected))
            << c.value.toText().toStdString() << " with " << c.pattern;
}

// Large amounts keep their own digits in the cell, its tool tip (the cell's text) and the
// editor (the value's text for display): at 15, 16 and 17 digits, negative and with cents. A double
// holds 12345678901234567 as 12345678901234568, which is what it shows.
TEST(NumberFormat, LargeAmountsShowTheirOwnDigits) {
    const struct {
        double value;
        const char* text;    // cell, tool tip and editor alike
        const char* grouped; // with "#,##0.00"
    } cases[] = {
        {123456789012345.0, "123456789012345", "123,456,789,012,345.00"},
        {1234567890123456.0, "1234567890123456", "1,234,567,890,123,456.00"},
        {-1234567890123456.0, "-1234567890123456", "-1,234,567,890,123,456.00"},
        {12345678901234567.0, "12345678901234568", "12,345,678,901,234,568.00"},
        {1234567890123.45, "1234567890123.45", "1,234,567,890,123.45"},
        {12345678901234.56, "12345678901234.56", "12,345,678,901,234.56"},
        {-123456789012345.67, "-123456789012345.67", "-123,456,789,012,345.67"},
        // The binary noise of sums stays hidden.
        {1234567.1 + 0.2, "1234567.3", "1,234,567.30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatCellText(FieldValue(c.value), QString()), QString::fromLatin1(c.text));
        EXPECT_EQ(FieldValue(c.value).toDisplayText(), QString::fromLatin1(c.text));
        EXPECT_EQ(FormatCellText(FieldValue(c.value), QStringLiteral("#,##0.00")),
                  QString::fromLatin1(c.grouped));
    }
    // Far from amounts the exponent stays.
    EXPECT_EQ(FieldValue(1e-7).toDisplayText(), QStringLiteral("1E-07"));
}

TEST(CellValue, TypedTextBecomesTheColumnsKind) {
    const FieldDef currency{"Col_1", DaoType::Currency};
    const FieldDef dbl{"Col_2", DaoType::Double};
    const FieldDef text{"Name", DaoType::Text, 36};
    const FieldDef textZero{"Name", DaoType::Text, 36, true};
    const FieldDef date{"When", DaoType::Date};

    EXPECT_EQ(CellValueFromText(" 1,234.5 ", currency), FieldValue(Currency::fromTicks(12345000)));
    EXPECT_EQ(CellValueFromText("12.345", dbl), FieldValue(12.345));
    EXPECT_EQ(CellValueFromText("", currency), FieldValue::null());
    EXPECT_EQ(CellValueFromText("abc", currency), FieldValue("abc")); // left for the checks
    EXPECT_EQ(CellValueFromText("", text), FieldValue::null());
    EXPECT_EQ(CellValueFromText("", textZero), FieldValue(""));
    EXPECT_EQ(CellValueFromText("3/15/2020", date), FieldValue::date(43905));
    EXPECT_EQ(CellValueFromText("7", std::nullopt), FieldValue("7"));

    EXPECT_FALSE(CellValueForColumn(FieldValue("abc"), currency));
    EXPECT_EQ(CellValueForColumn(FieldValue("5"), dbl), FieldValue(5.0));
    EXPECT_EQ(CellValueForColumn(FieldValue(), currency), FieldValue::null());
}

// A number Currency cannot hold is no entry for a Currency column, whether typed or set by a
// handler; a Double column still takes it.
TEST(CellValue, NumbersBeyondCurrencysRangeAreNoAmount) {
    const FieldDef currency{"Col_1", DaoType::Currency};
    const FieldDef dbl{"Col_2", DaoType::Double};
    for (const char* typed :
         {"1e300", "-1e300", "999999999999999999", "922337203685477.6", "inf", "nan"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(CellValueFromText(typed, currency), FieldValue(typed));
        EXPECT_FALSE(CellValueForColumn(FieldValue(typed), currency));
    }
    EXPECT_EQ(CellValueFromText("1E14", currency),
              FieldValue(Currency::fromWhole(100000000000000)));
    EXPECT_EQ(CellValueFromText("1e300", dbl), FieldValue(1e300));

    EXPECT_FALSE(CellValueForColumn(FieldValue(1e300), currency));
    EXPECT_EQ(CellValueForColumn(FieldValue(14.01), currency), FieldValue(14.01));
    const FieldValue largest(Currency::fromTicks(std::numeric_limits<int64_t>::max()));
    EXPECT_EQ(CellValueForColumn(largest, currency), largest);
}

TEST(GridGeometry, FifteenTwipsToThePixel) {
    EXPECT_EQ(TwipsToPixels(1300), 87);
    EXPECT_EQ(TwipsToPixels(230), 15);
    EXPECT_EQ(TwipsToPixels(22.5), 2); // halves away from zero
    EXPECT_EQ(PixelsToTwips(87), 1305);
}

} // namespace
