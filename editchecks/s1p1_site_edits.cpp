// The consolidated sites of S-1 Part I (lines 14.01 to 14.99) against their S-1 Part II
// reports, and the certification dates of the FQHC and of every site report.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/run_reads.h"
#include "editchecks/s1_edit_steps.h"
#include "editchecks/s1_edit_support.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/state_codes.h"
#include "worksheets/s1/w_s1.h"
#include "worksheets/s1/w_s1_lines.h"

namespace {

// The number is padded to two digits, so report 3 reads "Report 03".
QString ReportHeading(int report) {
    return QStringLiteral("Worksheet S-1 Part II Report %1").arg(report, 2, 10, QChar(u'0'));
}

void CheckSiteState(EditCheckRun& run, const Recordset& site, const QString& line,
                    const QString& ccn, int report) {
    const QString table = SiteReportCode(report);
    const Recordset city = ReadWorksheetLine(table, ReportHeading(report), Currency::fromWhole(3));
    const QString entered = NzText(city.Field(QStringLiteral("Col_2"))).toUpper();
    // The lookup may change this copy, so the text as entered is kept apart for the message.
    QString state = entered;
    const QString stateCode = ccn.left(2);
    const int16_t match = LookupStateCode(state, stateCode);
    // Just 2 is taken as a match. A result of 0 names the CCN plainly, and other results put
    // "unknown " before it.
    if (match != 2)
        AddHeadedFinding(
            run, QStringLiteral("1010S"),
            QStringLiteral("Line %1 the state from %2 line 3, (%3) does not match the %4CCN "
                           "%5-xxxx")
                .arg(line, table, entered, match == 0 ? QString() : QStringLiteral("unknown "),
                     stateCode));
    // The CBSA is held against the state the CCN belongs to.
    const QString message = CheckCBSAForEdits(NzText(site.Field(QStringLiteral("Col_3"))), state,
                                              NzText(city.Field(QStringLiteral("Col_4"))),
                                              NzText(city.Field(QStringLiteral("Col_5"))));
    // This finding belongs to the site's report, so it carries that report's heading instead of
    // the section heading.
    if (!message.isEmpty())
        run.AddNonFatalError(QStringLiteral("KSI"),
                             ReportHeading(report) + QStringLiteral(": Lines 1 & 3, ") + message);
}

// A blank CCN ends the check, but a malformed one does not, so its state is still compared. The
// report must exist before CheckSiteState, which reads it.
void CheckSite(EditCheckRun& run, const Recordset& site) {
    const Currency lineNum = site.Field(QStringLiteral("LineNum")).toCurrency();
    const QString line = LineText(lineNum);
    const QString ccn = RuleCCN(site.Field(QStringLiteral("Col_2")));
    if (ccn.isEmpty()) {
        AddHeadedFinding(
            run, QStringLiteral("1000S"),
            QStringLiteral("Line %1, Column 2, the FQHC CCN may not be left blank.").arg(line));
        return;
    }
    const QString bare = StripChar(ccn, QStringLiteral("-"));
    // The hyphen does not count towards the length: 12-1000 is judged as the six characters
    // 121000.
    if (bare.size() != 6 || !IsAlphanumeric(bare))
        AddHeadedFinding(
            run, QStringLiteral("1005S"),
            QStringLiteral("Line %1, Column 2, CCN must be six alphanumeric characters.")
                .arg(line));
    if (!IsValidCCNSuffix(ccn.right(4)))
        AddHeadedFinding(
            run, QStringLiteral("1005S"),
            QStringLiteral("Line %1, Column 2, the last four digits of the CCN can only be "
                           "1000-1199 and 1800-1989.")
                .arg(line));
    const int report = SiteReportOfLine(lineNum);
    // A negative number means the line has no report. It is tested first, so the table is not
    // looked up for it.
    if (report < 0 || !RunTableExists(run, SiteReportCode(report))) {
        AddHeadedFinding(
            run, QStringLiteral("1240S"),
            QStringLiteral("Line %1 must have a corresponding S-1 Part II worksheet, call KSI.")
                .arg(line));
        return;
    }
    CheckSiteState(run, site, line, ccn, report);
}

// A certification date must be a valid date no later than the period's first day.
bool IsCertifiedInTime(const FieldValue& value) {
    const std::optional<double> date = ValidReportDateOf(value);
    // A missing or invalid date fails, and a date equal to the first day passes.
    return date && *date <= gFYStart;
}

// Starts with a blank because the callers put the line and column in front of it.
const QString kDateRule = QStringLiteral(
    " must be a valid date after 1/1/66 and on or before this cost report's beginning date.");

void CheckFQHCCertified(EditCheckRun& run) {
    const Recordset line1 = ReadWorksheetLine(
        QStringLiteral("S1p1"), QStringLiteral("Worksheet S-1 Part I"), Currency::fromWhole(1));
    if (!IsCertifiedInTime(line1.Field(QStringLiteral("Col_4"))))
        AddHeadedFinding(run, QStringLiteral("1080S"),
                         QStringLiteral("Line 1, Column 4") + kDateRule);
}

void CheckReportLines(EditCheckRun& run, const SiteReport& report) {
    const Recordset line1 = ReadWorksheetLine(report.item, report.title, Currency::fromWhole(1));
    if (!IsCertifiedInTime(line1.Field(QStringLiteral("Col_2"))))
        run.AddNonFatalError(QStringLiteral("1080S"),
                             report.title + QStringLiteral(": Line 1, Column 2") + kDateRule);
    const Recordset line2 = ReadWorksheetLine(report.item, report.title, Currency::fromWhole(2));
    const FieldValue box = line2.Field(QStringLiteral("Col_2"));
    if (!NzText(box).isEmpty() && !ReadsAsNumber(box))
        run.AddNonFatalError(QStringLiteral("KSI"),
                             report.title +
                                 QStringLiteral(": Line 2, Column 2 must be numeric only."));
}

} // namespace

void EditCheckS1p1Sites(EditCheckRun& run) {
    run.RunRuleGroup([&run] {
        Recordset rows = ReadLinesWhere(QStringLiteral("S1p1"),
                                        QStringLiteral("LineNum > ? AND LineNum < ?"), {14, 15});
        for (; !rows.Eof(); rows.MoveNext()) {
            // One site's failure (its report lacks line 3) leaves the other sites checked.
            run.RunRuleGroup([&run, &rows] { CheckSite(run, rows); });
        }
    });
    run.RunRuleGroup([&run] { CheckFQHCCertified(run); });
    // Declared outside the group so that it outlives it. If reading the reports fails, the list
    // stays empty and the loop below does nothing.
    QList<SiteReport> reports;
    run.RunRuleGroup([&run, &reports] { reports = RunSiteReportTables(run); });
    for (const SiteReport& report : reports) {
        // A directory row whose table is gone is reported where its site line is checked.
        if (!RunTableExists(run, report.item))
            continue;
        run.RunRuleGroup([&run, &report] { CheckReportLines(run, report); });
    }
}
