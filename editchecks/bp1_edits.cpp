// Worksheet B Part I: practitioner lines without negative columns whose total visits add
// up, and the totals line in step with the visits of worksheet S-3 Part I. Periods ending
// from 2024-01-01 on carry the IOP columns 8.01 and 10.01 and the S-3 lines 20, 21 and 25.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/upgrade_driver.h"

#include <QStringList>
#include <span>

namespace {

const QString kHeading = QStringLiteral("Worksheet B Part I: ");

bool HasIopColumns() {
    return PeriodEndsOnOrAfter(2024, 1, 1);
}

void NonFatal(EditCheckRun& run, const QString& code, const QString& text) {
    run.AddNonFatalError(code, run.SectionHeading + text);
}

// Columns 1 to 12, with 8.01 and 10.01 where the period has them (12.01 is never looked at).
QStringList ColumnsNotNegative(bool iop) {
    QStringList columns;
    for (int i = 1; i <= 12; ++i) {
        columns << QStringLiteral("Col_%1").arg(i);
        if (iop && i == 8)
            columns << QStringLiteral("Col_801");
        if (iop && i == 10)
            columns << QStringLiteral("Col_1001");
    }
    return columns;
}

void CheckPractitionerLine(EditCheckRun& run, const Recordset& row, bool iop,
                           const QStringList& columns) {
    const QString line = LineText(row.Field(QStringLiteral("LineNum")));
    for (const QString& column : columns)
        if (Amount(row, column) < 0) {
            NonFatal(run, QStringLiteral("1000B"),
                     QStringLiteral("Line %1, Columns 1 through 12 must be greater than or equal "
                                    "zero.")
                         .arg(line));
            break;
        }
    double visits = Amount(row, QStringLiteral("Col_7")) + Amount(row, QStringLiteral("Col_8"));
    if (iop)
        visits += Amount(row, QStringLiteral("Col_801"));
    if (Amount(row, QStringLiteral("Col_2")) == visits)
        return;
    if (iop)
        NonFatal(run, QStringLiteral("1010B"),
                 QStringLiteral("Line %1, Columns 2 must equal the sum of columns 7, 8 and 8.01.")
                     .arg(line));
    else
        NonFatal(
            run, QStringLiteral("1010B"),
            QStringLiteral("Line %1, Columns 2 must equal the sum of columns 7 and 8").arg(line));
}

// A column of line 11 against the Title XVIII visits of one S-3 Part I line, or (without a
// line) column 2 against the sum of S-3 column 5 over the lines of the period.
struct VisitComparison {
    const char* code;
    const char* column;
    int s3Line; // 0: the total visits
    const char* text;
};

const VisitComparison kVisitsOf2024[] = {
    {"1020B", "Col_2", 0,
     "Column 2, Line 11 (%1) must equal the sum of S-3 Part I, Column 5, Lines 20, 21, and 25 "
     "(%2)."},
    {"1030B", "Col_9", 20, "Column 9, Line 11 (%1) must equal S-3 Part I, Column 2, Line 20 (%2)."},
    {"1040B", "Col_10", 21,
     "Column 10, Line 11 (%1) must equal S-3 Part I, Column 2, Line 21 (%2)."},
    {"1045B", "Col_1001", 25,
     "Column 10.01, Line 11 (%1) must equal S-3 Part I, Column 2, Line 25 (%2)."},
};

const VisitComparison kVisitsBefore2024[] = {
    {"1020B", "Col_2", 0,
     "Line 11, Columns 2 (%1) must equal the sum of S-3 Part I, Lines 2 & 4, Column 5 (%2)."},
    {"1030B", "Col_9", 2, "Line 11, Columns 9 (%1) must equal S-3 Part I, Line 2, Column 2 (%2)."},
    {"1040B", "Col_10", 4,
     "Line 11, Columns 10 (%1) must equal S-3 Part I, Line 4, Column 2 (%2)."},
};

double S3Visits(const VisitComparison& comparison, bool iop) {
    if (comparison.s3Line == 0)
        return iop ? SumOfLines(QStringLiteral("S3p1"), QStringLiteral("Col_5"), {20, 21, 25})
                   : SumOfLines(QStringLiteral("S3p1"), QStringLiteral("Col_5"), {2, 4});
    return Amount(ReadWorksheetLine(QStringLiteral("S3p1"), QStringLiteral("Worksheet S-3 Part I"),
                                    Currency::fromWhole(comparison.s3Line)),
                  QStringLiteral("Col_2"));
}

// The message shows both values as plain numbers, the worksheet B value first.
void CheckVisitTotals(EditCheckRun& run) {
    const Recordset totals = ReadWorksheetLine(
        QStringLiteral("Bp1"), QStringLiteral("Worksheet B Part I"), Currency::fromWhole(11));
    const bool iop = HasIopColumns();
    const std::span<const VisitComparison> comparisons =
        iop ? std::span<const VisitComparison>(kVisitsOf2024)
            : std::span<const VisitComparison>(kVisitsBefore2024);
    for (const VisitComparison& comparison : comparisons) {
        const double bValue = Amount(totals, QString::fromLatin1(comparison.column));
        const double s3Value = S3Visits(comparison, iop);
        if (bValue != s3Value)
            NonFatal(run, QString::fromLatin1(comparison.code),
                     QString::fromLatin1(comparison.text)
                         .arg(DoubleTextForCalculation(bValue), DoubleTextForCalculation(s3Value)));
    }
}

} // namespace

void EditCheckBp1(EditCheckRun& run) {
    run.SectionHeading = kHeading;
    run.RunRuleGroup([&run] {
        const bool iop = HasIopColumns();
        const QStringList columns = ColumnsNotNegative(iop);
        Recordset rows = gDB->OpenSnapshot(
            QStringLiteral("SELECT * FROM Bp1 WHERE LineNum < ? ORDER BY LineNum"),
            {Currency::fromWhole(11)});
        for (; !rows.Eof(); rows.MoveNext())
            CheckPractitionerLine(run, rows, iop, columns);
    });
}

void EditCheckBp1Visits(EditCheckRun& run) {
    run.SectionHeading = kHeading;
    run.RunRuleGroup([&run] { CheckVisitTotals(run); });
}
