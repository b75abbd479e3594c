// The identity checks run in the order a window gives them, keep what the checks passed so far
// rewrote, compare whole days, and ask about a long period only where the window's order asks.

#include "store/new_report_checks.h"
#include "store/report_identity_check.h"

#include "tests/support/fixed_clock.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using C = IdentityCheck;

TEST(ReportIdentityCheck, RunsEachWindowsOrderAndKeepsTheRewrittenEntries) {
    // With today at 3/15/2024, two years ahead is 3/15/2026, so the start of 1/1/2027 in the last
    // case lies too far off.
    const FixedClock clock{QDate(2024, 3, 15), QTime(10, 30)};
    // This order checks the span before it asks about a long period; the other asks first and
    // checks the span last. The same dates, 1/1/2023 to 5/16/2024, are therefore refused unasked
    // here and after a yes there.
    const std::vector<C> spanFirst{C::ProviderNumber, C::StartDate,  C::EndDate,
                                   C::PeriodSpan,     C::LongPeriod, C::FacilityName};
    const std::vector<C> askFirst{C::ProviderNumber,    C::StartDate,  C::EndDate,
                                  C::EndAfterStart,     C::LongPeriod, C::FacilityName,
                                  C::StartIsReportDate, C::PeriodSpan};
    struct Case {
        const char* what;
        // Refers to one of the two vectors above, which have to outlive the cases.
        const std::vector<C>& order;
        IdentityEntry entry;
        // Has no effect in the cases where the question is not asked.
        bool confirm;        // the answer to the long-period question
        bool asked;          // whether it was asked
        const char* refused; // the start of the message; "" declined; nullptr passed
        // Compared for refusals only, so its value does not matter in the case that passes.
        IdentityBox box;
        IdentityEntry rewritten;
    };
    // An empty end is worked out from the start: a year after 2/29/2024 is 2/28/2025, and a day
    // less gives 2/27/2025. The question is put for dates 366 days apart, 1/1/2023 to 1/2/2024,
    // but not for 364, 1/1/2023 to 12/31/2023.
    const Case cases[] = {
        {"an empty end takes a year less a day, from a leap day too",
         spanFirst,
         {"141850", "2/29/2024", "", "Clinic"},
         true,
         false,
         nullptr,
         IdentityBox::FYStart,
         {"14-1850", "2/29/2024", "2/27/2025", "Clinic"}},
        {"a refused end keeps the number and start rewritten",
         spanFirst,
         {"141850", "1/1/2023", "soon", "Clinic"},
         true,
         false,
         "Fiscal Year End date",
         IdentityBox::FYEnd,
         {"14-1850", "1/1/2023", "soon", "Clinic"}},
        {"span before the question: 500 days refused unasked",
         spanFirst,
         {"14-1850", "1/1/2023", "5/16/2024", "Clinic"},
         true,
         false,
         "Invalid sequence",
         IdentityBox::FYStart,
         {"14-1850", "1/1/2023", "5/16/2024", "Clinic"}},
        {"question before span: asked, then refused",
         askFirst,
         {"14-1850", "1/1/2023", "5/16/2024", "Clinic"},
         true,
         true,
         "Invalid sequence",
         IdentityBox::FYStart,
         {"14-1850", "1/1/2023", "5/16/2024", "Clinic"}},
        {"declined: back to the start without a message",
         askFirst,
         {"14-1850", "1/1/2023", "1/2/2024", ""},
         false,
         true,
         "",
         IdentityBox::FYStart,
         {"14-1850", "1/1/2023", "1/2/2024", ""}},
        {"whole days: a later hour of the same day is not after the start",
         askFirst,
         {"14-1850", "1/2/2023 6:00 PM", "1/2/2023 11:00 PM", "Clinic"},
         true,
         false,
         "order",
         IdentityBox::FYStart,
         {"14-1850", "1/2/2023", "1/2/2023", "Clinic"}},
        {"an empty name after the dates",
         askFirst,
         {"14-1850", "1/1/2023", "12/31/2023", ""},
         true,
         false,
         "name",
         IdentityBox::FacilityName,
         {"14-1850", "1/1/2023", "12/31/2023", ""}},
        {"a start more than two years ahead",
         askFirst,
         {"14-1850", "1/1/2027", "12/31/2027", "Clinic"},
         true,
         false,
         "report date",
         IdentityBox::FYStart,
         {"14-1850", "1/1/2027", "12/31/2027", "Clinic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The short texts take the place of a window's own messages, so a refusal shows which rule
        // it came from. "Invalid sequence" and "Fiscal Year End date" are not among them and come
        // from the checks themselves.
        const IdentityCheckRules rules{c.order,
                                       SystemShortDateText,
                                       QStringLiteral("number"),
                                       QStringLiteral("name"),
                                       QStringLiteral("order"),
                                       QStringLiteral("report date")};
        bool asked = false;
        // The callback records the call as well as answering it, so a question never put can be
        // told from one answered yes.
        const IdentityCheckResult result = CheckReportIdentity(c.entry, rules, [&] {
            asked = true;
            return c.confirm;
        });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(result.Passed(), c.refused == nullptr);
        // If an expected refusal is missing, the check above has already reported it, and this
        // keeps the test from reading it.
        if (c.refused && result.refusal) {
            const QString start = QString::fromLatin1(c.refused);
            EXPECT_EQ(result.refusal->text.left(start.size()), start);
            EXPECT_EQ(result.refusal->box, c.box);
        }
        // Compared after refusals too: when the end "soon" is refused, 141850 still comes back as
        // 14-1850, and "soon" stays as typed.
        EXPECT_EQ(result.entry.providerNumber, c.rewritten.providerNumber);
        EXPECT_EQ(result.entry.fyStart, c.rewritten.fyStart);
        EXPECT_EQ(result.entry.fyEnd, c.rewritten.fyEnd);
        EXPECT_EQ(result.entry.facilityName, c.rewritten.facilityName);
    }
}

} // namespace
