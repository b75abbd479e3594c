// Worksheets E and E-1: an FQHC PPS amount needs interim payments and Medicare visits; a
// report for vaccines only has none of the three; every payment sub-line of E-1 has both a
// date and an amount, or neither.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/upgrade_driver.h"

namespace {

double PpsAmount() {
    return Amount(ReadWorksheetLine(QStringLiteral("E"), QStringLiteral("Worksheet E"),
                                    Currency::fromWhole(1)),
                  QStringLiteral("Col_1"));
}

// Here the field itself is named Amount; it is what the messages call column 2 of worksheet E-1.
double InterimPayments() {
    return Amount(ReadWorksheetLine(QStringLiteral("E1"), QStringLiteral("Worksheet E-1"),
                                    Currency::fromWhole(4)),
                  QStringLiteral("Amount"));
}

// A negative amount due counts like a positive one.
void CheckAmountDue(EditCheckRun& run) {
    if (PpsAmount() == 0)
        return;
    // This test and the next are separate, so a report lacking both payments and visits gets two
    // messages.
    if (InterimPayments() <= 0)
        run.AddNonFatalError(QStringLiteral("1000E"),
                             run.SectionHeading +
                                 QStringLiteral(" Line 1 is greater than zero, then Worksheet E-1 "
                                                "Line 4 column 2 must be greater than zero."));
    if (run.medicareVisitSum <= 0)
        run.AddNonFatalError(
            QStringLiteral("1000E"),
            run.SectionHeading +
                (PeriodEndsOnOrAfter(2024, 1, 1)
                     ? QStringLiteral(" Line 1 is greater than zero, then Worksheet S-3 Part I "
                                      "sum of lines 20, 21 and 25 column 2 must be greater than "
                                      "zero.")
                     : QStringLiteral(" Line 1 is greater than zero, then Worksheet S-3 Part I "
                                      "sum of lines 2 and 4 column 2 must be greater than "
                                      "zero.")));
}

// Only the whole entry "V" marks a vaccines-only report here.
void CheckVaccinesOnly(EditCheckRun& run) {
    if (!PeriodEndsOnOrAfter(2023, 8, 31))
        return;
    const Recordset utilization = ReadWorksheetLine(
        QStringLiteral("Sp1"), QStringLiteral("Worksheet S Part I"), Currency::fromWhole(4));
    // Unlike the B-1 rule, which accepts any entry beginning with a capital V, this takes "v" as
    // well as "V" but not "Vaccines".
    if (NzText(utilization.Field(QStringLiteral("Col_1"))).toUpper() != u"V")
        return;
    // The three tests below each report on their own. Their texts name the worksheet themselves
    // and go out without the section heading.
    if (PpsAmount() != 0)
        run.AddNonFatalError(QStringLiteral("1001E"),
                             QStringLiteral("If S Part I line 4 is \"V\" then Worksheet E, column "
                                            "1, line 1, must be zero"));
    if (InterimPayments() != 0)
        run.AddNonFatalError(QStringLiteral("1001E"),
                             QStringLiteral("If S Part I line 4 is \"V\" then Worksheet E-1, "
                                            "column 2, line 4, must be zero"));
    double visits = 0;
    for (int line : {2, 4})
        visits +=
            Amount(ReadWorksheetLine(QStringLiteral("S3p1"), QStringLiteral("Worksheet S-3 Part I"),
                                     Currency::fromWhole(line)),
                   QStringLiteral("Col_2"));
    if (visits != 0)
        run.AddNonFatalError(QStringLiteral("1001E"),
                             QStringLiteral("If S Part I line 4 is \"V\" then Worksheet S-3, Part "
                                            "I, column 2, sum of lines 2 and 4 must be zero."));
}

// The payment sub-lines: every line with decimals but the subtotals x.99.
void CheckDatedPayments(EditCheckRun& run) {
    constexpr int64_t kSubtotalTicks = 9900;
    Recordset rows = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM E1 ORDER BY LineNum"));
    for (; !rows.Eof(); rows.MoveNext()) {
        const Currency line = rows.Field(QStringLiteral("LineNum")).toCurrency();
        if (line.fractionTicks() == 0 || line.fractionTicks() == kSubtotalTicks)
            continue;
        // An entry that is no valid report date counts as no date, so an amount beside it is
        // reported.
        const bool dated = IsValidReportDate(rows.Field(QStringLiteral("Date")));
        // A negative payment counts as paid, since only zero means no amount.
        const bool paid = Amount(rows, QStringLiteral("Amount")) != 0;
        // Unequal flags mean exactly one of the two is given. This goes out as a potential error,
        // not a nonfatal one.
        if (dated != paid)
            run.AddPotentialError(QStringLiteral("KSI"),
                                  run.SectionHeading +
                                      QStringLiteral("Line %1 column 1 and 2 must either both be "
                                                     "completed or both be blank.")
                                          .arg(line.toString()));
    }
}

} // namespace

// Relies on the visit sum that EditCheckB1 leaves in the same run.
void EditCheckE(EditCheckRun& run) {
    run.SectionHeading = QStringLiteral("Worksheet E: ");
    run.RunRuleGroup([&run] { CheckAmountDue(run); });
    run.RunRuleGroup([&run] { CheckVaccinesOnly(run); });
}

void EditCheckE1(EditCheckRun& run) {
    run.SectionHeading = QStringLiteral("Worksheet E-1: ");
    run.RunRuleGroup([&run] { CheckDatedPayments(run); });
}
