/*
 * Runs a caller-chosen list of checks over a typed report identity (provider number, fiscal year
 * dates, facility name) and returns the entry, the parsed dates and the first refusal.
 * CheckReportIdentity copies the entry into the result, and the checker then works on that copy in
 * place, so a later check sees what an earlier one normalized. The order in the rules therefore
 * matters: StartDate has to come before EndDate, and both before the checks that compare the two
 * dates. A refusal carries the box to go back to and the message to show; nothing is displayed
 * here.
 */
#include "store/report_identity_check.h"

#include "platform/msgbox.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "store/new_report_checks.h"

#include <cmath>

namespace {

const QString kDatesTitle = QStringLiteral("Error: Invalid Dates");
const QString kNameTitle = QStringLiteral("Error: Invalid Facility Name");

IdentityRefusal Refusal(IdentityBox box, const QString& text, const QString& title,
                        bool beep = true) {
    return IdentityRefusal{box, text, title, vb::OKOnly | vb::Exclamation, beep};
}

// One check on the entry read so far; a refusal when it fails.
class IdentityChecker {
public:
    // Only references are kept, so the result, the rules and the callback must outlive the
    // checker.
    IdentityChecker(IdentityCheckResult& result, const IdentityCheckRules& rules,
                    const std::function<bool()>& confirmLongPeriod)
        : result_(result), entry_(result.entry), rules_(rules),
          confirmLongPeriod_(confirmLongPeriod) {}

    std::optional<IdentityRefusal> Run(IdentityCheck check) {
        switch (check) {
        case IdentityCheck::ProviderNumber:
            return providerNumber();
        case IdentityCheck::StartDate:
            return startDate();
        case IdentityCheck::EndDate:
            return endDate();
        // Whole days are compared, without the time of day: 45000.25 to 45000.75 is 45000 against
        // 45000 and is refused.
        case IdentityCheck::EndAfterStart:
            if (std::floor(result_.fyEnd) <= std::floor(result_.fyStart))
                return Refusal(IdentityBox::FYStart, rules_.endBeforeStart, kDatesTitle, false);
            return std::nullopt;
        case IdentityCheck::PeriodSpan:
            if (!IsValidPeriodSpan(result_.fyStart, result_.fyEnd))
                return Refusal(IdentityBox::FYStart, kPeriodSpanMessage, kDatesTitle, false);
            return std::nullopt;
        // The question is asked only when the period is longer than a year. The callback must then
        // be set, since calling an empty std::function throws.
        case IdentityCheck::LongPeriod:
            // Declined: the user goes back to the dates, without a further message.
            if (SpansMoreThanOneYear(result_.fyStart, result_.fyEnd) && !confirmLongPeriod_())
                return IdentityRefusal{IdentityBox::FYStart, {}, {}, 0, false};
            return std::nullopt;
        case IdentityCheck::FacilityName:
            if (entry_.facilityName.isEmpty())
                return Refusal(IdentityBox::FacilityName, rules_.facilityNameMissing, kNameTitle);
            return std::nullopt;
        case IdentityCheck::FitsMaster:
            return fitsMaster();
        // Judges the text in the entry, not the parsed number. After StartDate that text is what
        // rules_.dateText produced, so the format chosen there decides what is tested here.
        case IdentityCheck::StartIsReportDate:
            if (!IsValidReportDate(FieldValue(entry_.fyStart)))
                return IdentityRefusal{IdentityBox::FYStart, rules_.startNotReportDate,
                                       QStringLiteral("Entry Error"), vb::OKOnly | vb::Critical,
                                       false};
            return std::nullopt;
        }
        // A value matching no case counts as passed.
        return std::nullopt;
    }

private:
    std::optional<IdentityRefusal> providerNumber() {
        const std::optional<QString> number = NormalizeProviderNumber(entry_.providerNumber);
        if (!number)
            return IdentityRefusal{
                IdentityBox::ProviderNumber, rules_.providerNumberRefused, {}, vb::OKOnly, true};
        // Replaced only on success; a refused number stays as typed.
        entry_.providerNumber = *number;
        return std::nullopt;
    }

    std::optional<IdentityRefusal> startDate() {
        const std::optional<double> start = ReadStartDate(entry_.fyStart);
        if (!start)
            return Refusal(
                IdentityBox::FYStart,
                QStringLiteral(
                    "Fiscal Year Start date is not a valid date.  Please (re-)enter one."),
                kInvalidStartDateTitle);
        // The number serves the date comparisons and the rewritten text goes back to the caller,
        // so both must be set together.
        result_.fyStart = *start;
        entry_.fyStart = rules_.dateText(*start);
        return std::nullopt;
    }

    // An empty end box takes the end a start suggests.
    std::optional<IdentityRefusal> endDate() {
        std::optional<double> end = ParseDateText(entry_.fyEnd);
        // Only a truly empty box gets the suggestion. Text that cannot be read as a date is
        // refused, not silently replaced. The suggestion is built on result_.fyStart, which
        // StartDate must have filled.
        if (!end && entry_.fyEnd.isEmpty())
            end = SuggestedEndDate(result_.fyStart);
        if (!end)
            return Refusal(
                IdentityBox::FYEnd,
                QStringLiteral("Fiscal Year End date is not a valid date.  Please (re-)enter one."),
                kInvalidEndDateTitle);
        result_.fyEnd = *end;
        entry_.fyEnd = rules_.dateText(*end);
        return std::nullopt;
    }

    // Master holds a name of limited length: a longer one is refused before anything is
    // made or written.
    std::optional<IdentityRefusal> fitsMaster() {
        // An empty answer means that both values fit; otherwise it is the start of the message.
        const QString tooLong = CheckIdentityFitsMaster(entry_.facilityName, entry_.providerNumber);
        if (tooLong.isEmpty())
            return std::nullopt;
        return Refusal(IdentityBox::FacilityName, tooLong + QStringLiteral("  Please (re-)enter."),
                       kNameTitle);
    }

    IdentityCheckResult& result_;
    // Another name for result_.entry: writing here changes what the caller gets back.
    IdentityEntry& entry_;
    const IdentityCheckRules& rules_;
    const std::function<bool()>& confirmLongPeriod_;
};

} // namespace

const QString kInvalidStartDateTitle = QStringLiteral("Error: Invalid Fiscal Year Start Date");
const QString kInvalidEndDateTitle = QStringLiteral("Error: Invalid Fiscal Year End Date");
// The limits are written out in the text, not taken from IsValidPeriodSpan, so a change to either
// needs the other checked. By this wording 28 and 457 days pass, 27 and 458 do not.
const QString kPeriodSpanMessage =
    QStringLiteral("Invalid sequence of dates -- The fiscal year end date must be at least 28 "
                   "days after, and less than 458 days after,  the fiscal year beginning date..");

IdentityCheckResult CheckReportIdentity(const IdentityEntry& entry, const IdentityCheckRules& rules,
                                        const std::function<bool()>& confirmLongPeriod) {
    IdentityCheckResult result;
    result.entry = entry;
    IdentityChecker checker(result, rules, confirmLongPeriod);
    // Stops at the first refusal, so dates belonging to checks not yet run are left unset while
    // earlier normalizations remain in the entry. With an empty order the entry comes back
    // unchanged and accepted.
    for (const IdentityCheck check : rules.order) {
        result.refusal = checker.Run(check);
        if (result.refusal)
            break;
    }
    return result;
}
