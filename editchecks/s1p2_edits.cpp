// The S-1 Part II reports, one per consolidated site: each report's lines 1 to 16 (site,
// address, type of organization, and the answers with the columns that depend on them),
// then the cross-checks with A and S-3 for that report's answers.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/run_reads.h"
#include "editchecks/s1_edit_steps.h"
#include "editchecks/s1_edit_support.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"

namespace {

bool IsYesOrNo(const QString& answer) {
    return answer == u"Y" || answer == u"N";
}

// One report's pass over its rows: the answer lines 6 and 9 to 10 test, and the row's
// yes/no error.
class ReportLines {
public:
    explicit ReportLines(EditCheckRun& run) : run_(run) {}

    void Check(const Recordset& row) {
        // Reset for each row, while kept_ is deliberately carried from row to row.
        yesNoError_ = false;
        const Currency lineNum = row.Field(QStringLiteral("LineNum")).toCurrency();
        line_ = LineText(row.Field(QStringLiteral("LineNum")));
        if (lineNum >= Currency::fromWhole(6) && lineNum < Currency::fromWhole(7))
            CheckGrant(row);
        else if (lineNum.ticks() % Currency::kScale == 0)
            CheckLine(static_cast<int>(lineNum.ticks() / Currency::kScale), row);
        // Reported after the line's own rule, so the error comes once per row and behind that
        // line's other findings.
        if (yesNoError_)
            Finding(QStringLiteral("1300S"),
                    QStringLiteral("Line %1, Column 1, must contain a \"Y\" or \"N\".").arg(line_));
    }

private:
    // The heading is read from the run at the time of the finding, so EditCheckS1p2 must set it
    // before a report is checked.
    void Finding(const QString& code, const QString& text) {
        run_.AddNonFatalError(code, run_.SectionHeading + text);
    }
    // Keeps the line's answer for the lines after it; a Y/N line flags any other answer.
    QString TakeAnswer(const Recordset& row, bool mustBeYesOrNo = true) {
        kept_ = AnswerOf(ColumnValue(row, 1));
        if (mustBeYesOrNo && !IsYesOrNo(kept_))
            yesNoError_ = true;
        return kept_;
    }
    void SetFlag(int line) { run_.S1p2AnswerFlags[static_cast<size_t>(line - 10)] = true; }

    void CheckLine(int line, const Recordset& row) {
        switch (line) {
        case 1:
            return CheckSite(row);
        case 2:
            return CheckStreet(row);
        case 3:
            return CheckCity(row);
        case 4:
            CheckOrganizationType(run_, row, QStringLiteral("1290S"), 4,
                                  QStringLiteral("an A, B, C and/or D"));
            kept_ = NzText(ColumnValue(row, 1));
            return;
        case 5:
        case 8:
            TakeAnswer(row);
            return;
        case 7:
            return CheckCoverage(row);
        case 9:
            return CheckPolicy(row);
        case 10:
            return CheckPremiums(row);
        case 11:
        case 12:
            // TakeAnswer notes a bad answer for Check to report, and the flag is set just for a
            // Yes.
            if (TakeAnswer(row) == u"Y")
                SetFlag(line);
            return;
        case 13:
        case 14:
            return CheckResidency(line, row);
        case 15:
            return CheckBuilding(row);
        case 16:
            return CheckContractLabor(row);
        default:
            return;
        }
    }

    void CheckSite(const Recordset& row) {
        if (IsBlankColumn(row, 1))
            Finding(QStringLiteral("1240S"),
                    QStringLiteral("Line %1, Column 1 must be completed.").arg(line_));
        const double control = WholeNumberOf(ColumnValue(row, 3));
        if (control < 1 || control > 11)
            Finding(QStringLiteral("1250S"),
                    QStringLiteral("Line 1, Column 3 must have a value of 1 though 11."));
    }
    void CheckStreet(const Recordset& row) {
        if (IsBlankColumn(row, 1))
            Finding(QStringLiteral("1240S"),
                    QStringLiteral("Line %1, Column 1 must be completed.").arg(line_));
        if (!IsBlankColumn(row, 2) && !ReadsAsNumber(ColumnValue(row, 2)))
            Finding(QStringLiteral("KSI"), QStringLiteral("Line 2, Column 2 must be numeric."));
    }
    void CheckCity(const Recordset& row) {
        const QString code = QStringLiteral("1240S");
        if (IsBlankColumn(row, 1) || IsBlankColumn(row, 2))
            Finding(code, QStringLiteral("Line %1, Column 1 & 2 must be completed.").arg(line_));
        // With the hyphen gone a ZIP must have 5 or 9 characters: 12345-6789 becomes 123456789 and
        // passes. The three tests are not exclusive, so a blank ZIP draws the length finding as
        // well as the blank one.
        const QString zip = StripChar(NzText(ColumnValue(row, 3)), QStringLiteral("-")).trimmed();
        if (zip.isEmpty())
            Finding(code, QStringLiteral("Line 3, Column 3, the zip may not be left blank."));
        if (!ReadsAsNumber(FieldValue(zip)))
            Finding(code, QStringLiteral("Line 3, Column 3, the zip must be numeric."));
        if (zip.size() != 5 && zip.size() != 9)
            Finding(code, QStringLiteral(
                              "Line 3, Column 3, the zip must be either XXXXX or XXXXX-XXXX."));
        // The designation is taken as stored: a lower-case letter fails.
        kept_ = NzText(ColumnValue(row, 5)).left(1);
        // A wrong designation is added under both 1240S and 1280S with the same text.
        if (kept_ != u"U" && kept_ != u"R") {
            const QString text =
                QStringLiteral("Line 3, Column 5 must contain either a \"R\" or \"U\".");
            Finding(code, text);
            Finding(QStringLiteral("1280S"), text);
        }
    }
    void CheckGrant(const Recordset& row) {
        const QString code = QStringLiteral("1310S");
        if (kept_ != u"Y") {
            if (ColumnNumber(row, 1) != 0 || !IsBlankColumn(row, 2) || !IsBlankColumn(row, 3))
                Finding(code, QStringLiteral("Line 6, Column 1, 2 & 3, may not be completed when "
                                             "line 5 is \"N\"."));
            return;
        }
        const double type = ColumnNumber(row, 1);
        if (type <= 0 || type > 5)
            Finding(code, QStringLiteral("Line 6, Column 1, must contain the type of grant when "
                                         "line 5 is \"Y\"."));
        const std::optional<double> awarded = ValidReportDateOf(ColumnValue(row, 2));
        if (!awarded)
            Finding(code, QStringLiteral("Line 6, Column 2, must contain the date of the grant "
                                         "award when line 5 is \"Y\"."));
        else if (*awarded > gFYEnd)
            Finding(QStringLiteral("KSI"), GrantAfterPeriodText(row));
        if (IsBlankColumn(row, 3))
            Finding(code, QStringLiteral("Line 6, Column 3, must contain the grant award number "
                                         "when line 5 is \"Y\"."));
    }
    void CheckCoverage(const Recordset& row) {
        if (TakeAnswer(row) == u"Y") {
            if (!IsValidReportDate(ColumnValue(row, 2)))
                Finding(QStringLiteral("1320S"),
                        QStringLiteral("Line 7, Column 2 must contain a "
                                       "valid date when column 1 is \"Y\"."));
        } else if (!IsBlankColumn(row, 2)) {
            Finding(QStringLiteral("1320S"),
                    QStringLiteral("Line 7, Column 2 must not be "
                                   "completed when column 1 is not \"Y\"."));
        }
    }
    void CheckPolicy(const Recordset& row) {
        const double policy = WholeNumberOf(ColumnValue(row, 1));
        if (kept_ == u"Y" && (policy < 1 || policy > 2))
            Finding(
                QStringLiteral("1340S"),
                QStringLiteral("Line 9, Column 1, must contain a 1 or 2 when Line 8 is \"Y\"."));
        else if (kept_ != u"Y" && policy != 0)
            Finding(QStringLiteral("1340S"),
                    QStringLiteral("Line 9, Column 1, must be 0 when Line 8 is not \"Y\"."));
    }
    void CheckPremiums(const Recordset& row) {
        const double sum = ColumnNumber(row, 1) + ColumnNumber(row, 2) + ColumnNumber(row, 3);
        if (kept_ == u"Y") {
            SetFlag(10);
            if (sum <= 0)
                Finding(QStringLiteral("1340S"),
                        QStringLiteral("Line 10 must be greater than zero when Line 8 is \"Y\"."));
        } else if (sum != 0) {
            Finding(QStringLiteral("1340S"),
                    QStringLiteral("Line 10 must be zero when Line 8 is not \"Y\"."));
        }
    }
    void CheckResidency(int line, const Recordset& row) {
        // Each of the two lines has its own code. Neither sets an answer flag.
        const QString code = line == 13 ? QStringLiteral("1370S") : QStringLiteral("1380S");
        if (TakeAnswer(row) == u"Y") {
            if (ColumnNumber(row, 2) <= 0 || ColumnNumber(row, 3) <= 0)
                Finding(code, QStringLiteral("Line %1, Column 2 & 3, must be greater than zero "
                                             "when Column 1 is \"Y\".")
                                  .arg(line));
        } else if (ColumnNumber(row, 2) != 0 || ColumnNumber(row, 3) != 0) {
            Finding(code, QStringLiteral("Line %1, Column 2 & 3, must be zero when Column 1 is "
                                         "not \"Y\".")
                              .arg(line));
        }
    }
    void CheckBuilding(const Recordset& row) {
        kept_ = NzText(ColumnValue(row, 1));
        if (!IsAcceptedOwnership(row))
            Finding(QStringLiteral("1390S"),
                    QStringLiteral("Line 15, Column 1 must contain a %1 If 2 then column 2 must be "
                                   "greater than zero else column 2 must be zero.")
                        .arg(OwnershipChoices()));
    }
    // The answer is taken without the usual Y/N test, since a missing answer is an error just for
    // periods ending on or after January 1, 2018. A Yes sets the flag whatever the period.
    void CheckContractLabor(const Recordset& row) {
        const QString answer = TakeAnswer(row, false);
        if (answer == u"Y")
            SetFlag(16);
        else if (answer != u"N" && PeriodEndsOnOrAfter(2018, 1, 1))
            yesNoError_ = true;
    }

    EditCheckRun& run_;
    // Starts empty, which reads as not Yes until a row has supplied an answer.
    QString kept_;
    QString line_;
    bool yesNoError_ = false;
};

void CheckReport(EditCheckRun& run, const SiteReport& report) {
    // A directory row whose table is gone: the report has no rows to check.
    if (!RunTableExists(run, report.item)) {
        // The name is recorded before the exception leaves the function, so the missing table
        // stays noted in the run.
        run.missingWorksheetsNamed << report.item;
        throw EngineError(
            QStringLiteral("the table %1 of %2 is missing.").arg(report.item, report.title));
    }
    // A new object for each report, so no answer carries over from one site to the next.
    ReportLines lines(run);
    for (Recordset rows = ReadLinesWhere(report.item, QStringLiteral("LineNum <= ?"), {16});
         !rows.Eof(); rows.MoveNext())
        lines.Check(rows);
}

} // namespace

// Checks the reports one after another. The flags and the heading in the run are shared, so each
// report's cross-checks must finish before the next report resets them.
void EditCheckS1p2(EditCheckRun& run) {
    QList<SiteReport> reports;
    run.RunRuleGroup([&run, &reports] { reports = RunSiteReportTables(run); });
    // Also reached when reading the list failed, since the list then stays empty. The cross-checks
    // still run, with cleared flags and false to tell them there is no report.
    if (reports.isEmpty()) {
        run.S1p2AnswerFlags.fill(false);
        EditCheckS1CrossChecks(run, false);
        return;
    }
    for (const SiteReport& report : reports) {
        run.S1p2AnswerFlags.fill(false);
        // The last two characters of the table name serve as the report number in the heading.
        run.SectionHeading =
            QStringLiteral("Worksheet S-1 Part II Report %1: ").arg(report.item.right(2));
        run.RunRuleGroup([&run, &report] { CheckReport(run, report); });
        // Stands outside the group, so it runs even when CheckReport failed, using the flags set
        // up to then.
        EditCheckS1CrossChecks(run, true);
    }
}
