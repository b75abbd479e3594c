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

using FieldCode = EcrFieldCode;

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

// Which digits a field is laid out from: the ECR file and the width finding show a value's
// own digits (EcrNumberText), read once for the field, the prints the fifteen digits they
// have always shown of a double.
struct Digits {
    bool forFiling = false;
    // For filing, the number of an I, M or F field whole (NumberTextOf); nothing for Null, for
    // a value that is no finite number there, and for the other letters.
    std::optional<QString> own;
};

// ---- The value's own digits, for the ECR file and finding 1090 -----------------------------

struct SignedDecimal {
    DecimalParts magnitude;
    bool negative = false;
};

std::optional<SignedDecimal> DigitsOfDouble(double number, DoubleDigits (*digitsOf)(double)) {
    if (!std::isfinite(number))
        return std::nullopt;
    if (number == 0)
        return SignedDecimal{{QStringLiteral("0"), QString()}, false};
    return SignedDecimal{SplitAtPoint(digitsOf(std::fabs(number))), number < 0};
}

// The digits a whole-number field cuts its fraction from: below 1e13 the fifteen digits a grid
// and a print show (-1020948248638.9966 is filed as shown, -1020948248639); from 1e13, where a
// cent no longer fits fifteen digits, the double's own digits, so that no .995 is carried into
// the whole part. Laid out in full either way, never in the "E+" form.
DoubleDigits WholeFieldDigits(double magnitude) {
    constexpr double kOwnDigitsFrom = 1e13;
    return magnitude < kOwnDigitsFrom ? DigitsForDisplay(magnitude) : ShortestDigits(magnitude);
}

SignedDecimal DigitsOfCurrency(Currency amount) {
    const int64_t ticks = amount.ticks();
    const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : ticks;
    return {{QString::number(magnitude / Currency::kScale),
             QStringLiteral("%1").arg(magnitude % Currency::kScale, 4, 10, QChar(u'0'))},
            ticks < 0};
}

// A number kept as text by the digits typed: a plain decimal, or one with its digits grouped
// ("1,000"), which is the number the entry stores without the commas and the opening's check
// reads, never the leading "1".
std::optional<TypedDecimal> TypedDigits(const QString& text) {
    if (std::optional<TypedDecimal> typed = ReadPlainDecimal(text))
        return typed;
    if (!text.contains(u',') || !NumericValue(FieldValue(text)))
        return std::nullopt;
    return ReadPlainDecimal(QString(text).remove(u','));
}

// The number a field reads from the value, by its own digits: an integer or a Currency amount
// exactly, a double by its digits as below, a text typed as a decimal by the digits typed.
// Any other text gives a field its number when it is one ("1E3"), and else a whole-number
// field its leading number. Nothing for what is no finite number there.
std::optional<SignedDecimal> OwnDigits(const FieldValue& value, bool wholeField) {
    // A decimal field rounds the double's own digits once; a whole-number field cuts the
    // fraction off WholeFieldDigits.
    DoubleDigits (*const digitsOf)(double) = wholeField ? WholeFieldDigits : ShortestDigits;
    switch (value.kind()) {
    case FieldKind::Integer:
    case FieldKind::Long:
        return DigitsOfCurrency(Currency::fromWhole(static_cast<int64_t>(value.toDouble())));
    case FieldKind::Currency:
        return DigitsOfCurrency(value.toCurrency());
    case FieldKind::Double:
        return DigitsOfDouble(value.toDouble(), digitsOf);
    case FieldKind::Text:
        if (const std::optional<TypedDecimal> typed = TypedDigits(value.textValue()))
            return SignedDecimal{typed->magnitude, typed->negative};
        break;
    default:
        break;
    }
    if (const std::optional<double> number = NumericValue(value))
        return DigitsOfDouble(*number, digitsOf);
    if (wholeField)
        return DigitsOfDouble(ReadLeadingNumber(value.toText()), digitsOf);
    return std::nullopt;
}

bool AllZeros(const QString& digits) {
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
}

// The whole part, the fraction cut off; "-" only in front of a whole part that is not zero.
QString WholeNumberText(const SignedDecimal& d) {
    QString whole = d.magnitude.whole;
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    return d.negative && !AllZeros(whole) ? u'-' + whole : whole;
}

// Rounded once, on the digits, halves away from zero; "-" only before a rounded number that
// is not zero.
QString DecimalNumberText(const SignedDecimal& d, const FieldCode& f) {
    const DecimalParts rounded = RoundedToPlaces(d.magnitude, f.decimals);
    QString text = WholeNumberText({rounded, false});
    const QString fraction = rounded.fraction.leftJustified(f.decimals, u'0');
    if (f.hasPoint)
        text += u'.' + fraction;
    return d.negative && !AllZeros(rounded.whole + fraction) ? u'-' + text : text;
}

std::optional<QString> NumberTextOf(const FieldValue& value, const FieldCode& f) {
    const bool wholeField = f.letter == u'I' || f.letter == u'M';
    if (value.isNull() || (!wholeField && f.letter != u'F'))
        return std::nullopt;
    const std::optional<SignedDecimal> digits = OwnDigits(value, wholeField);
    if (!digits)
        return std::nullopt;
    return wholeField ? WholeNumberText(*digits) : DecimalNumberText(*digits, f);
}

// ---- The fifteen digits of the prints --------------------------------------------------------

// The whole part of a value for an I or M field of a print: the fraction of its text cut off.
double PrintedWholePart(const FieldValue& value) {
    return std::trunc(ReadLeadingNumber(value.toText()));
}

// The value rounded to its decimals by a power of ten, as the prints have always shown it
// (near 2^53 hundredths that turns 79207999349436.25 into ...436.27).
QString PrintedDecimalDigits(double number, int decimals) {
    const double rounded = RoundToDouble(number, static_cast<int16_t>(decimals));
    const QString text = QString::number(std::abs(rounded), 'f', decimals);
    return rounded < 0 ? u'-' + text : text;
}

// ---- Laying the number out in its field ------------------------------------------------------

// A whole double as digits, "-" only before one below zero (so never "-0").
QString WholeDoubleText(double n) {
    const QString text = QString::number(std::abs(n), 'f', 0);
    return n < 0 ? u'-' + text : text;
}

// A whole number with at least the given digits, its sign in front ("0042", "-0042").
QString ZeroFilledWhole(QString text, int digits) {
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    text = text.rightJustified(digits, u'0');
    return negative ? u'-' + text : text;
}

// The whole number of an I or M field as text: the value's own digits, or for a print the
// fifteen of its text. A value that is no finite number shows what the runtime wrote of it.
QString WholeFieldText(const FieldValue& value, const Digits& digits) {
    if (digits.forFiling) {
        if (digits.own)
            return *digits.own;
        // An infinite double shows as such, never as a number the field could carry.
        return DoubleTextForCalculation(value.kind() == FieldKind::Double
                                            ? value.toDouble()
                                            : ReadLeadingNumber(value.toText()));
    }
    return DoubleTextForCalculation(PrintedWholePart(value));
}

QString integerField(const FieldValue& value, const FieldCode& f, QChar pad, bool blankIfZero,
                     const Digits& digits) {
    const QString field = (QString(f.width, pad) + WholeFieldText(value, digits)).right(f.width);
    if (blankIfZero && ReadLeadingNumber(field) == 0)
        return QString(f.width, pad);
    return field;
}

QString zeroFilledIntegerField(const FieldValue& value, const FieldCode& f, const Digits& digits) {
    const QString whole =
        digits.forFiling ? WholeFieldText(value, digits) : WholeDoubleText(PrintedWholePart(value));
    return (QString(f.width, u' ') + ZeroFilledWhole(whole, 4)).right(f.width);
}

// The rounded number laid out as the old "###0.00" style mask built of pad characters: with
// the pad "0" the whole part is zero-filled to the mask's length, with any other pad the pad
// characters stand in front of the digits.
QString decimalMaskText(QString digits, const FieldCode& f, QChar pad) {
    const int padCount = std::max(f.width - f.decimals - (f.hasPoint ? 2 : 1), 0);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (pad == u'0') {
        const qsizetype wholeDigits =
            digits.indexOf(u'.') < 0 ? digits.size() : digits.indexOf(u'.');
        const qsizetype fill = std::max<qsizetype>(padCount + 1 - sign.size() - wholeDigits, 0);
        return sign + QString(fill, u'0') + digits;
    }
    return QString(padCount, pad) + sign + digits;
}

// The number of an F field with its decimals, or nothing for a value that is not numeric.
std::optional<QString> DecimalFieldText(const FieldValue& value, const FieldCode& f,
                                        const Digits& digits) {
    if (digits.forFiling)
        return digits.own;
    const std::optional<double> number = NumericValue(value);
    if (!number)
        return std::nullopt;
    QString text = PrintedDecimalDigits(*number, f.decimals);
    if (f.hasPoint && f.decimals == 0)
        text += u'.';
    return text;
}

QString decimalField(const FieldValue& value, const FieldCode& f, const QString& pad,
                     bool blankIfZero, const Digits& digits) {
    const QChar padChar = pad.isEmpty() ? QChar(u' ') : pad[0];
    const std::optional<QString> number = DecimalFieldText(value, f, digits);
    const QString text = number ? decimalMaskText(*number, f, padChar)
                                : (digits.forFiling ? value.toDisplayText() : value.toText());
    const QString field = text.right(f.width);
    if (blankIfZero && pad == QStringLiteral(" ") && ReadLeadingNumber(field) == 0)
        return QString(f.width, u' ');
    return field;
}

// Upper case that the code page writes and one character for one: a letter whose upper case
// the code page writes as such or as its base letter ("ą" gives "Ą", written "A") takes it; a
// letter whose upper case it cannot write ("µ") or that is longer ("ß" gives "SS") is kept.
QString upperCaseInCp1252(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        const QString one = QString(c).toUpper();
        if (one.size() == 1 && (IsInCp1252(one[0].unicode()) || ToCp1252(one) != "?"))
            c = one[0];
    }
    return upper;
}

// Cut and padded by the characters written: one for each character of code page 1252 and one
// '?' for any other, even one outside the basic plane (two UTF-16 units).
QString textField(const FieldValue& value, const FieldCode& f, QChar pad) {
    QString text = NzText(value);
    text.replace(u'\r', u' ');
    text.remove(u'\n');
    return (AsWrittenInCp1252(upperCaseInCp1252(text)) + QString(f.width, pad)).left(f.width);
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
    QString zip = five ? ZeroFilledWhole(WholeDoubleText(RoundToDouble(*five, 0)), 5) : first5;
    if (digits.size() > 5)
        zip += u'-' + (digits.mid(5) + QStringLiteral("0000")).left(4);
    return zip.left(f.width);
}

QString formatField(const FieldValue& value, const FieldCode& f, const QString& pad,
                    bool blankIfZero, const Digits& digits) {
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

EcrFieldLayout LayOutEcrField(const FieldValue& value, const EcrFieldCode& code, const QString& pad,
                              bool blankIfZero) {
    const Digits digits{true, NumberTextOf(value, code)};
    return {formatField(value, code, pad, blankIfZero, digits), digits.own};
}

QString FormatECRField(const FieldValue& value, const QString& code, const QString& pad,
                       bool blankIfZero) {
    return LayOutEcrField(value, parseFieldCode(code), pad, blankIfZero).field;
}

QString FormatPrintedField(const FieldValue& value, const QString& code, const QString& pad,
                           bool blankIfZero) {
    return formatField(value, parseFieldCode(code), pad, blankIfZero, Digits{});
}

EcrFieldCode ParseEcrFieldCode(const QString& code) {
    return parseFieldCode(code);
}

std::optional<QString> EcrNumberText(const FieldValue& value, const QString& code) {
    return NumberTextOf(value, parseFieldCode(code));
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

void DropS1p1Dashes(FieldValue& value, Currency line, Currency column) {
    if (s1p1DropsDashes(line.wholePart(), column) && value.isText())
        value = FieldValue(StripChar(value.textValue(), QStringLiteral("-")));
}

QString GetS1p1FieldFormat(FieldValue& value, Currency line, Currency column) {
    DropS1p1Dashes(value, line, column);
    return codeInRow(s1p1Row(line.wholePart()), column);
}

QString GetS1p2FieldFormat(const FieldValue& /*value*/, Currency line, Currency column) {
    return codeInRow(s1p2Row(line.wholePart()), column);
}
