#include "platform/double_digits.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int kCalculationDigits = 15;

// The digits and the point of a number written "d.ddde+XX".
DoubleDigits FromScientific(std::string_view text) {
    const size_t e = text.find('e');
    DoubleDigits d;
    for (const char c : text.substr(0, e))
        if (c != '.')
            d.digits += QLatin1Char(c);
    d.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    while (d.digits.size() > 1 && d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}

} // namespace

DoubleDigits DigitsForCalculation(double magnitude) {
    // Rounded from the exact binary value, as printf's "%.14e" rounds it.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, magnitude,
                                       std::chars_format::scientific, kCalculationDigits - 1);
    return FromScientific(std::string_view(buf, written.ptr - buf));
}

DoubleDigits DigitsForDisplay(double magnitude) {
    char buf[64];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    DoubleDigits d = FromScientific(std::string_view(buf, written.ptr - buf));
    // The whole part and two decimals: only a large amount needs more than fifteen digits.
    const qsizetype keep = d.point + 2;
    if (keep <= kCalculationDigits)
        return DigitsForCalculation(magnitude);
    if (d.digits.size() > keep) {
        const bool up = d.digits.at(keep) >= u'5';
        d.digits.truncate(keep);
        qsizetype i = keep - 1;
        while (up && i >= 0 && d.digits.at(i) == u'9')
            d.digits[i--] = u'0';
        if (up && i < 0) {
            d.digits.prepend(u'1');
            ++d.point;
        } else if (up) {
            d.digits[i] = QChar(d.digits.at(i).unicode() + 1);
        }
        while (d.digits.size() > 1 && d.digits.endsWith(u'0'))
            d.digits.chop(1);
    }
    return d;
}

DecimalParts SplitAtPoint(const DoubleDigits& d) {
    if (d.point <= 0)
        return {QStringLiteral("0"), QString(-d.point, u'0') + d.digits};
    if (d.point >= d.digits.size())
        return {d.digits + QString(d.point - d.digits.size(), u'0'), QString()};
    return {d.digits.left(d.point), d.digits.mid(d.point)};
}

QString PlainDecimalText(const DoubleDigits& d) {
    const DecimalParts parts = SplitAtPoint(d);
    return parts.fraction.isEmpty() ? parts.whole : parts.whole + u'.' + parts.fraction;
}
