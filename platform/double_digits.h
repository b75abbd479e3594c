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
// finding 1090 show of a double. The same fifteen digits while the whole part and two decimals
// fit in them (which hides the binary noise of sums such as 0.1 + 0.2); a larger amount shows
// the digits it holds, its shortest round-trip digits to two decimals, and not a rounded
// neighbour.

#include <QString>

// The significant digits of a finite double above zero.
struct DoubleDigits {
    QString digits; // without leading or trailing zeros
    int point = 0;  // the digits before the decimal point; <= 0 or past the end for zeros
};
DoubleDigits DigitsForCalculation(double magnitude);
DoubleDigits DigitsForDisplay(double magnitude);

// The digits split at the point, zeros filled in: {"0", "00123"}, {"1200", ""}, {"12", "5"}.
struct DecimalParts {
    QString whole;
    QString fraction;
};
DecimalParts SplitAtPoint(const DoubleDigits& d);

// The digits laid out as a plain decimal number without sign: "0.00123", "1200", "12.5".
QString PlainDecimalText(const DoubleDigits& d);
