// Worksheets and A-2-1 Part I: reclassifications that balance and name their code,
// lines and explanation; adjustments with their basis, worksheet A line and description;
// related-organization costs with their worksheet A line and expense items.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/a/w_a2.h"
#include "worksheets/a/w_a_family_entries.h"

namespace {

// The %1 in the text becomes the row's LineNum, so the row must come from a query that selects
// that column. SectionHeading is read at the moment of the call, so the worksheet's entry function
// has to set it first.
void NonFatal(EditCheckRun& run, const QString& code, const QString& text, const Recordset& row) {
    run.AddNonFatalError(code, run.SectionHeading +
                                   text.arg(LineText(row.Field(QStringLiteral("LineNum")))));
}

// Compares the two totals as stored on the total line and does not add up the lines again. The
// match is exact, with no rounding tolerance: 500.00 against 499.99 is reported. ReadWorksheetLine
// throws when the total line is absent.
void CheckA1Totals(EditCheckRun& run) {
    const Recordset total =
        ReadWorksheetLine(QStringLiteral("A1"), QStringLiteral("Worksheet A-1"), kTotalLineA1);
    if (Amount(total, QStringLiteral("Col_4")) != Amount(total, QStringLiteral("Col_7")))
        run.AddNonFatalError(QStringLiteral("1120A"),
                             run.SectionHeading +
                                 QStringLiteral("Line 100, Columns 4, 7 all increases must equal "
                                                "all decreases."));
}

// The strict < keeps the total line out of the line rules. The order by LineNum matters to
// CheckA1Explanations, which compares each row with the one before it.
Recordset ReclassificationLines() {
    return gDB->OpenSnapshot(QStringLiteral("SELECT * FROM A1 WHERE LineNum < ? ORDER BY LineNum"),
                             {kTotalLineA1});
}

// One or two capital letters A to Z, compared by character code; a blank code passes.
bool IsReclassificationCode(const QString& code) {
    if (code.size() > 2)
        return false;
    // No upper-casing happens here, so "AB" passes while "a" and "A1" fail. An empty code never
    // enters the loop; the amount tests in CheckA1Lines are what report it when it is required.
    for (const QChar c : code)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

// The three tests are independent, so one line can give three messages: code "a1" with amounts in
// Col_4 and Col_7 but Null in Col_3 and Col_6 fails each of them.
void CheckA1Lines(EditCheckRun& run) {
    Recordset rows = ReclassificationLines();
    for (; !rows.Eof(); rows.MoveNext()) {
        const FieldValue code = rows.Field(QStringLiteral("Col_1"));
        // A worksheet A line is missing only when Null: a stored 0 counts as given.
        if (Amount(rows, QStringLiteral("Col_4")) > 0 &&
            (IsBlank(code) || rows.Field(QStringLiteral("Col_3")).isNull()))
            NonFatal(run, QStringLiteral("1130A"),
                     QStringLiteral("Line %1, Columns 1 and 3 must be completed when column 4 has "
                                    "a value."),
                     rows);
        if (Amount(rows, QStringLiteral("Col_7")) > 0 &&
            (IsBlank(code) || rows.Field(QStringLiteral("Col_6")).isNull()))
            NonFatal(run, QStringLiteral("1130A"),
                     QStringLiteral("Line %1, Columns 1 and 6 must be completed when column 7 has "
                                    "a value."),
                     rows);
        if (!IsReclassificationCode(NzText(code)))
            NonFatal(run, QStringLiteral("1130A"),
                     QStringLiteral("Line %1, Columns 1 must be \"A\" to \"Z\" for each "
                                    "reclassification and may have up to 2 possible characters."),
                     rows);
    }
}

// The first line of each code carries the explanation; a blank code after a filled one
// starts a code of its own.
void CheckA1Explanations(EditCheckRun& run) {
    // Starts empty, so blank-coded lines ahead of the first filled code are passed over. With
    // codes A, A, B the first and third rows are looked at.
    QString previousCode;
    Recordset rows = ReclassificationLines();
    for (; !rows.Eof(); rows.MoveNext()) {
        const QString code = NzText(rows.Field(QStringLiteral("Col_1")));
        // Only the code in force just before counts, not every code seen so far: in the order A,
        // B, A all three rows need an explanation. The comparison respects case.
        if (code == previousCode)
            continue;
        if (IsBlank(rows.Field(QStringLiteral("Explanation"))))
            NonFatal(run, QStringLiteral("1140A"),
                     QStringLiteral("Line %1, Columns 0 must have an explanation present on the "
                                    "first line for each reclassification code."),
                     rows);
        previousCode = code;
    }
}

// The heading must be in place before the groups run, because each rule puts it in front of its
// message.
void EditCheckA1(EditCheckRun& run) {
    run.SectionHeading = QStringLiteral("Worksheet A-1: ");
    run.RunRuleGroup([&run] { CheckA1Totals(run); });
    run.RunRuleGroup([&run] { CheckA1Lines(run); });
    run.RunRuleGroup([&run] { CheckA1Explanations(run); });
}

// Expects text already in upper case; CheckA2Line converts it, so a stored "b" is accepted. A
// blank basis fails.
bool IsAOrB(const QString& basis) {
    return basis == u"A" || basis == u"B";
}

// Sorts a line with a nonzero Col_2 into at most one of three classes, each asking for more: basis
// alone, basis and worksheet A line, or both with a description. A line in no class, such as a
// sub-line below kFirstFreeLineA2, passes unchecked. The else-if chain yields at most one message
// per line, and a fixed cost center line is judged on its basis alone.
void CheckA2Line(EditCheckRun& run, const Recordset& row) {
    const Currency line = row.Field(QStringLiteral("LineNum")).toCurrency();
    const bool basisGiven = IsAOrB(NzText(row.Field(QStringLiteral("Col_1"))).toUpper());
    // A stored 0 counts as missing here, unlike the Null test on the worksheet A lines of A-1.
    const bool lineOfAGiven = Amount(row, QStringLiteral("Col_4")) > 0;
    // Upper-casing lets the search below find "(specify)" in any spelling of case, and anywhere in
    // the text, so words added around the placeholder do not make it a description.
    const QString description = NzText(row.Field(QStringLiteral("Description"))).toUpper();
    // The default "Other adjustments (specify)" is no description.
    const bool described = !description.isEmpty() && !description.contains(u"(SPECIFY)");
    const bool whole = line.fractionTicks() == 0;
    const int64_t number = line.wholePart();
    // The lines with a fixed cost center need no line of A; the other default lines do.
    const bool basisOnly = whole && IsFixedReferenceLineA2(line);
    // The related-organization line is kept out of this class; the costs behind it are checked
    // line by line in EditCheckA21p1.
    const bool withLineOfA = whole && number >= 1 && line < kFirstFreeLineA2 && !basisOnly &&
                             line != kRelatedOrganizationLineA2;
    // There is no whole-number test here, so sub-lines inside the range count too. The upper end
    // is exactly 49, which leaves 49.01 outside.
    const bool withDescription = line >= kFirstFreeLineA2 && line <= Currency::fromWhole(49);
    if (basisOnly && !basisGiven)
        NonFatal(run, QStringLiteral("1210A"),
                 QStringLiteral("Line %1, Columns 1 must be either \"A\" or \"B\" when Column 2 "
                                "is not zero."),
                 row);
    else if (withLineOfA && (!basisGiven || !lineOfAGiven))
        NonFatal(run, QStringLiteral("1200A"),
                 QStringLiteral("Line %1, column 1 must be either \"A\" or \"B\" and column 4 "
                                "must be completed when Column 2 is not zero."),
                 row);
    else if (withDescription && (!described || !basisGiven || !lineOfAGiven))
        NonFatal(run, QStringLiteral("1200A"),
                 QStringLiteral("Line %1, Columns 0, 1 & 4 must be completed when Column 2 is "
                                "not zero."),
                 row);
}

// Any nonzero Col_2 brings a line under the rules, so a reduction of -250 needs its basis just as
// an increase does. The total line is excluded by the query.
void EditCheckA2(EditCheckRun& run) {
    run.SectionHeading = QStringLiteral("Worksheet A-2: ");
    run.RunRuleGroup([&run] {
        Recordset rows = gDB->OpenSnapshot(
            QStringLiteral("SELECT * FROM A2 WHERE LineNum < ? ORDER BY LineNum"), {kTotalLineA2});
        for (; !rows.Eof(); rows.MoveNext())
            if (Amount(rows, QStringLiteral("Col_2")) != 0)
                CheckA2Line(run, rows);
    });
}

// A positive amount in either column is enough to require both entries. With Col_4 at 0, Col_5 at
// 1200 and Col_1 at 0 the line is reported, once, even if Col_3 is blank as well.
void EditCheckA21p1(EditCheckRun& run) {
    run.SectionHeading = QStringLiteral("Worksheet A-2-1 Part I: ");
    run.RunRuleGroup([&run] {
        Recordset rows = gDB->OpenSnapshot(
            QStringLiteral("SELECT * FROM A21p1 WHERE LineNum < ? ORDER BY LineNum"),
            {kTotalLineA21p1});
        for (; !rows.Eof(); rows.MoveNext()) {
            const bool amounts = Amount(rows, QStringLiteral("Col_4")) > 0 ||
                                 Amount(rows, QStringLiteral("Col_5")) > 0;
            if (amounts && (Amount(rows, QStringLiteral("Col_1")) <= 0 ||
                            IsBlank(rows.Field(QStringLiteral("Col_3")))))
                NonFatal(run, QStringLiteral("1220A"),
                         QStringLiteral("Line %1, Columns 1 & 3 must be completed when Column 4 "
                                        "or 5 is not zero."),
                         rows);
        }
    });
}

} // namespace

// Each call replaces SectionHeading, and the last one leaves the A-2-1 heading in the run, so
// whatever check follows must set its own.
void EditCheckA1A2A21p1(EditCheckRun& run) {
    EditCheckA1(run);
    EditCheckA2(run);
    EditCheckA21p1(run);
}
