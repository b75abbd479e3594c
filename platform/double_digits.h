#pragma once
// The decimal digits of a double as the program shows them everywhere (cells, editors,
// messages, prints and the ECR).

#include <QString>

// The significant digits of a finite double above zero: its shortest round-trip digits, cut
// to fifteen (as the old runtime printed doubles, which hides the binary noise of sums such
// as 0.1 + 0.2) unless the whole part and two decimals need more, so that a large amount
// shows the digits it holds and not a rounded neighbour.
struct DoubleDigits {
    QString digits; // without leading or trailing zeros
    int point = 0;  // the digits before the decimal point; <= 0 or past the end for zeros
};
DoubleDigits DigitsOfDouble(double magnitude);
