// The checks the worksheet edit windows run on a typed cell, and the report-date test.

#include "shell/globals.h"

#include "platform/clock.h"
#include "platform/ui_services.h"
#include "shell/message_log.h"

#include <QDate>
#include <cmath>

namespace {

double dateValueOf(const QDate& date) {
    return static_cast<double>(DayCountOf(date));
}

// Currency holds about +/-9.2E14; a larger entry cannot be taken as an amount.
constexpr double kLargestAmount = 922337203685477.0;

// The entry as an exact four-decimal amount: a plain decimal text is read digit by digit,
// anything else numeric goes through its double.
std::optional<Currency> amountOf(const FieldValue& value) {
    // Text is tried as Currency first because a double cannot hold every four-decimal amount
    // exactly.
    if (value.isText()) {
        if (const std::optional<Currency> exact = Currency::parse(value.textValue()))
            return exact;
    }
    const std::optional<double> number = NumericValue(value);
    // The range is tested on the double. NaN compares false here and so goes on to the checked
    // conversion below.
    if (!number || std::abs(*number) > kLargestAmount)
        return std::nullopt;
    if (value.kind() == FieldKind::Currency)
        return value.toCurrency();
    return Currency::fromDoubleChecked(*number); // nothing for NaN
}

} // namespace

// The displayed text must read as a date before the value is converted, so a value that only
// converts to a day count is refused. Both bounds are included.
bool IsValidReportDate(const FieldValue& value) {
    if (!ParseDateText(NzText(value)))
        return false;
    const std::optional<double> days = DateOfValue(value);
    if (!days)
        return false;
    const double first = dateValueOf(QDate(1966, 1, 1));
    // The upper bound moves with the clock: on 29 February 2024 it is 28 February 2026, as
    // addYears falls back to the last day of the month.
    const double last = dateValueOf(Clock::Now().date().addYears(2));
    return *days >= first && *days <= last;
}

// Returns the message to show, or an empty text when the entry stands as it is. The value is
// changed in place: an empty text becomes 0, and a number with too many decimals is rounded.
QString CheckNumericEntry(FieldValue& value, int16_t& places) {
    if (!value.isNull() && NzText(value).isEmpty()) {
        value = FieldValue::integer(0);
        return QString();
    }
    // Taken before the rounding below replaces the value, so that the message quotes what was
    // typed.
    const QString typed = value.toDisplayText();
    const std::optional<double> number = NumericValue(value);
    if (!number) {
        // places is an output here: -1 tells the caller that the entry is refused, not rounded,
        // and value keeps what was typed.
        places = -1;
        return QStringLiteral("You're attempting to enter invalid data ['%1'].  The cell you're "
                              "attempting to input or modify only accepts numeric data.  Your "
                              "entry or modification is being discarded.")
            .arg(typed);
    }
    if (FitsDecimalPlaces(*number, places))
        return QString();
    value = RoundTo(value, places);
    return QStringLiteral("You're attempting to enter invalid data ['%1'].  The cell you're "
                          "attempting to input or modify only accepts %2 digits to the right of "
                          "the decimal point.  Your entry or modification is being rounded.")
        .arg(typed)
        .arg(places);
}

// Returns whether the entry is accepted. Only the sign of sign counts: with -1 a typed 50 becomes
// -50, while a missing or zero sign leaves the amount alone. Zero is accepted under either sign.
bool CheckSignedEntry(FieldValue& value, std::optional<double> sign, std::optional<double> places) {
    if (value.isEmpty() || (value.isText() && value.textValue().isEmpty())) {
        value = FieldValue::integer(0);
        return true;
    }
    const std::optional<Currency> amount = amountOf(value);
    if (!amount) {
        Beep();
        ShowMessage(QStringLiteral("This field may only contain numeric values"), vb::OKOnly);
        return false;
    }
    const double required = sign.value_or(0);
    if (*amount > Currency() && required < 0) {
        Beep();
        ShowMessage(QStringLiteral("This field must contain a negative amount. The value has "
                                   "been changed to negative"),
                    vb::OKOnly);
        value = FieldValue(-*amount);
    } else if (*amount < Currency() && required > 0) {
        Beep();
        value = FieldValue(-*amount);
    }
    // The amount from before the sign change serves, as negating does not alter its decimals. Too
    // many decimals refuse the entry here, where CheckNumericEntry rounds it.
    if (places &&
        !FitsDecimalPlaces(amount->toDouble(), static_cast<int16_t>(std::trunc(*places)))) {
        ShowMessage(QStringLiteral("This field must contain %1 decimal places")
                        .arg(DoubleTextForCalculation(*places)),
                    vb::OKOnly);
        return false;
    }
    return true;
}
