// Worksheet S Part I: no ECR file unless the Medicare utilization is full or vaccines
// only, and an amended report shows its tentative and net settlements on worksheet E-1.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"

namespace {

const QString kSp1 = QStringLiteral("Sp1");
const QString kSp1Title = QStringLiteral("Worksheet S Part I");
constexpr int kAmendedStatus = 5;

void CheckUtilization(EditCheckRun& run) {
    const Recordset line4 = ReadWorksheetLine(kSp1, kSp1Title, Currency::fromWhole(4));
    const QString answer = NzText(line4.Field(QStringLiteral("Col_1"))).left(1).toUpper();
    if (answer != u"F" && answer != u"V")
        run.AddNonFatalError(
            QStringLiteral("KSI"),
            run.SectionHeading +
                QStringLiteral(
                    "When Line 4 is not \"F\" and not \"V\", ECR files are not permitted."));
}

bool IsDatedPayment(const Recordset& row) {
    return IsValidReportDate(row.Field(QStringLiteral("Date"))) &&
           NzNumber(row.Field(QStringLiteral("Amount"))).toDouble() != 0;
}

// An amended report must show both a tentative settlement (E-1 lines 5.01 to 5.98) and a
// net settlement (6.01 or 6.02), each with a date and an amount.
void CheckAmendedSettlements(EditCheckRun& run) {
    const Recordset line5 = ReadWorksheetLine(kSp1, kSp1Title, Currency::fromWhole(5));
    if (NzNumber(line5.Field(QStringLiteral("Col_1"))).toDouble() != kAmendedStatus)
        return;
    const Currency lastTentative = *Currency::parse(u"5.98");
    const Currency netToProvider = *Currency::parse(u"6.01");
    const Currency netToProgram = *Currency::parse(u"6.02");
    bool tentative = false, net = false;
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT * FROM E1 WHERE LineNum >= ? AND LineNum < ? ORDER BY LineNum"),
        {Currency::fromWhole(5), Currency::fromWhole(7)});
    for (; !rows.Eof(); rows.MoveNext()) {
        const Currency line = rows.Field(QStringLiteral("LineNum")).toCurrency();
        if (line <= lastTentative)
            tentative = tentative || IsDatedPayment(rows);
        else if (line == netToProvider || line == netToProgram)
            net = net || IsDatedPayment(rows);
    }
    if (!tentative || !net)
        run.AddNonFatalError(QStringLiteral("KSI"),
                             run.SectionHeading +
                                 QStringLiteral("Line 5. When equal 5, Amended, Worksheet E - 1 "
                                                "lines 5 through 6 must be completed."));
}

} // namespace

void EditCheckSp1(EditCheckRun& run) {
    run.SectionHeading = QStringLiteral("Worksheet S Part I: ");
    run.RunRuleGroup([&run] { CheckUtilization(run); });
    run.RunRuleGroup([&run] { CheckAmendedSettlements(run); });
}
