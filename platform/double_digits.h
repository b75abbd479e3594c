#pragma once
// The decimal digits of a double, in the program's two uses of them, each under its own name
// so that no caller takes the other's.
//
// For calculation: fifteen significant digits of the value itself, as the old runtime turned
// a double into text. Every calculation, edit check, print and stored text reads a double
// through them (NzNumber and FieldValue::toText), at every size, so that sums such as
// 315637.09 + -360242.91 (-44605.819999999949...) read as -44605.8199999999 and an amount of
// 1e13 and more keeps fifteen digits in the arithmetic.
//
// For display: what a grid cell, its tool tip, the editor, the ECR fields and the width
// finding 1090 show of a double. The same fifteen digits while the whole part and the places
// shown (two, or the field's or pattern's decimals where they are more) fit in them, which
// hides the binary noise of sums such as 0.1 + 0.2; a larger amount shows the digits it holds,
// its shortest round-trip digits rounded to those places, and not a rounded neighbour.
//
// Rounding to places is done on the decimal digits, halves away from zero, never by scaling
// the double (which stops being exact near 2^53 and turns 79207999349436.25 into ...436.27).

#include <QString>
#include <QStringView>
#include <optional>

// The significant digits of a finite double above zero.
struct DoubleDigits {
    QString digits; // without leading or trailing zeros
    int point = 0;  // the digits before the decimal point; <= 0 or past the end for zeros
};
DoubleDigits DigitsForCalculation(double magnitude);
DoubleDigits DigitsForDisplay(double magnitude, int decimals = 2);
// The shortest digits that read back as the double itself, at every size: its own digits,
// never rounded to a count of them. The ECR's number fields are laid out from these.
DoubleDigits ShortestDigits(double magnitude);

// The digits split at the point, zeros filled in: {"0", "00123"}, {"1200", ""}, {"12", "5"}.
struct DecimalParts {
    QString whole;
    QString fraction;
};
DecimalParts SplitAtPoint(const DoubleDigits& d);

// The digits laid out as a plain decimal number without sign: "0.00123", "1200", "12.5".
QString PlainDecimalText(const DoubleDigits& d);

// The number rounded to `places` decimals, halves away from zero ({"9", "995"} to two places
// gives {"10", "00"}); fewer decimals stay as they are. The digits carry no sign.
DecimalParts RoundedToPlaces(DecimalParts d, int places);

// A plain decimal number as typed, by its own digits.
struct TypedDecimal {
    DecimalParts magnitude; // the whole part without leading zeros ("0" when there is none)
    bool negative = false;
};
// The digits of a text that is a plain decimal number: blanks around, an optional sign, digits
// and at most one point ("-12.50", " 7 ", ".5"). Anything else (groups, an exponent, "&H",
// no digit) gives nothing.
std::optional<TypedDecimal> ReadPlainDecimal(QStringView text);
