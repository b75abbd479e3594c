// Worksheet B-1: Medicare injections need Medicare visits on worksheet S-3 Part I unless the
// report is for vaccines only, and the MA line 13.01 stays empty from 2022 on. Works out the
// run's Medicare visit sum, which worksheet E's rules use.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/w_b1_lines.h"

namespace {

const QString kHeading = QStringLiteral("Worksheet B-1: ");

bool HasLinesOf2024() {
    return PeriodEndsOnOrAfter(2024, 1, 1);
}

void CheckInjectionsNeedVisits(EditCheckRun& run) {
    run.medicareVisitSum =
        HasLinesOf2024() ? SumOfLines(QStringLiteral("S3p1"), QStringLiteral("Col_2"), {20, 21, 25})
                         : SumOfLines(QStringLiteral("S3p1"), QStringLiteral("Col_2"), {2, 4});
    if (run.medicareVisitSum > 0)
        return;
    run.SectionHeading = kHeading;
    // A vaccines-only report: the entry begins with a capital V, exactly.
    const Recordset utilization = ReadWorksheetLine(
        QStringLiteral("Sp1"), QStringLiteral("Worksheet S Part I"), Currency::fromWhole(4));
    if (NzText(utilization.Field(QStringLiteral("Col_1"))).startsWith(u'V'))
        return;
    const Recordset injections =
        ReadWorksheetLine(QStringLiteral("B1"), QStringLiteral("Worksheet B-1"), kInjectionsLineB1);
    if (Amount(injections, QStringLiteral("Col_1")) <= 0 &&
        Amount(injections, QStringLiteral("Col_2")) <= 0)
        return;
    run.AddNonFatalError(
        QStringLiteral("1050B"),
        run.SectionHeading +
            (HasLinesOf2024()
                 ? QStringLiteral(" line 13, columns 1 or 2 are greater than zero, then Worksheet "
                                  "S-3 Part I sum of lines 20, 21 and 25 column 2 must be greater "
                                  "than zero.")
                 : QStringLiteral(" line 13, columns 1 or 2 are greater than zero, then Worksheet "
                                  "S-3 Part I sum of lines 2 and 4 column 2 must be greater than "
                                  "zero.")));
}

void CheckMaLine(EditCheckRun& run) {
    if (!PeriodStartsOnOrAfter(2022, 1, 1))
        return;
    // Reports of older periods have no line 13.01.
    const Recordset line = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM B1 WHERE LineNum = ?"),
                                             {*Currency::parse(u"13.01")});
    if (line.Eof())
        return;
    if (Amount(line, QStringLiteral("Col_201")) != 0 ||
        Amount(line, QStringLiteral("Col_202")) != 0)
        run.AddNonFatalError(
            QStringLiteral("1055B"),
            run.SectionHeading +
                QStringLiteral("Line 13.01, Columns 2.01 and 2.02 must be zero for "
                               "cost reporting periods beginning on or after "
                               "January 1, 2022."));
}

} // namespace

void EditCheckB1(EditCheckRun& run) {
    run.RunRuleGroup([&run] { CheckInjectionsNeedVisits(run); });
    run.SectionHeading = kHeading;
    run.RunRuleGroup([&run] { CheckMaLine(run); });
}
