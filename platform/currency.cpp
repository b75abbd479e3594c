/*
 * Turns doubles and decimal text into a count of ten-thousandths and writes that count back as
 * text. Doubles go through fromDoubleChecked, which fromDouble wraps to throw where the other
 * returns nothing. Text is read and written digit by digit in integers, so an amount in text meets
 * no binary fraction on the way.
 */
#include "platform/currency.h"

#include "platform/engine_error.h"

#include <cmath>

std::optional<Currency> Currency::fromDoubleChecked(double value) {
    // nearbyint under the default rounding mode rounds halves to even.
    const double ticks = std::nearbyint(value * kScale);
    // Amounts run from -2^63 to 2^63 - 1 ten-thousandths; NaN fails both tests.
    if (!(ticks >= -0x1p63 && ticks < 0x1p63))
        return std::nullopt;
    return Currency(static_cast<int64_t>(ticks));
}

Currency Currency::fromDouble(double value) {
    if (const std::optional<Currency> amount = fromDoubleChecked(value))
        return *amount;
    throw EngineError(QStringLiteral("Overflow."));
}

std::optional<Currency> Currency::parse(QStringView text) {
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    int64_t whole = 0;
    int64_t fraction = 0;
    int fractionDigits = 0;
    bool seenDigit = false, seenPoint = false, roundUp = false, sticky = false;
    int roundDigit = -1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > u'9')
            return std::nullopt;
        seenDigit = true;
        const int d = c.unicode() - u'0';
        if (!seenPoint) {
            // Keeps whole at 922337203685469 or less after the next digit, so that scaling by
            // 10000, adding the fraction and rounding up still fit in 64 bits.
            if (whole > (INT64_MAX / kScale - 9) / 10)
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + d;
            ++fractionDigits;
        } else if (roundDigit < 0) {
            roundDigit = d;
        } else if (d != 0) {
            sticky = true;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    while (fractionDigits < 4) {
        fraction *= 10;
        ++fractionDigits;
    }
    int64_t ticks = whole * kScale + fraction;
    // A tie goes to the even tick: "0.00005" stays 0, "0.00015" goes from 1 to 2, and "0.000051"
    // goes to 1 because sticky marks it as more than half.
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (ticks % 2) != 0)))
        roundUp = true;
    if (roundUp)
        ++ticks;
    return Currency(negative ? -ticks : ticks);
}

QString Currency::toString() const {
    const int64_t magnitude = ticks_ < 0 ? -ticks_ : ticks_;
    QString text = QString::number(magnitude / kScale);
    int64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        // Padding keeps the fraction's leading zeros: 140100 ticks leave 100, which becomes "0100"
        // and then "01", for 14.01.
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return ticks_ < 0 ? u'-' + text : text;
}
