/*
 * Takes the decimal digits of a double from std::to_chars in scientific form and does all later
 * rounding and splitting on the digit strings. FromScientific serves both DigitsForCalculation and
 * ShortestDigits, and DigitsForDisplay chooses between those two by the size of the number.
 * SplitAtPoint then gives a whole part and a fraction, which PlainDecimalText joins.
 * ReadPlainDecimal goes from typed text to the same two parts, and RoundedToPlaces shortens such a
 * pair.
 */
#include "platform/double_digits.h"

#include <algorithm>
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
    // The exponent counts the places after the first digit, hence the 1 added: "1.25e+01" gives
    // the digits "125" and point 2, which is 12.5.
    d.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    while (d.digits.size() > 1 && d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}

// Keeps the first `keep` digits, rounded halves away from zero on what follows; true when the
// rounding carried past the first digit and put a "1" in front ("995" kept to 2 is "100").
bool RoundDigitsAt(QString& digits, qsizetype keep) {
    if (digits.size() <= keep)
        return false;
    // The first dropped digit decides alone, since a 5 there is already at least half.
    const bool up = digits.at(keep) >= u'5';
    digits.truncate(keep);
    if (!up)
        return false;
    qsizetype i = keep - 1;
    // The carry runs left through the nines: "1296" kept to 3 becomes "129", then "120", and the 2
    // goes up to give "130".
    while (i >= 0 && digits.at(i) == u'9')
        digits[i--] = u'0';
    if (i >= 0) {
        digits[i] = QChar(digits.at(i).unicode() + 1);
        return false;
    }
    digits.prepend(u'1');
    return true;
}

// Takes ASCII digits only, where QChar::isDigit would also take those of other scripts.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

DoubleDigits DigitsForCalculation(double magnitude) {
    // Rounded from the exact binary value, as printf's "%.14e" rounds it.
    char buf[64];
    // The precision counts the digits after the point, so 14 there make fifteen in all.
    const auto written = std::to_chars(buf, buf + sizeof buf, magnitude,
                                       std::chars_format::scientific, kCalculationDigits - 1);
    return FromScientific(std::string_view(buf, written.ptr - buf));
}

DoubleDigits ShortestDigits(double magnitude) {
    char buf[64];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    return FromScientific(std::string_view(buf, written.ptr - buf));
}

DoubleDigits DigitsForDisplay(double magnitude, int decimals) {
    DoubleDigits d = ShortestDigits(magnitude);
    // The whole part and the places shown: only a large amount needs more than fifteen digits.
    const qsizetype keep = d.point + std::max(decimals, 2);
    // For 0.1 + 0.2 the point is 0 and keep is 2, so the fifteen digits hide the noise. For
    // 12345678901234.56 the point is 14 and keep is 16, so its own digits stay.
    if (keep <= kCalculationDigits)
        return DigitsForCalculation(magnitude);
    // A carry past the front adds a digit to the whole part, so the point moves with it.
    if (RoundDigitsAt(d.digits, keep))
        ++d.point;
    while (d.digits.size() > 1 && d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}

DecimalParts SplitAtPoint(const DoubleDigits& d) {
    // The digits "123" with point -2 get two zeros in front: {"0", "00123"}.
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

DecimalParts RoundedToPlaces(DecimalParts d, int places) {
    if (d.fraction.size() <= places)
        return d;
    // Whole part and fraction are rounded as one string so that a carry can cross the point; the
    // whole part is then one digit longer.
    QString all = d.whole + d.fraction;
    const qsizetype wholeLength =
        d.whole.size() + (RoundDigitsAt(all, d.whole.size() + places) ? 1 : 0);
    return {all.left(wholeLength), all.mid(wholeLength)};
}

std::optional<TypedDecimal> ReadPlainDecimal(QStringView text) {
    text = text.trimmed();
    TypedDecimal typed;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        typed.negative = text.front() == u'-';
        text = text.sliced(1);
    }
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    const auto allDigits = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), IsDigit);
    };
    // An empty part passes the digit check, so ".5" and "5." are read, while the size test turns
    // away "", "-" and ".". A second point falls into the fraction and fails there.
    if (whole.size() + fraction.size() == 0 || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    qsizetype zeros = 0;
    // Stops before the last digit, so "007" gives "7" and "000" gives "0".
    while (zeros + 1 < whole.size() && whole.at(zeros) == u'0')
        ++zeros;
    typed.magnitude = {whole.isEmpty() ? QStringLiteral("0") : whole.sliced(zeros).toString(),
                       fraction.toString()};
    return typed;
}
