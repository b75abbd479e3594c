/*
 * Turns numbers into text by patterns such as "#,##0.00;(0.00);none", whose sections serve
 * positive, negative and zero values. A number is first split into decimal digit strings, and
 * rounding, padding and grouping then work on those strings, not on binary fractions.
 * FormatDecimal picks the section, ParseSection reads it and Render fills it in. The FormatNumber
 * functions take a double's digits for calculation, while FormatNumberForDisplay and
 * FormatCellText take them for display.
 */
#include "platform/grid/number_format.h"

#include "platform/double_digits.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// An unsigned decimal number as digit strings, e.g. "1234" and "5678" for 1234.5678.
using Decimal = DecimalParts;

// The double's digits for the use, split at the point, so that 2.675 rounds to 2.68 and not
// to the binary neighbour below it.
template <typename DigitsOfUse> Decimal DecimalOf(double magnitude, DigitsOfUse digitsOf) {
    if (magnitude == 0 || !std::isfinite(magnitude))
        return {QStringLiteral("0"), QString()};
    return SplitAtPoint(digitsOf(magnitude));
}

// The remainder is padded to four digits, as its leading zeros carry the place value: 500 ticks
// become "0500", not "500".
Decimal DecimalOf(Currency magnitude) {
    const int64_t ticks = std::llabs(magnitude.ticks());
    return {QString::number(ticks / Currency::kScale),
            QStringLiteral("%1").arg(ticks % Currency::kScale, 4, 10, QChar(u'0'))};
}

bool IsZero(const Decimal& d) {
    for (QChar c : d.whole + d.fraction)
        if (c != u'0')
            return false;
    return true;
}

// One section of a pattern, read once.
struct Section {
    QString prefix;
    QString suffix;
    int minWhole = 0;     // '0' places before the point
    int minFraction = 0;  // '0' places after it
    int maxFraction = 0;  // all places after it
    bool grouped = false; // a ',' among the whole places
    bool hasDigits = false;
};

// In "#,##0.00 kg" the places run from the first '#' to the last '0', giving one required whole
// digit, two decimals, grouping and the suffix " kg". A section without any place is plain text,
// kept whole in the prefix.
Section ParseSection(const QString& text) {
    Section s;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'0' || text.at(i) == u'#') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        s.prefix = text;
        return s;
    }
    s.hasDigits = true;
    // A point right after the last digit place ("0.") still belongs to the number.
    if (last + 1 < text.size() && text.at(last + 1) == u'.')
        ++last;
    s.prefix = text.left(first);
    s.suffix = text.mid(last + 1);
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = text.at(i);
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint)
                s.grouped = true;
        } else if (afterPoint) {
            ++s.maxFraction;
            // A '0' makes all places up to it required: "0.0#" needs one decimal and allows two,
            // while "0.#0" needs both.
            if (c == u'0')
                s.minFraction = s.maxFraction;
        } else if (c == u'0') {
            ++s.minWhole;
        }
    }
    return s;
}

// Sets a comma wherever the digits left are a multiple of three: "1234567" gets one before 6 and 3
// remaining digits, giving "1,234,567".
QString Grouped(const QString& whole) {
    QString out;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += u',';
        out += whole.at(i);
    }
    return out;
}

// With "#.0#", 0.5 loses its lone whole zero, its fraction is padded to "50" and trimmed back to
// the one required place, giving ".5". The sign is left to the caller.
QString Render(Decimal d, const Section& s) {
    if (!s.hasDigits)
        return s.prefix;
    d = RoundedToPlaces(d, s.maxFraction);
    QString whole = d.whole;
    while (whole.size() > 1 && whole.at(0) == u'0')
        whole.remove(0, 1);
    if (whole == u"0" && s.minWhole == 0)
        whole.clear();
    if (whole.size() < s.minWhole)
        whole.prepend(QString(s.minWhole - whole.size(), u'0'));
    QString fraction = d.fraction.leftJustified(s.maxFraction, u'0');
    while (fraction.size() > s.minFraction && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Grouping comes after the zero padding, so the added zeros are grouped too: 12 in "0,000"
    // gives "0,012".
    QString number = s.grouped ? Grouped(whole) : whole;
    // The point goes when no decimals remain, so 3 in "0.##" shows as "3".
    if (s.maxFraction > 0 && (!fraction.isEmpty() || s.minFraction > 0))
        number += u'.' + fraction;
    return s.prefix + number + s.suffix;
}

// Every digit the value holds, without groups and without an exponent; a fraction shows at
// least minFraction places.
QString PlainDigits(const Decimal& magnitude, bool negative, int minFraction) {
    Section s;
    s.hasDigits = true;
    s.minWhole = 1;
    s.minFraction = minFraction;
    // There are at least as many places as the value has digits, so the rounding in Render drops
    // none.
    s.maxFraction = std::max(minFraction, static_cast<int>(magnitude.fraction.size()));
    const QString digits = Render(magnitude, s);
    return negative && !IsZero(magnitude) ? u'-' + digits : digits;
}

} // namespace

// A negative section brings its own sign: -1.5 gives "(1.5)" with "0.0;(0.0)", but "-1.5" with
// "0.0" alone. Whether a value rounds to zero is judged by the first section's decimals, and a
// zero section, if filled, then takes it. Empty sections fall back to the first.
QString FormatDecimal(const DecimalParts& magnitude, bool negative, const QString& pattern) {
    const QStringList sections = pattern.split(u';');
    const Section positive = ParseSection(sections.at(0));
    // The sign goes only where the rounded number is not zero: -0.4 shows as "0".
    const bool roundsToZero = IsZero(RoundedToPlaces(magnitude, positive.maxFraction));
    if (sections.size() > 2 && !sections.at(2).isEmpty() && (IsZero(magnitude) || roundsToZero))
        return Render(magnitude, ParseSection(sections.at(2)));
    if (negative && !roundsToZero) {
        if (sections.size() > 1 && !sections.at(1).isEmpty())
            return Render(magnitude, ParseSection(sections.at(1)));
        return u'-' + Render(magnitude, positive);
    }
    return Render(magnitude, positive);
}

QString FormatNumber(double value, const QString& pattern) {
    if (pattern.isEmpty())
        return DoubleTextForCalculation(value);
    return FormatDecimal(DecimalOf(std::fabs(value), DigitsForCalculation), value < 0, pattern);
}

QString FormatNumber(Currency value, const QString& pattern) {
    if (pattern.isEmpty())
        return value.toString();
    return FormatDecimal(DecimalOf(value), value.ticks() < 0, pattern);
}

// Null and empty values give an empty text, and values that aren't numbers ignore the pattern.
// Currency is formatted from its ticks, without a detour through double.
QString FormatNumber(const FieldValue& value, const QString& pattern) {
    if (value.isNull() || value.isEmpty())
        return QString();
    if (!value.isNumber())
        return value.toText();
    if (value.kind() == FieldKind::Currency)
        return FormatNumber(value.toCurrency(), pattern);
    return FormatNumber(value.toDouble(), pattern);
}

QString FormatNumberForDisplay(double value, const QString& pattern) {
    if (pattern.isEmpty())
        return DoubleTextForDisplay(value);
    // The digits reach the pattern's decimals, so that a ratio of 1e9 shows its sixth one.
    const int decimals = ParseSection(pattern.section(u';', 0, 0)).maxFraction;
    const auto digitsOf = [decimals](double m) { return DigitsForDisplay(m, decimals); };
    return FormatDecimal(DecimalOf(std::fabs(value), digitsOf), value < 0, pattern);
}

QString FormatCellText(const FieldValue& value, const QString& pattern) {
    switch (value.kind()) {
    case FieldKind::Double: {
        const double number = value.toDouble();
        if (!pattern.isEmpty())
            return FormatNumberForDisplay(number, pattern);
        // DecimalOf would turn infinity and NaN into "0", so the value's own text is used.
        if (!std::isfinite(number))
            return value.toText();
        const auto digitsOf = [](double m) { return DigitsForDisplay(m); };
        return PlainDigits(DecimalOf(std::fabs(number), digitsOf), number < 0, 0);
    }
    case FieldKind::Currency: {
        const Currency amount = value.toCurrency();
        if (!pattern.isEmpty())
            return FormatNumber(amount, pattern);
        // Without a pattern, a whole amount shows no decimals and any other at least two: 12 gives
        // "12", 12.5 gives "12.50" and 12.345 gives "12.345".
        return PlainDigits(DecimalOf(amount), amount.ticks() < 0,
                           amount.fractionTicks() != 0 ? 2 : 0);
    }
    default:
        return pattern.isEmpty() ? value.toText() : FormatNumber(value, pattern);
    }
}
