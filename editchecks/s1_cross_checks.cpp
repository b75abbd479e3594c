// The GME and contract-labor answers of worksheet S-1 (Part I with the S-1 Part II report
// just checked) against worksheet A and worksheet S-3. A "must be zero" finding carries its
// whole text; a "greater than zero" one the report's heading and the report line that can
// also ask for the amount. The contract-labor families are recorded from one pass at most.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/run_reads.h"
#include "editchecks/s1_edit_steps.h"
#include "editchecks/s1_edit_support.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"

#include <map>

namespace {

// The answers of one pass: S-1 Part I lines 22 to 28, the report's lines 10 to 16.
struct PassAnswers {
    // Held by reference, so the flags are read as they stand in the run at the moment of each
    // question.
    const EditCheckRun& run;
    bool PartI(int line) const { return run.S1p1AnswerFlags[static_cast<size_t>(line - 22)]; }
    bool PartII(int line) const { return run.S1p2AnswerFlags[static_cast<size_t>(line - 10)]; }
};

// One GME amount: zero while no answer asks for it, above zero once one does. The answers
// are S-1 Part I lines firstAnswer to lastAnswer and the report's lines 12 lower.
struct GmeRule {
    const char* code;
    const char* table;
    const char* title;
    int line;
    const char* column;
    int firstAnswer;
    int lastAnswer;
    const char* zeroText;     // whole
    const char* reportLines;  // the prefix's text
    const char* positiveText; // after the prefix
};

// GME, nonallowable GME and the residents' count.
constexpr GmeRule kGmeRules[] = {
    {"1505S", "A", "Worksheet A", 47, "Col_1", 23, 23,
     "If Worksheet S-1 Part I: Line 23 and Worksheet S-1 Part II: Line 11 are "
     "\"N\" then Worksheet A Line 47 column 1 must be zero.",
     "Line 11 or ",
     "Worksheet S-1 Part I: Line 23 is \"Y\" then Worksheet A Line 47 column 1 "
     "must be greater than zero."},
    {"1510S", "A", "Worksheet A", 78, "Col_3", 24, 24,
     "If Worksheet S-1 Part I: Line 24 and Worksheet S-1 Part II: Line 12 are "
     "\"N\" then Worksheet A Line 78 column 3 must be zero.",
     "Line 12 or ",
     "Worksheet S-1 Part I: Line 24 is \"Y\" then Worksheet A Line 78 column 3 "
     "must be greater than zero."},
    {"1515S", "S3p3", "Worksheet S-3 Part III", 29, "Col_3", 23, 24,
     "If Worksheet S-1 Part I: Line 23 and 24 and Worksheet S-1 Part II: Line 11 "
     "and 12 are \"N\" then Worksheet S-3 Part III: Line 29 column 3 must be "
     "zero.",
     "Line 11 or 12 or ",
     "Worksheet S-1 Part I: Line 23 or 24 is \"Y\" then Worksheet S-3 Part III "
     "Line 29 column 3 must be greater than zero."},
};

// One pass over the rules for a single set of answers. The object lives for one call, so whatever
// must carry over to the next report, such as the reported flags, is kept in the run.
class CrossCheckPass {
public:
    CrossCheckPass(EditCheckRun& run, bool forReport)
        : run_(run), answers_{run}, forReport_(forReport) {}

    // The groups capture this pass, which is a temporary, so they have to finish before Run
    // returns. Each GME rule has a group of its own, and contract labor shares one because its
    // checks use the same sums.
    void Run() {
        for (const GmeRule& rule : kGmeRules)
            run_.RunRuleGroup([this, &rule] { CheckGmeAmount(rule); });
        // A period ending on 2018-06-30 is checked; one ending a day earlier skips contract labor
        // altogether.
        if (PeriodEndsOnOrAfter(2018, 6, 30))
            run_.RunRuleGroup([this] { CheckContractLabor(); });
    }

private:
    QString Prefix(const QString& reportLines) const {
        return forReport_ ? run_.SectionHeading + reportLines : QString();
    }
    void Prefixed(const QString& code, const QString& reportLines, const QString& text) {
        run_.AddNonFatalError(code, Prefix(reportLines) + text);
    }

    // One yes in either Part is enough. The report's flags count whether or not forReport_ is set,
    // since that changes only the wording.
    bool Asked(const GmeRule& rule) const {
        for (int line = rule.firstAnswer; line <= rule.lastAnswer; ++line)
            if (answers_.PartI(line) || answers_.PartII(line - 12))
                return true;
        return false;
    }
    // Gives at most one finding per rule. A blank amount counts as 0, so it passes when no answer
    // asks for it and fails when one does. A negative amount fails both ways: with -5, the first
    // test sees a nonzero value and the second one not above zero.
    void CheckGmeAmount(const GmeRule& rule) {
        const double amount =
            NzNumber(RunLineField(run_, QString::fromLatin1(rule.table),
                                  QString::fromLatin1(rule.title), Currency::fromWhole(rule.line),
                                  QString::fromLatin1(rule.column)))
                .toDouble();
        const QString code = QString::fromLatin1(rule.code);
        const bool asked = Asked(rule);
        if (!asked && amount != 0)
            run_.AddNonFatalError(code, QString::fromUtf8(rule.zeroText));
        else if (asked && amount <= 0)
            run_.AddNonFatalError(code, Prefix(QString::fromLatin1(rule.reportLines)) +
                                            QString::fromUtf8(rule.positiveText));
    }

    // One column of the lines from..to (sub-lines included) by line, Null counted as 0.
    std::map<Currency, double> ColumnByLine(const QString& table, const QString& column, int from,
                                            int to) {
        return RunColumnByLine(run_, table, column, from, to);
    }
    // An empty map sums to 0, so a table without rows in the range is judged like one whose
    // amounts are all zero.
    static double Sum(const std::map<Currency, double>& values) {
        double sum = 0;
        for (const auto& [line, value] : values)
            sum += value;
        return sum;
    }

    // The answer picks the family: a yes in either Part leads to the 1520S/1521S checks, a no in
    // both to 1525S. The two flags are separate, so a finding in one family does not silence the
    // other when a later report answers differently.
    void CheckContractLabor() {
        // S-3 Part II line n and Part III line n + 14 are the same discipline.
        const std::map<Currency, double> cost =
            ColumnByLine(QStringLiteral("S3p2"), QStringLiteral("Col_1"), 2, 15);
        const double costSum = Sum(cost);
        const bool contracted = answers_.PartI(28) || answers_.PartII(16);
        // The flag is looked at only before the checks start. Setting it during them does not cut
        // the pass short, so the remaining lines are still compared.
        if (!run_.Rule1520Reported && contracted) {
            const std::map<Currency, double> ftes =
                ColumnByLine(QStringLiteral("S3p3"), QStringLiteral("Col_2"), 16, 29);
            CheckContractLaborAmounts(costSum, cost, ftes);
        }
        if (!run_.Rule1525Reported && !contracted) {
            // Asks for the same table, column and range as the other branch, so both are served by
            // one kept read.
            const double fteSum =
                Sum(ColumnByLine(QStringLiteral("S3p3"), QStringLiteral("Col_2"), 16, 29));
            CheckNoContractLabor(costSum, fteSum);
        }
    }

    void CheckContractLaborAmounts(double costSum, const std::map<Currency, double>& cost,
                                   const std::map<Currency, double>& ftes) {
        // From a period end of 2020-06-30 the findings share code 1521S. Before that, a missing
        // FTE amount is 1520S, while one that should be zero goes under "KSI".
        const bool from2020 = PeriodEndsOnOrAfter(2020, 6, 30);
        const QString code = from2020 ? QStringLiteral("1521S") : QStringLiteral("1520S");
        const QString pairCode = from2020 ? QStringLiteral("1521S") : QStringLiteral("KSI");
        const QString lines = QStringLiteral("Line 16 or ");
        // Judges the total alone; the line-by-line comparison below runs whatever the result.
        if (costSum <= 0) {
            Prefixed(code, lines,
                     QStringLiteral("Worksheet S-1 Part I: Line 28 is \"Y\" then Worksheet S-3 "
                                    "Part II sum of column 1, lines 2 through 14 must be greater "
                                    "than zero."));
            run_.Rule1520Reported = true;
        }
        for (const auto& [line2, amount] : cost) {
            const Currency line3 = line2 + Currency::fromWhole(14);
            const auto fte = ftes.find(line3);
            // Only lines present in both tables are compared; a missing FTE line is not treated as
            // zero.
            if (fte == ftes.end())
                continue;
            // Stops at "must be " so that each branch can add its own ending. The placeholders
            // take the cost line, the state of its amount and the FTE line.
            const QString names =
                QStringLiteral("Worksheet S-3 Part II: Line %1 column 1 is %2, "
                               "Worksheet S-3 Part III: line %3 column 2 must be ");
            if (amount > 0 && fte->second <= 0) {
                Prefixed(code, lines,
                         QStringLiteral("Worksheet S-1 Part I: Line 28 is \"Y\" then when ") +
                             names.arg(line2.toString(), QStringLiteral("greater than zero"),
                                       line3.toString()) +
                             QStringLiteral("greater than zero."));
                run_.Rule1520Reported = true;
            } else if (amount <= 0 && fte->second > 0) {
                Prefixed(pairCode, lines,
                         QStringLiteral("Worksheet S-1 Part I: Line 28 is \"Y\" then when ") +
                             names.arg(line2.toString(), QStringLiteral("zero"), line3.toString()) +
                             QStringLiteral("zero."));
            }
        }
    }

    // The sums are tested separately, so one pass can record two findings under 1525S. The texts
    // name both Parts themselves and therefore take no report prefix.
    void CheckNoContractLabor(double costSum, double fteSum) {
        const QString code = QStringLiteral("1525S");
        const QString answers = QStringLiteral("If Worksheet S-1 Part I: Line 28 and Worksheet S-1 "
                                               "Part II: Line 16 is \"N\" then ");
        if (costSum != 0) {
            run_.AddNonFatalError(
                code, answers + QStringLiteral("Worksheet S-3 Part II sum of column 1, lines 2 "
                                               "through 14 must be zero."));
            run_.Rule1525Reported = true;
        }
        if (fteSum != 0) {
            run_.AddNonFatalError(
                code, answers + QStringLiteral("Worksheet S-3 Part III sum of column 2, lines 16 "
                                               "through 28 must be zero."));
            run_.Rule1525Reported = true;
        }
    }

    EditCheckRun& run_;
    PassAnswers answers_;
    bool forReport_;
};

} // namespace

void EditCheckS1CrossChecks(EditCheckRun& run, bool forReport) {
    CrossCheckPass(run, forReport).Run();
}
