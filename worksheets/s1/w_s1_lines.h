#pragma once
// Line numbers and names that the S-1 tables share: the consolidated sites (line 14.ss of
// S-1 Part I, table S1p2r(ss-1), S-3 Part I lines 1.ss, 3.ss, 5.ss and 23.ss).

#include "platform/currency.h"
#include "shell/line_bands.h"

#include <QList>
#include <QString>

// Line whole.hundredths as the exact Currency a LineNum holds.
constexpr Currency S1Line(int whole, int hundredths = 0) {
    return Currency::fromTicks(whole * Currency::kScale + hundredths * (Currency::kScale / 100));
}

// Where the windows add sub-lines: S-1 Part I's consolidated sites 14.01 to 14.99 and grant
// lines 17.01 to 17.99, a site report's grant rows 6.01 to 6.99. The forms
// (w_s1_form_lines.cpp), the windows' Add and Delete, and whatever reads the sites (S-1, S-3,
// their edit checks) read them.
inline constexpr LineRange kSiteLineRun{S1Line(14), S1Line(15), kSubLineStep, false};
inline constexpr LineRange kGrantLineRun{S1Line(17), S1Line(18), kSubLineStep, false};
inline constexpr LineRange kGrantRowRun{S1Line(6), S1Line(7), kSubLineStep, false};
// The run's own line and its sub-lines: the lines Add and Delete are offered on.
constexpr bool IsLineOfRun(const LineRange& run, const Currency& line) {
    return line >= run.low && line < run.high;
}
// The run's last line (14.99, 17.99, 6.99): no line is added after it.
constexpr Currency LastLineOfRun(const LineRange& run) {
    return run.high - run.step;
}

// Sites are numbered 01 to 97 (Add stops there); the two decimals allow 99.
constexpr int kMaxSites = 97;
// The line of the last site Add makes, 14.97.
inline constexpr Currency kLastSiteLine =
    Currency::fromTicks(kSiteLineRun.low.ticks() + kMaxSites * kSiteLineRun.step.ticks());

// "S1p2r" and nn in two digits.
QString SiteReportCode(int siteReport);
// The nn of a site report code; -1 when the code is not one.
int SiteReportOfCode(const QString& code);
// The site reports (nn) the Worksheets directory lists, ascending.
QList<int> ListedSiteReports();
// True for the site lines 14.01 to 14.99.
bool IsSiteLine(const Currency& line);
// ss of site line 14.ss.
int SiteNumberOfLine(const Currency& line);
// The decimal text of a line number as messages and statements show it: 11, 14.02, 14.1.
QString LineText(const Currency& line);

// The S-3 Part I visit lines of site ss: 1.ss, 3.ss, 5.ss and, from a period end of
// 2024-01-01, 23.ss, with their texts.
struct SiteVisitLine {
    Currency line;
    QString description;
};
QList<SiteVisitLine> SiteVisitLines(int site, bool withIop);
// True when the period ends on or after 2024-01-01: the IOP lines exist.
bool PeriodHasIopLines();
// True when the period ends on or after 2017-12-31: line 28 and the third owned/leased answer.
bool PeriodHasContractLabor();
// The contract-labor question of such a period: S-1 Part I's line 28 and a site report's line
// 16. The table makers lay it out, the upgrade adds it when the period moves there and keeps it,
// with its answer, when the period moves back; the forms list it as kept (w_s1_form_lines.cpp).
inline constexpr int kContractLaborLineS1p1 = 28;
inline constexpr int kContractLaborLineSite = 16;

// The owned/leased question (Part I line 27, Part II line 15), with the third answer from a
// period end of 2017-12-31, and the contract-labor question that comes with it.
QString OwnOrLeaseText(bool withNoCostSpace);
QString ContractLaborText();
// The malpractice question (Part I line 19, Part II line 8) and line 14's heading, which the
// table makers lay out and the upgrade writes again over an older text.
QString MalpracticeText();
QString SiteListText();
// The text of a site line 14.ss, as the site changes make it and the upgrade writes it again.
QString SiteLineText();
