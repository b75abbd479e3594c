#pragma once
// Number formats of the grids and print lines: "#,##0", "#,##0.00", "0.000000",
// "###,###,##0.00;(###,###,##0.00)" and the like. Always US style (',' groups thousands,
// '.' marks decimals) whatever the locale, rounded half away from zero.
//
// A pattern has up to three sections separated by ';': positive, negative, zero. With one
// section a negative number gets a leading '-'; the negative section shows the number
// without its sign (the section's own brackets mark it). Within a section '0' is a digit
// always shown, '#' a digit shown when significant, ',' between digit places asks for
// thousands groups and '.' starts the decimals; other characters are shown as written.

#include "platform/double_digits.h"
#include "platform/field_value.h"

#include <QString>

// A number formatted with the pattern, from the digits calculations read of a double
// (DigitsForCalculation), as the prints show it. An empty pattern gives the value's own text.
QString FormatNumber(double value, const QString& pattern);
// Currency amounts are formatted from their exact ten-thousandths.
QString FormatNumber(Currency value, const QString& pattern);
// Numbers (booleans included) are formatted; Null and Empty give "", anything else its
// own text.
QString FormatNumber(const FieldValue& value, const QString& pattern);
// A double formatted with the pattern from its digits for display (DigitsForDisplay) at the
// pattern's decimals, as a cell and an ECR field show it; an empty pattern gives
// DoubleTextForDisplay.
QString FormatNumberForDisplay(double value, const QString& pattern);
// A number given by its decimal digits formatted with the pattern (what the functions above
// do once they have the digits): a typed decimal keeps every digit typed.
QString FormatDecimal(const DecimalParts& magnitude, bool negative, const QString& pattern);
// The text a grid cell shows: with a pattern, the number formatted with it (a double from its
// digits for display). Without one a number shows all its digits and never an exponent (a
// double as DigitsForDisplay gives it), and a Currency value that is not whole shows at least
// two decimals, as line numbers stand on the form ("9.10", "14.01", "9"); other values show
// their own text.
QString FormatCellText(const FieldValue& value, const QString& pattern);
