/*
 * Turns typed text into a Currency in whole hundredths. Plain decimals are rounded on their
 * digits, which avoids the error of a binary double; other numeric forms take the route through
 * NumericValue.
 */
#include "worksheets/s/w_s3_entry.h"

#include "shell/globals.h"

#include <QRegularExpression>
#include <cmath>

namespace {

constexpr int64_t kTicksPerHundredth = Currency::kScale / 100;
// Whole digits a Currency holds with room to spare.
constexpr qsizetype kMaxWholeDigits = 14;

// Hundredths of a plain decimal ("-12.345"), rounded half to even on its digits.
std::optional<int64_t> HundredthsOfDecimal(const QString& sign, const QString& whole,
                                           const QString& fraction) {
    // Fourteen whole digits give at most about 10^16 hundredths, which still fits 64 bits once
    // scaled to ticks. Leading zeros count as digits too.
    if (whole.size() > kMaxWholeDigits)
        return std::nullopt;
    const QString kept = (fraction + QStringLiteral("00")).left(2);
    const QString rest = fraction.mid(2);
    int64_t hundredths = whole.toLongLong() * 100 + kept.toLongLong();
    if (!rest.isEmpty()) {
        const int first = rest.at(0).digitValue();
        const bool beyondHalf = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        // For "2.675", 267 is kept and the rest is 5: an exact half on an odd number, so 268.
        // "2.665" stays at 266, while "2.6651" lies beyond the half and gives 267.
        if (first > 5 || (first == 5 && (beyondHalf || hundredths % 2 != 0)))
            ++hundredths;
    }
    return sign == u"-" ? -hundredths : hundredths;
}

} // namespace

std::optional<Currency> S3p3EntryValue(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return Currency();
    static const QRegularExpression decimal(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?$)"));
    const QRegularExpressionMatch match = decimal.match(text);
    // The pattern also matches a lone sign or point, so at least one digit is required here.
    if (match.hasMatch() && !(match.captured(2) + match.captured(3)).isEmpty()) {
        const auto hundredths =
            HundredthsOfDecimal(match.captured(1), match.captured(2), match.captured(3));
        if (!hundredths)
            return std::nullopt;
        return Currency::fromTicks(*hundredths * kTicksPerHundredth);
    }
    // Other numeric forms ("1,234.5", "1E2") go through their double.
    const std::optional<double> number = NumericValue(FieldValue(text));
    // The negated comparison also refuses NaN, for which every ordering test is false.
    if (!number || !(std::fabs(*number) < 1e14))
        return std::nullopt;
    const double hundredths = std::nearbyint(*number * 100);
    return Currency::fromTicks(static_cast<int64_t>(hundredths) * kTicksPerHundredth);
}
