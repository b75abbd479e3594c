// Worksheet S-1 Part I, lines 13 to 28: each answer with the columns that depend on it, the
// consolidated sites' dates, the grants, and the answers the cross-checks with A and S-3
// take up later.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/run_reads.h"
#include "editchecks/s1_edit_steps.h"
#include "editchecks/s1_edit_support.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/s1/w_s1_lines.h"

namespace {

const QString kS1p1 = QStringLiteral("S1p1");
const QString kS1p1Title = QStringLiteral("Worksheet S-1 Part I");

Recordset ReadLine(int line) {
    return ReadWorksheetLine(kS1p1, kS1p1Title, Currency::fromWhole(line));
}
Recordset ReadRange(int from, int to) {
    return ReadLinesWhere(kS1p1, QStringLiteral("LineNum > ? AND LineNum < ?"), {from, to});
}
Recordset ReadLines(const QList<int>& lines) {
    return ReadLinesWhere(kS1p1, LineNumIn(lines.size()), lines);
}

const double kCertificationCutoff = DateValueOf(2014, 10, 1);

// The site's certified date from line 1 of its report; a missing table or row has none.
std::optional<double> SiteCertifiedDate(EditCheckRun& run, const Currency& siteLine) {
    const QString table = SiteReportCode(SiteReportOfLine(siteLine));
    if (SiteReportOfLine(siteLine) < 0 || !RunTableExists(run, table))
        return std::nullopt;
    const Recordset line1 = ReadLinesWhere(table, QStringLiteral("LineNum = ?"), {1});
    if (line1.Eof())
        return std::nullopt;
    return ValidReportDateOf(line1.Field(QStringLiteral("Col_2")));
}

void CheckConsolidated(EditCheckRun& run) {
    const Recordset line13 = ReadLine(13);
    const bool consolidated = AnswerOf(ColumnValue(line13, 1)) == u"Y";
    const QString code = QStringLiteral("1100S");
    if (consolidated) {
        if (ColumnNumber(line13, 4) <= 0)
            AddHeadedFinding(
                run, code,
                QStringLiteral("Line 13, Column 1 & 4, when column 1 is \"Y\", column 4 must "
                               "be greater than zero."));
        // With no certified date, value_or gives 0, which lies before the cutoff, so columns 2 and
        // 3 are then not demanded.
        if (run.S1p1CertifiedDate.value_or(0) >= kCertificationCutoff &&
            (!IsValidReportDate(ColumnValue(line13, 2)) ||
             !IsValidReportDate(ColumnValue(line13, 3))))
            AddHeadedFinding(
                run, code,
                QStringLiteral("Line 13, Column 2 & 3 must be completed when column 1 is "
                               "\"Y\" and this FQHC has a certified date on or after "
                               "10/1/14."));
    } else if (!IsBlankColumn(line13, 2) || !IsBlankColumn(line13, 3) ||
               ColumnNumber(line13, 4) != 0) {
        AddHeadedFinding(
            run, code,
            QStringLiteral(
                "Line 13, Column 2, 3, & 4 must not be completed when column 1 is not \"Y\"."));
    }
    for (Recordset sites = ReadRange(14, 15); !sites.Eof(); sites.MoveNext()) {
        const QString line = RowLineText(sites);
        if (!consolidated) {
            AddHeadedFinding(run, QStringLiteral("1110S"),
                             QStringLiteral("Line %1 must not be present. Call KSI.").arg(line));
            continue;
        }
        if (IsBlankColumn(sites, 1) || IsBlankColumn(sites, 2) || IsBlankColumn(sites, 3))
            AddHeadedFinding(
                run, QStringLiteral("1110S"),
                QStringLiteral("Line %1 Column 1, 2 and 3 must be completed when Line 13 is "
                               "\"Y\".")
                    .arg(line));
        // The date comes from the site's own report, not from this worksheet. When it cannot be
        // found, columns 4 and 5 are not demanded; CheckSite reports a missing report table under
        // 1240S.
        const std::optional<double> certified =
            SiteCertifiedDate(run, sites.Field(QStringLiteral("LineNum")).toCurrency());
        if (certified && *certified >= kCertificationCutoff &&
            (!IsValidReportDate(ColumnValue(sites, 4)) ||
             !IsValidReportDate(ColumnValue(sites, 5))))
            AddHeadedFinding(
                run, QStringLiteral("1110S"),
                QStringLiteral("Line %1, Column 4 & 5 must be completed when the applicable "
                               "Worksheet S-1 Part II, column 2 has a certified date on or "
                               "after 10/1/14.")
                    .arg(line));
    }
}

void CheckGrants(EditCheckRun& run) {
    const bool granted = AnswerOf(ColumnValue(ReadLine(16), 1)) == u"Y";
    const QString code = QStringLiteral("1140S");
    for (Recordset rows =
             ReadLinesWhere(kS1p1, QStringLiteral("LineNum >= ? AND LineNum < ?"), {17, 18});
         !rows.Eof(); rows.MoveNext()) {
        const QString line = RowLineText(rows);
        if (!granted) {
            // Column 1 is a number, so a stored 0 counts as not completed, while columns 2 and 3
            // must be truly blank.
            if (WholeNumberOf(ColumnValue(rows, 1)) != 0 || !IsBlankColumn(rows, 2) ||
                !IsBlankColumn(rows, 3))
                AddHeadedFinding(
                    run, code,
                    QStringLiteral("Line %1, Column 1, 2 & 3, must not be completed when "
                                   "Line 16 is \"N\".")
                        .arg(line));
            continue;
        }
        const double type = WholeNumberOf(ColumnValue(rows, 1));
        if (type < 1 || type > 5)
            AddHeadedFinding(
                run, code,
                QStringLiteral("Line %1, Column 1, must contain the grant type when Line 16 is "
                               "\"Y\".")
                    .arg(line));
        const std::optional<double> date = ValidReportDateOf(ColumnValue(rows, 2));
        // A bad date and a blank column 3 share one finding. The comparison with the period's end
        // is reached when both are in order, so the date is known to exist there; a grant dated on
        // the last day passes.
        if (!date || IsBlankColumn(rows, 3))
            AddHeadedFinding(
                run, code,
                QStringLiteral("Line %1, Column 2 & 3, must be completed when Line 16 is \"Y\".")
                    .arg(line));
        else if (*date > gFYEnd)
            AddHeadedFinding(run, QStringLiteral("KSI"), GrantAfterPeriodText(rows));
    }
}

// With a Yes, column 2 must hold a valid date; otherwise it must be blank. A text that is no date
// therefore fails in both cases.
void CheckCoverage(EditCheckRun& run) {
    const Recordset line18 = ReadLine(18);
    if (AnswerOf(ColumnValue(line18, 1)) == u"Y") {
        if (!IsValidReportDate(ColumnValue(line18, 2)))
            AddHeadedFinding(
                run, QStringLiteral("1150S"),
                QStringLiteral("Line 18, Column 2, must be completed when column 1 is \"Y\"."));
    } else if (!IsBlankColumn(line18, 2)) {
        AddHeadedFinding(
            run, QStringLiteral("1150S"),
            QStringLiteral("Line 18, Column 2, must not be completed when column 1 is not \"Y\"."));
    }
}

void CheckMalpractice(EditCheckRun& run) {
    const bool insured = AnswerOf(ColumnValue(ReadLine(19), 1)) == u"Y";
    const QString code = QStringLiteral("1170S");
    for (Recordset rows = ReadLines({20, 21}); !rows.Eof(); rows.MoveNext()) {
        if (rows.Field(QStringLiteral("LineNum")).toCurrency() == Currency::fromWhole(20)) {
            const double policy = ColumnNumber(rows, 1);
            // The two branches exclude each other: with a Yes, 0 and 3 fail, and without one, a
            // value other than 0 fails.
            if (insured && (policy < 1 || policy > 2))
                AddHeadedFinding(
                    run, code,
                    QStringLiteral(
                        "Line 20, Column 1, must contain a 1 or 2 when Line 19 is \"Y\"."));
            else if (!insured && policy != 0)
                AddHeadedFinding(
                    run, code,
                    QStringLiteral(
                        "Line 20, Column 1, must not be completed when Line 19 is not \"Y\"."));
            continue;
        }
        // With a Yes the sum decides, so 0, 500 and 0 pass. Without one the columns are tested
        // singly, so 500 and -500 cannot cancel out and escape the finding.
        if (insured && ColumnNumber(rows, 1) + ColumnNumber(rows, 2) + ColumnNumber(rows, 3) <= 0)
            AddHeadedFinding(
                run, code,
                QStringLiteral("Line 21, Column 1, 2 & 3, must sum greater than zero when "
                               "Line 19 is \"Y\"."));
        else if (!insured && (ColumnNumber(rows, 1) > 0 || ColumnNumber(rows, 2) > 0 ||
                              ColumnNumber(rows, 3) > 0))
            AddHeadedFinding(
                run, code,
                QStringLiteral("Line 21, Column 1, 2 & 3, must not be completed when Line 19 "
                               "is not \"Y\"."));
    }
}

// "1" and the line less 4, then "0S": 1180S for line 22 up to 1220S for line 26.
QString CodeOfLine(const Recordset& row) {
    const int line = static_cast<int>(row.Field(QStringLiteral("LineNum")).toDouble());
    return QStringLiteral("1") + QString::number(line - 4) + QStringLiteral("0S");
}

void CheckAnswersForCrossChecks(EditCheckRun& run) {
    // Cleared first, so a Yes from an earlier pass cannot linger: the loop sets flags but does not
    // reset them.
    run.S1p1AnswerFlags.fill(false);
    for (Recordset rows = ReadLines({22, 23, 24, 28}); !rows.Eof(); rows.MoveNext()) {
        const Currency line = rows.Field(QStringLiteral("LineNum")).toCurrency();
        const QString answer = AnswerOf(ColumnValue(rows, 1));
        if (answer == u"Y")
            run.S1p1AnswerFlags[static_cast<size_t>(line.ticks() / Currency::kScale - 22)] = true;
        if (line == Currency::fromWhole(28))
            break;
        if (answer != u"Y" && answer != u"N")
            AddHeadedFinding(run, CodeOfLine(rows),
                             QStringLiteral("Line %1, Column 1, must contain a \"Y\" or \"N\".")
                                 .arg(RowLineText(rows)));
    }
}

void CheckResidencyGrants(EditCheckRun& run) {
    for (Recordset rows = ReadLines({25, 26}); !rows.Eof(); rows.MoveNext()) {
        const QString line = RowLineText(rows);
        if (AnswerOf(ColumnValue(rows, 1)) == u"Y") {
            if (ColumnNumber(rows, 2) <= 0 || ColumnNumber(rows, 3) <= 0)
                AddHeadedFinding(
                    run, CodeOfLine(rows),
                    QStringLiteral("Line %1, Column 2 & 3 must be greater than zero when "
                                   "Column 1 is \"Y\".")
                        .arg(line));
        } else if (ColumnNumber(rows, 2) != 0 || ColumnNumber(rows, 3) != 0) {
            AddHeadedFinding(
                run, CodeOfLine(rows),
                QStringLiteral("Line %1, Column 2 & 3 must be zero when Column 1 is not \"Y\".")
                    .arg(line));
        }
    }
}

// One call judges columns 1 and 2 together, so the message states the whole rule instead of naming
// the column at fault.
void CheckBuilding(EditCheckRun& run) {
    if (!IsAcceptedOwnership(ReadLine(27)))
        AddHeadedFinding(
            run, QStringLiteral("1230S"),
            QStringLiteral("Line 27, Column 1 must contain a response of %1 If the response "
                           "to column 1 is 2 then column 2 must be greater than zero else "
                           "column 2 must be zero.")
                .arg(OwnershipChoices()));
}

} // namespace

// CheckConsolidated needs the certified date that EditCheckS1p1 leaves in the run. Each check has
// its own group, so a line that cannot be read does not hold back the checks after it.
void EditCheckS1p1Questions(EditCheckRun& run) {
    run.RunRuleGroup([&run] { CheckConsolidated(run); });
    run.RunRuleGroup([&run] {
        CheckOrganizationType(run, ReadLine(15), QStringLiteral("1120S"), 15,
                              QStringLiteral("an A, B, C or D"));
    });
    run.RunRuleGroup([&run] { CheckGrants(run); });
    run.RunRuleGroup([&run] { CheckCoverage(run); });
    run.RunRuleGroup([&run] { CheckMalpractice(run); });
    run.RunRuleGroup([&run] { CheckAnswersForCrossChecks(run); });
    run.RunRuleGroup([&run] { CheckResidencyGrants(run); });
    run.RunRuleGroup([&run] { CheckBuilding(run); });
}
