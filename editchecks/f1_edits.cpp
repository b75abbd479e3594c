// Worksheet F-1 shows the net income or loss for the period.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "shell/globals.h"
#include "worksheets/bef/w_f1.h"

void EditCheckF1(EditCheckRun& run) {
    run.SectionHeading = QStringLiteral("Worksheet F-1: ");
    run.RunRuleGroup([&run] {
        const Recordset line33 = ReadWorksheetLine(
            QStringLiteral("F1"), QStringLiteral("Worksheet F-1"), kNetIncomeLineF1);
        // A loss passes: only a missing result is reported.
        if (NzNumber(line33.Field(QStringLiteral("Col_2"))).toDouble() == 0)
            run.AddPotentialError(QStringLiteral("2000F"),
                                  run.SectionHeading +
                                      QStringLiteral("Line %1, Column 2 must not be zero.")
                                          .arg(LineText(line33.Field(QStringLiteral("LineNum")))));
    });
}
