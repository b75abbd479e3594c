#pragma once
// Tables of cases for the rules of one worksheet: each case changes a few cells of a fresh,
// clean report and names the findings of the run, in order.

#include "tests/editchecks/edit_check_fixture.h"

#include <functional>

struct RuleCase {
    const char* name;
    std::function<void()> change;
    std::vector<ErrorRow> findings = {}; // none: the run is clean
    QDate periodEnd = QDate(2024, 12, 31);
};

class WorksheetRules : public EditCheckReport {
protected:
    // A report of one year ending on the case's date for every case.
    void ExpectCases(const std::vector<RuleCase>& cases) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.name);
            MakeReport(c.periodEnd.addYears(-1).addDays(1), c.periodEnd);
            c.change();
            int level = -1;
            std::vector<ErrorRow> rows = Findings(&level);
            // Sites and GME amounts also set off the S-1 rules, whose own tests cover them.
            const size_t all = rows.size();
            std::erase_if(rows, [](const ErrorRow& row) {
                return row.message.startsWith(u"Worksheet S-1 ") ||
                       row.message.startsWith(u"If Worksheet S-1 ");
            });
            if (rows.empty())
                rows.push_back({" ", " ", "No errors found"});
            if (c.findings.empty()) {
                EXPECT_EQ(rows, std::vector<ErrorRow>({{" ", " ", "No errors found"}}));
                continue;
            }
            EXPECT_EQ(rows, c.findings);
            if (rows.size() < all)
                continue;
            bool nonFatal = false;
            for (const ErrorRow& row : c.findings)
                nonFatal = nonFatal || row.level == u"Non-Fatal Error";
            EXPECT_EQ(level, nonFatal ? 3 : 2);
        }
    }
};
