// A value against the field it is filed in: a number at the field's width and one position
// beyond, in each form a cell keeps a number; a date in the forms the entries read.

#include "store/filed_number_check.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct FieldFit {
    FieldValue value;
    const char* code;
    const char* problem; // "" when it fits
};

template <size_t N> void ExpectProblems(const FieldFit (&cases)[N], FiledValueCheck check) {
    for (const FieldFit& c : cases) {
        const std::optional<QString> problem = check(c.value, QString::fromLatin1(c.code));
        EXPECT_EQ(problem.value_or(QString()).toStdString(), std::string(c.problem))
            << c.code << " of '" << c.value.toText().toStdString() << "'";
    }
}

TEST(FiledNumberProblem, NamesWhatTheFieldCannotCarryAndTakesTheRest) {
    const FieldFit cases[] = {
        // The ratio of B-1: six decimals in 16 positions, the sign counted.
        {FieldValue(123456789.5), "F16.6", ""},
        {FieldValue(1234567890.5), "F16.6",
         "1234567890.500000 takes 17 positions where its field F16.6 has 16"},
        {FieldValue(-12345678.5), "F16.6", ""},
        {FieldValue(-123456789.5), "F16.6",
         "-123456789.500000 takes 17 positions where its field F16.6 has 16"},
        // Whole amounts: the fraction is cut, not rounded.
        {FieldValue(9999999999999998.0), "I16", ""},
        {FieldValue(1e16), "I16",
         "10000000000000000 takes 17 positions where its field I16 has 16"},
        {FieldValue(QStringLiteral("9999999999999999.9")), "I16", ""},
        // Amounts kept in ten-thousandths, filed with two decimals.
        {FieldValue(Currency::fromWhole(9999999999999)), "F16.2", ""},
        {FieldValue(Currency::fromWhole(10000000000000)), "F16.2",
         "10000000000000.00 takes 17 positions where its field F16.2 has 16"},
        // Numbers kept as text: what the entry reads as a number, as the field lays it out.
        {FieldValue(QStringLiteral(" 42 ")), "I16", ""},
        {FieldValue(QStringLiteral("1E2")), "I16", ""},
        {FieldValue(QStringLiteral("12,345,678,901,234,567")), "I16",
         "12345678901234567 takes 17 positions where its field I16 has 16"},
        // A decimal too small for a double is no number the entry takes, not the 0 it reads as.
        {FieldValue(QStringLiteral("1e-400")), "I16", "\"1e-400\" is no number for its field I16"},
        {FieldValue(QStringLiteral("0e999999")), "I16", ""},
        {FieldValue(QStringLiteral("1e16")), "I16",
         "10000000000000000 takes 17 positions where its field I16 has 16"},
        {FieldValue(QStringLiteral("1.#INF")), "I16", "\"1.#INF\" is no number for its field I16"},
        {FieldValue(QStringLiteral("Infinity")), "F16.2",
         "\"Infinity\" is no number for its field F16.2"},
        {FieldValue(QStringLiteral("9e999")), "I16", "\"9e999\" is no number for its field I16"},
        // No entry, and fields that are no number.
        {FieldValue::null(), "I16", ""},
        {FieldValue(QStringLiteral("   ")), "I16", ""},
        {FieldValue(QStringLiteral("inf")), "C36", ""},
        {FieldValue(1e300), "D10", ""},
    };
    ExpectProblems(cases, FiledNumberProblem);
}

// A date field takes a text the date entries read as a date, in any form they read; a text
// field whatever its column holds; a number field what FiledNumberProblem takes.
TEST(FiledFieldProblem, RefusesADateFieldATextThatIsNoDate) {
    const FieldFit cases[] = {
        {FieldValue(QStringLiteral("06/30/2023")), "D10", ""},
        {FieldValue(QStringLiteral(" 6/30/23 ")), "D10", ""},
        {FieldValue(QStringLiteral("June 30, 2023")), "D10", ""},
        {FieldValue(QStringLiteral("abc")), "D10", "\"abc\" is no date for its field D10"},
        {FieldValue(QStringLiteral("02/30/2024")), "D10",
         "\"02/30/2024\" is no date for its field D10"},
        {FieldValue(QStringLiteral("45000")), "D10", "\"45000\" is no date for its field D10"},
        {FieldValue(QString()), "D10", ""},
        {FieldValue::null(), "D10", ""},
        {FieldValue(QStringLiteral("abc")), "C36", ""},
        {FieldValue(QStringLiteral("inf")), "I16", "\"inf\" is no number for its field I16"},
    };
    ExpectProblems(cases, FiledFieldProblem);
}

} // namespace

namespace {

// The opening refuses only what no version of the program stores: a text that is no number or
// no date. A number wider than its field opens.
TEST(UnreadableFieldProblem, RefusesNoNumberAndNoDateButNoWidth) {
    const FieldFit cases[] = {
        {FieldValue(QStringLiteral("inf")), "I16", "\"inf\" is no number for its field I16"},
        {FieldValue(QStringLiteral("1e-400")), "I16", "\"1e-400\" is no number for its field I16"},
        {FieldValue(QStringLiteral("abc")), "D10", "\"abc\" is no date for its field D10"},
        {FieldValue(QStringLiteral("1e16")), "I16", ""},
        {FieldValue(1234567890.5), "F16.6", ""},
        {FieldValue(1e300), "I16", ""},
        {FieldValue::null(), "I16", ""},
    };
    ExpectProblems(cases, UnreadableFieldProblem);
}

// The width against the field's largest value, the same limit as the layout's on each side of
// it; a text that is no number is no width.
TEST(WiderThanItsField, MeasuresOnlyNumbersNearTheFieldsLargest) {
    const FieldFit cases[] = {
        {FieldValue(9999999999999998.0), "I16", ""},
        {FieldValue(1e16), "I16",
         "10000000000000000 takes 17 positions where its field I16 has 16"},
        {FieldValue(-999999999999999.0), "I16", ""},
        {FieldValue(-1e15), "I16",
         "-1000000000000000 takes 17 positions where its field I16 has 16"},
        {FieldValue(123456789.5), "F16.6", ""},
        {FieldValue(1234567890.5), "F16.6",
         "1234567890.500000 takes 17 positions where its field F16.6 has 16"},
        {FieldValue(-99999999.9999996), "F16.6",
         "-100000000.000000 takes 17 positions where its field F16.6 has 16"},
        {FieldValue(Currency::fromWhole(9999999999999)), "F16.2", ""},
        {FieldValue(9999999999999.999), "F16.2",
         "10000000000000.00 takes 17 positions where its field F16.2 has 16"},
        {FieldValue(QStringLiteral("1e16")), "I16",
         "10000000000000000 takes 17 positions where its field I16 has 16"},
        {FieldValue(QStringLiteral("inf")), "I16", ""},
        {FieldValue(1e300), "C36", ""},
    };
    ExpectProblems(cases, WiderThanItsField);
}

} // namespace
