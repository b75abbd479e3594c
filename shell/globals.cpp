// Null-safe conversions, the Variant comparison, the one rounding rule and small text tests.

#include "shell/globals.h"

#include <cmath>

namespace {

// Strips only the ordinary blank, where QString::trimmed would also take tabs and line ends. An
// all-blank text ends with first equal to last and gives an empty text.
QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

bool comparesAsNumber(const FieldValue& v) {
    return v.isNumber() || v.isEmpty() || v.kind() == FieldKind::Date;
}

// Needs only operator<, so two doubles of which one is NaN come out as equal.
template <typename T> int threeWay(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

FieldValue NzNumber(const FieldValue& value) {
    if (value.isNull())
        return FieldValue::integer(0);
    // An infinity (a sum that overflowed) stays one, for Calculate to stop at: its text would
    // read as 0.
    if (value.kind() == FieldKind::Double && std::isinf(value.toDouble()))
        return value;
    // Reading goes through the text, so "12abc" gives 12 and "abc" gives 0.
    return FieldValue(ReadLeadingNumber(value.toText()));
}

FieldValue NzNumber(const FieldValue& value, const FieldValue& defaultValue) {
    return value.isNull() ? defaultValue : NzNumber(value);
}

QString NzText(const FieldValue& value) {
    return value.isNull() ? QString() : trimSpaces(value.toText());
}

QString NzText(const FieldValue& value, const FieldValue& defaultValue) {
    // The default's text is returned with its blanks kept; only the value itself is trimmed.
    return value.isNull() ? defaultValue.toText() : NzText(value);
}

FieldValue NullToDefault(const FieldValue& value, const FieldValue& defaultValue) {
    return value.isNull() ? defaultValue : value;
}

bool IsZeroOrNull(const FieldValue& value) {
    // An infinity passes through NzNumber unchanged, so it does not count as zero.
    return NzNumber(value).toDouble() == 0;
}

bool IsBlank(const FieldValue& value) {
    return NzText(value).isEmpty();
}

std::optional<int> CompareValues(const FieldValue& a, const FieldValue& b) {
    if (a.isNull() || b.isNull())
        return std::nullopt;
    const bool aNumber = comparesAsNumber(a);
    const bool bNumber = comparesAsNumber(b);
    if (aNumber && bNumber) {
        // Currency against Currency stays exact; anything else compares as doubles.
        if (a.kind() == FieldKind::Currency && b.kind() == FieldKind::Currency)
            return threeWay(a.toCurrency(), b.toCurrency());
        return threeWay(a.toDouble(), b.toDouble());
    }
    if (a.isText() && b.isText())
        return threeWay(a.textValue(), b.textValue());
    // Empty also passes comparesAsNumber, so this test must come before the last return, where
    // Empty against "" would give -1 instead of 0.
    if (a.isEmpty() || b.isEmpty()) // Empty against a text counts as ""
        return threeWay(a.toText(), b.toText());
    return aNumber ? -1 : 1; // a number is less than a text
}

FieldValue MaxVar(const FieldValue& a, const FieldValue& b) {
    if (b.isNull())
        return a;
    if (a.isNull())
        return b;
    // On a tie a is kept, and with it a's own kind.
    return CompareValues(b, a).value_or(0) > 0 ? b : a;
}

FieldValue MinVar(const FieldValue& a, const FieldValue& b) {
    if (b.isNull())
        return a;
    if (a.isNull())
        return b;
    return CompareValues(b, a).value_or(0) < 0 ? b : a;
}

double RoundToDouble(double value, int16_t places) {
    // Scale by an exact power of ten and divide back by it, so that the result is the double
    // nearest the rounded decimal (1235 / 100 is 12.35; 1235 * 0.01 need not be).
    const double scale = std::pow(10.0, std::abs(static_cast<int>(places)));
    // Negative places round to the left of the point: 1250 at -2 becomes 12.5 here, then 13, and
    // comes back as 1300.
    const double x = places >= 0 ? value * scale : value / scale;
    double whole;
    // The tolerance catches halves that binary cannot hold: 1.005 at 2 places scales to just under
    // 100.5, still counts as a half and gives 1.01.
    if (std::abs(std::abs(x - std::trunc(x)) - 0.5) < 0.000001) {
        const double sign = x > 0 ? 1 : x < 0 ? -1 : 0;
        whole = std::trunc(x) + sign; // a half goes away from zero
    } else {
        // Halves must not reach this line: floor(-2.5 + 0.5) is -2, which would go toward zero.
        whole = std::floor(x + 0.5);
    }
    return places >= 0 ? whole / scale : whole * scale;
}

FieldValue RoundTo(const FieldValue& value, int16_t places) {
    const std::optional<double> number = NumericValue(value);
    if (!number)
        return FieldValue::null();
    return FieldValue(RoundToDouble(*number, places));
}

bool FitsDecimalPlaces(double amount, int16_t places) {
    // The difference is measured in units of the last place: 1.234 at 2 places is off by 0.004,
    // which makes 0.4 and does not fit.
    const double excess = std::abs(RoundToDouble(amount, places) - amount) * std::pow(10.0, places);
    // The negated test lets a NaN count as fitting.
    return !(excess > 0.0001);
}

FieldValue CenterText(const QString& text, int16_t width) {
    const qsizetype w = std::max<qsizetype>(width, 0);
    const QString body = trimSpaces(text).left(w);
    // "abc" in a width of 6 leaves 3 spare, 2 on the left and 1 on the right. A negative width was
    // taken as 0 above, so spare is never below 0.
    const qsizetype spare = w - body.size();
    const qsizetype right = spare / 2;
    return FieldValue(QString(spare - right, u' ') + body + QString(right, u' '));
}

QString StripChar(const QString& text, const QString& character) {
    if (character.isEmpty())
        return text;
    QString result = text;
    result.remove(character, Qt::CaseSensitive);
    return result;
}

bool IsAlphanumeric(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Plain ASCII ranges, because QChar::isLetterOrNumber would also accept accented letters
        // and other scripts.
        const bool ok =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (!ok)
            return false;
    }
    return true;
}

bool IsValidZip(const QString& zip) {
    // Hyphens go wherever they stand, so "12345-6789" is measured as nine characters.
    const QString digits = StripChar(zip, QStringLiteral("-"));
    return (digits.size() == 5 || digits.size() == 9) && IsNumeric(FieldValue(digits));
}
