#pragma once
// The identity checks of the New and identity-change windows (provider number, period,
// facility name), run in each window's order with each window's own texts. The checks
// themselves and the texts both windows share are here, once.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The four identity boxes' texts.
struct IdentityEntry {
    QString providerNumber;
    QString fyStart;
    QString fyEnd;
    QString facilityName;
};

enum class IdentityBox { ProviderNumber, FYStart, FYEnd, FacilityName };

enum class IdentityCheck {
    ProviderNumber,    // six characters without dashes; rewritten "NN-NNNN"
    StartDate,         // a date on or after 1/1/1966; rewritten
    EndDate,           // a date, or empty for a year less a day; rewritten
    EndAfterStart,     // the end lies after the start
    PeriodSpan,        // at least 28 days and below 458
    LongPeriod,        // above 365 days only when the user confirms it
    FacilityName,      // not empty
    FitsMaster,        // name and number fit the report's Master fields
    StartIsReportDate, // the start is a valid report date (up to two years ahead)
};

// What a window gives: the order of its checks, the form its date boxes take, and its own
// texts (a check whose text a window does not use is not in its order).
struct IdentityCheckRules {
    std::vector<IdentityCheck> order;
    QString (*dateText)(double date) = nullptr;
    QString providerNumberRefused;
    QString facilityNameMissing;
    QString endBeforeStart;
    QString startNotReportDate;
};

// A refused entry: the message (none when the user declined a long period) and the box to
// correct.
struct IdentityRefusal {
    IdentityBox box = IdentityBox::ProviderNumber;
    QString text;
    QString title;
    int style = 0;
    bool beep = true;
};

struct IdentityCheckResult {
    IdentityEntry entry; // as the checks passed so far rewrote it
    double fyStart = 0;  // as read (a typed time of day kept)
    double fyEnd = 0;
    std::optional<IdentityRefusal> refusal;
    bool Passed() const { return !refusal; }
};

extern const QString kInvalidStartDateTitle;
extern const QString kInvalidEndDateTitle;
extern const QString kPeriodSpanMessage;

// Runs the checks in the rules' order up to the first that fails. The long-period check asks
// confirmLongPeriod.
IdentityCheckResult CheckReportIdentity(const IdentityEntry& entry, const IdentityCheckRules& rules,
                                        const std::function<bool()>& confirmLongPeriod);
