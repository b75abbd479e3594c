// Fixed-width ECR fields.

#include "store/ecr_field_format.h"

#include "platform/clock.h"
#include "platform/double_digits.h"
#include "platform/grid/number_format.h"
#include "platform/text_file.h"
#include "shell/globals.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// No field of the ECR is wider than a record; the cap only keeps a malformed code from
// asking for a huge text.
constexpr int kMaxFieldWidth = 1024;
constexpr int kMaxDecimals = 15;

struct FieldCode {
    QChar letter;
    int width = 0;
    bool hasPoint = false; // F only: "F16.2" has decimals, "F16" has none
    int decimals = 0;
};

int wholeNumberIn(QStringView text, int most) {
    const double n = std::trunc(ReadLeadingNumber(text));
    return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(most)));
}

FieldCode parseFieldCode(const QString& code) {
    FieldCode f;
    if (code.isEmpty())
        return f;
    f.letter = code[0].toUpper();
    const QStringView rest = QStringView(code).sliced(1);
    const qsizetype point = rest.indexOf(u'.');
    f.hasPoint = f.letter == u'F' && point >= 0;
    f.width = wholeNumberIn(f.hasPoint ? rest.first(point) : rest, kMaxFieldWidth);
    if (f.hasPoint)
        f.decimals = wholeNumberIn(rest.sliced(point + 1), kMaxDecimals);
    return f;
}

// Which digits of a double a field is laid out from: the ECR file and the width finding
// show an amount's own digits, the prints the fifteen digits they have always shown.
enum class Digits { ForDisplay, ForPrint };

QString textOf(const FieldValue& value, Digits digits) {
    return digits == Digits::ForDisplay ? value.toDisplayText() : value.toText();
}

QString numberText(double n, Digits digits) {
    return digits == Digits::ForDisplay ? DoubleTextForDisplay(n) : DoubleTextForCalculation(n);
}

// The whole part of a value for an I or M field: the fraction of the digits a field reads is
// cut off. A double of 1e13 and more shows its own digits rounded to the cent, which would
// carry .995 into the whole part, so its whole part is cut from the double itself.
double wholePartOf(const FieldValue& value, Digits digits) {
    constexpr double kOwnDigitsFrom = 1e13; // where a cent no longer fits fifteen digits
    if (digits == Digits::ForDisplay && value.kind() == FieldKind::Double &&
        std::abs(value.toDouble()) >= kOwnDigitsFrom)
        return std::trunc(value.toDouble());
    return std::trunc(ReadLeadingNumber(textOf(value, digits)));
}

// A whole number with at least the given digits, its sign in front ("0042", "-0042").
QString zeroFilledWhole(double n, int digits) {
    const QString text = QString::number(std::abs(n), 'f', 0).rightJustified(digits, u'0');
    return n < 0 ? u'-' + text : text;
}

QString integerField(const FieldValue& value, const FieldCode& f, QChar pad, bool blankIfZero,
                     Digits digits) {
    const double n = wholePartOf(value, digits);
    const QString field = (QString(f.width, pad) + numberText(n, digits)).right(f.width);
    if (blankIfZero && ReadLeadingNumber(field) == 0)
        return QString(f.width, pad);
    return field;
}

QString zeroFilledIntegerField(const FieldValue& value, const FieldCode& f, Digits digits) {
    const double n = wholePartOf(value, digits);
    return (QString(f.width, u' ') + zeroFilledWhole(n, 4)).right(f.width);
}

// The value rounded to its decimals, as digits with a leading '-'. The ECR file and the width
// finding show a value by its own digits, rounded halves away from zero on those digits: a
// double as a cell shows it at that many decimals, a Currency amount by its exact digits and a
// number typed as a plain decimal text by the digits typed. The prints keep the rounding by a
// power of ten they have always shown, which near 2^53 hundredths turns 79207999349436.25 into
// ...436.27.
QString roundedDigits(const FieldValue& value, double number, int decimals, Digits digits) {
    if (digits == Digits::ForDisplay && std::isfinite(number)) {
        const QString pattern =
            decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
        if (value.kind() == FieldKind::Currency)
            return FormatNumber(value.toCurrency(), pattern);
        const std::optional<TypedDecimal> typed =
            value.isText() ? ReadPlainDecimal(value.textValue()) : std::nullopt;
        if (typed)
            return FormatDecimal(typed->magnitude, typed->negative, pattern);
        return FormatNumberForDisplay(number, pattern);
    }
    const double rounded = RoundToDouble(number, static_cast<int16_t>(decimals));
    const QString text = QString::number(std::abs(rounded), 'f', decimals);
    return rounded < 0 ? u'-' + text : text;
}

// The number laid out as the old "###0.00" style mask built of pad characters: with the
// pad "0" the whole part is zero-filled to the mask's length, with any other pad the pad
// characters stand in front of the digits.
QString decimalMaskText(const FieldValue& value, double number, const FieldCode& f, QChar pad,
                        Digits use) {
    const int padCount = std::max(f.width - f.decimals - (f.hasPoint ? 2 : 1), 0);
    QString digits = roundedDigits(value, number, f.decimals, use);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    if (f.hasPoint && f.decimals == 0)
        digits += u'.';
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (pad == u'0') {
        const qsizetype wholeDigits =
            digits.indexOf(u'.') < 0 ? digits.size() : digits.indexOf(u'.');
        const qsizetype fill = std::max<qsizetype>(padCount + 1 - sign.size() - wholeDigits, 0);
        return sign + QString(fill, u'0') + digits;
    }
    return QString(padCount, pad) + sign + digits;
}

QString decimalField(const FieldValue& value, const FieldCode& f, const QString& pad,
                     bool blankIfZero, Digits digits) {
    const std::optional<double> number = NumericValue(value);
    const QChar padChar = pad.isEmpty() ? QChar(u' ') : pad[0];
    const QString text =
        number ? decimalMaskText(value, *number, f, padChar, digits) : textOf(value, digits);
    const QString field = text.right(f.width);
    if (blankIfZero && pad == QStringLiteral(" ") && ReadLeadingNumber(field) == 0)
        return QString(f.width, u' ');
    return field;
}

// Upper case that stays in code page 1252 and one character for one: a letter whose upper
// case the code page lacks ("µ") or that is longer ("ß" gives "SS") is kept as it is.
QString upperCaseInCp1252(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        const QString one = QString(c).toUpper();
        if (one.size() == 1 && IsInCp1252(one[0].unicode()))
            c = one[0];
    }
    return upper;
}

QString textField(const FieldValue& value, const FieldCode& f, QChar pad) {
    QString text = NzText(value);
    text.replace(u'\r', u' ');
    text.remove(u'\n');
    return (upperCaseInCp1252(text) + QString(f.width, pad)).left(f.width);
}

QDate calendarDate(double days) {
    // The whole part is the day, also before the base day where the time counts forward.
    return DateOfDayCount(static_cast<qint64>(std::trunc(days)));
}

QString dateField(const FieldValue& value) {
    const std::optional<double> days = DateOfValue(value);
    if (!days)
        return value.toText();
    const QDate date = calendarDate(*days);
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'))
        .arg(date.year(), 4, 10, QChar(u'0'));
}

QString julianField(const FieldValue& value) {
    const std::optional<double> days = DateOfValue(value);
    if (!IsValidReportDate(value) || !days)
        return QStringLiteral("0000000");
    const QDate date = calendarDate(*days);
    return QStringLiteral("%1%2")
        .arg(date.year(), 4, 10, QChar(u'0'))
        .arg(date.dayOfYear(), 3, 10, QChar(u'0'));
}

QString zipField(const FieldValue& value, const FieldCode& f) {
    const QString digits = StripChar(NzText(value), QStringLiteral("-"));
    if (!IsNumeric(FieldValue(digits)) || (f.width != 5 && f.width != 10))
        return QStringLiteral("00000-0000").left(f.width);
    const QString first5 = value.toText().left(5);
    const std::optional<double> five = NumericValue(FieldValue(first5));
    QString zip = five ? zeroFilledWhole(RoundToDouble(*five, 0), 5) : first5;
    if (digits.size() > 5)
        zip += u'-' + (digits.mid(5) + QStringLiteral("0000")).left(4);
    return zip.left(f.width);
}

QString formatField(const FieldValue& value, const QString& code, const QString& pad,
                    bool blankIfZero, Digits digits) {
    const FieldCode f = parseFieldCode(code);
    const QChar padChar = pad.isEmpty() ? QChar(u' ') : pad[0];
    if (value.isNull())
        return QString(f.width, padChar);
    switch (f.letter.unicode()) {
    case u'I':
        return integerField(value, f, padChar, blankIfZero, digits);
    case u'M':
        return zeroFilledIntegerField(value, f, digits);
    case u'F':
        return decimalField(value, f, pad, blankIfZero, digits);
    case u'C':
        return textField(value, f, padChar);
    case u'D':
        return dateField(value);
    case u'J':
        return julianField(value);
    case u'Z':
        return zipField(value, f);
    default:
        return QString();
    }
}

} // namespace

QString FormatECRField(const FieldValue& value, const QString& code, const QString& pad,
                       bool blankIfZero) {
    return formatField(value, code, pad, blankIfZero, Digits::ForDisplay);
}

QString FormatPrintedField(const FieldValue& value, const QString& code, const QString& pad,
                           bool blankIfZero) {
    return formatField(value, code, pad, blankIfZero, Digits::ForPrint);
}

namespace {

using RowCodes = std::array<const char*, 6>;

// Worksheet S-1 Part I, columns 1 to 5 of each line.
RowCodes s1p1Row(int64_t line) {
    switch (line) {
    case 1:
        return {"C36", "C6", "C5", "D10", "C2"};
    case 2:
        return {"C36", "I16"};
    case 3:
        return {"C36", "C2", "Z10", "C36", "C1"};
    case 4:
        return {"D10", "D10"};
    case 5:
    case 9:
    case 16:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
    case 28:
        return {"C1"};
    case 6:
    case 10:
        return {"C36"};
    case 7:
        return {"C36", "C9", "C20"};
    case 8:
    case 12:
        return {"C36", "C2", "Z10"};
    case 11:
        return {"C36", "C5", "C6"};
    case 13:
        return {"C1", "D10", "D10", "I16"};
    case 14:
        return {"C36", "C6", "C5", "D10", "D10"};
    case 15:
        return {"C1", "C4"};
    case 17:
        return {"C1", "D10", "C20"};
    case 18:
        return {"C1", "D10"};
    case 21:
        return {"I16", "I16", "I16"};
    case 25:
        return {"C1", "F16.2"};
    case 26:
        return {"C1", "F16.2", "I16"};
    case 27:
        return {"C1", "I16"};
    default:
        return {};
    }
}

// Each S-1 Part II table, columns 1 to 6 of each line.
RowCodes s1p2Row(int64_t line) {
    switch (line) {
    case 1:
        return {"C36", "D10", "C2", "D10", "C1", "D10"};
    case 2:
        return {"C36", "I16"};
    case 3:
        return {"C36", "C2", "Z10", "C36", "C1"};
    case 4:
        return {"C1", "C4"};
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 16:
        return {"C1"};
    case 6:
        return {"C1", "D10", "C20"};
    case 7:
        return {"C1", "D10"};
    case 10:
        return {"I16", "I16", "I16"};
    case 13:
    case 14:
        return {"C1", "F16.2", "I16"};
    case 15:
        return {"C1", "I16"};
    default:
        return {};
    }
}

// The code in the row for a column given exactly as 1 to 6, else "".
QString codeInRow(const RowCodes& row, Currency column) {
    if (column.fractionTicks() != 0 || column.wholePart() < 1 || column.wholePart() > 6)
        return QString();
    const char* code = row[static_cast<size_t>(column.wholePart() - 1)];
    return code ? QString::fromLatin1(code) : QString();
}

// The CCN and ZIP cells of Part I whose values go to the ECR without dashes.
bool s1p1DropsDashes(int64_t line, Currency column) {
    const auto is = [&](int64_t l, int64_t c) {
        return line == l && column == Currency::fromWhole(c);
    };
    return is(1, 2) || is(3, 3) || is(11, 3) || is(14, 2);
}

} // namespace

QString GetS1p1FieldFormat(FieldValue& value, Currency line, Currency column) {
    const int64_t wholeLine = line.wholePart();
    if (s1p1DropsDashes(wholeLine, column) && value.isText())
        value = FieldValue(StripChar(value.textValue(), QStringLiteral("-")));
    return codeInRow(s1p1Row(wholeLine), column);
}

QString GetS1p2FieldFormat(const FieldValue& /*value*/, Currency line, Currency column) {
    return codeInRow(s1p2Row(line.wholePart()), column);
}
