/*
 * Reads a FieldValue as a number, an amount or a text by switching on its kind, which decides the
 * member that holds the data: integer_ for Integer, Long and Boolean, number_ for Double and Date,
 * currency_ and text_ for their own kinds. toDisplayText parts from toText only for a double.
 * DoubleTextForDisplay in turn falls back on DoubleTextForCalculation when a plain layout does not
 * suit the number.
 */
#include "platform/field_value.h"

#include "platform/clock.h"
#include "platform/double_digits.h"

#include <QDate>
#include <QTime>
#include <charconv>
#include <cmath>

bool FieldValue::isNumber() const {
    switch (kind_) {
    case FieldKind::Integer:
    case FieldKind::Long:
    case FieldKind::Double:
    case FieldKind::Currency:
    case FieldKind::Boolean:
        return true;
    default:
        return false;
    }
}

double FieldValue::toDouble() const {
    switch (kind_) {
    case FieldKind::Integer:
    case FieldKind::Long:
    case FieldKind::Boolean:
        return integer_;
    case FieldKind::Double:
    case FieldKind::Date:
        return number_;
    case FieldKind::Currency:
        return currency_.toDouble();
    default:
        return 0;
    }
}

Currency FieldValue::toCurrency() const {
    switch (kind_) {
    case FieldKind::Currency:
        return currency_;
    case FieldKind::Integer:
    case FieldKind::Long:
    case FieldKind::Boolean:
        return Currency::fromWhole(integer_);
    default:
        // Text is not parsed: like Empty and Null it reaches this call as 0. A Date goes in as its
        // day count.
        return Currency::fromDouble(toDouble());
    }
}

QString DoubleTextForCalculation(double v) {
    // Negative zero also equals 0 and is caught here; std::to_chars would write it as "-0".
    if (v == 0)
        return QStringLiteral("0");
    // "%.15G": fifteen digits rounded from the exact binary value, trailing zeros dropped.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    // std::to_chars writes a small "e", so the upper case turns "1e+15" into "1E+15".
    return QString::fromLatin1(buf, written.ptr - buf).toUpper();
}

QString DoubleTextForDisplay(double v) {
    if (v == 0)
        return QStringLiteral("0");
    if (std::isfinite(v)) {
        const DoubleDigits d = DigitsForDisplay(std::fabs(v));
        // The point is the exponent plus 1: 0.0001 has point -3 and is laid out plainly, 0.00001
        // has -4 and is not. At the other end 1E+20 has point 21 and passes, 1E+21 does not.
        if (d.point > -4 && d.point <= 21) {
            const QString text = PlainDecimalText(d);
            return v < 0 ? u'-' + text : text;
        }
    }
    return DoubleTextForCalculation(v);
}

QString FormatShortDate(double days) {
    // Rounding down keeps the time of day positive before day 0 as well: -1.25 is day -2 and 0.75
    // of a day, 6 PM.
    const double whole = std::floor(days);
    const QDate d = DateOfDayCount(static_cast<qint64>(whole));
    QString text = QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
    const int seconds = static_cast<int>(std::lround((days - whole) * 86400.0));
    if (seconds > 0 && seconds < 86400) {
        const QTime t = QTime(0, 0).addSecs(seconds);
        // Hours 0 and 12 are both written as 12, so five past midnight is 12:05:00 AM.
        const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        text += QStringLiteral(" %1:%2:%3 %4")
                    .arg(h12)
                    .arg(t.minute(), 2, 10, QChar(u'0'))
                    .arg(t.second(), 2, 10, QChar(u'0'))
                    .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    return text;
}

QString FieldValue::toText() const {
    switch (kind_) {
    case FieldKind::Empty:
    case FieldKind::Null:
        return QString();
    case FieldKind::Boolean:
        return integer_ ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Integer:
    case FieldKind::Long:
        return QString::number(integer_);
    case FieldKind::Double:
        return DoubleTextForCalculation(number_);
    case FieldKind::Currency:
        return currency_.toString();
    case FieldKind::Date:
        return FormatShortDate(number_);
    case FieldKind::Text:
        return text_;
    }
    return QString();
}

QString FieldValue::toDisplayText() const {
    return kind_ == FieldKind::Double ? DoubleTextForDisplay(number_) : toText();
}

bool FieldValue::operator==(const FieldValue& o) const {
    // Kinds are compared first, so an Integer 5 and a Long 5 differ. Two Nulls are equal, unlike
    // in SQL.
    if (kind_ != o.kind_)
        return false;
    switch (kind_) {
    case FieldKind::Empty:
    case FieldKind::Null:
        return true;
    case FieldKind::Text:
        return text_ == o.text_;
    case FieldKind::Currency:
        return currency_ == o.currency_;
    case FieldKind::Double:
    case FieldKind::Date:
        return number_ == o.number_;
    default:
        return integer_ == o.integer_;
    }
}
