#include "editchecks/s1_edit_support.h"

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/cbsa_table.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "worksheets/s1/w_s1_lines.h"

#include <cmath>

FieldValue ColumnValue(const Recordset& row, int column) {
    return row.Field(QStringLiteral("Col_%1").arg(column));
}
QString ColumnText(const Recordset& row, int column) {
    return NzText(ColumnValue(row, column));
}
bool IsBlankColumn(const Recordset& row, int column) {
    return ColumnText(row, column).isEmpty();
}
// A blank cell comes back as 0; use IsBlankColumn where a blank must be told from an entered zero.
double ColumnNumber(const Recordset& row, int column) {
    return NzNumber(ColumnValue(row, column)).toDouble();
}
QString RowLineText(const Recordset& row) {
    return LineText(row.Field(QStringLiteral("LineNum")));
}
void AddHeadedFinding(EditCheckRun& run, const QString& code, const QString& text) {
    run.AddNonFatalError(code, run.SectionHeading + text);
}

// "yes" and "Y" both give "Y", so rules need to compare with one capital letter only.
QString AnswerOf(const FieldValue& value) {
    return NzText(value).left(1).toUpper();
}

// 2.5 gives 2 and 3.5 gives 4, while 1.4 gives 1 and so meets a rule that asks for choice 1.
double WholeNumberOf(const FieldValue& value) {
    // nearbyint rounds in the default mode: to nearest, a half to the even neighbour.
    return std::nearbyint(NzNumber(value).toDouble());
}

bool ReadsAsNumber(const FieldValue& value) {
    const QString text = NzText(value);
    return !text.isEmpty() && IsNumeric(FieldValue(text));
}

// The validity check comes first because DateTextOf alone would also accept dates outside the
// range allowed for reports.
std::optional<double> ValidReportDateOf(const FieldValue& value) {
    if (!IsValidReportDate(value))
        return std::nullopt;
    return DateTextOf(value);
}

std::optional<double> DateTextOf(const FieldValue& value) {
    const QString text = NzText(value);
    if (text.isEmpty())
        return std::nullopt;
    return ParseDateText(text);
}

QString MessageDateText(double date) {
    return FromDateValue(date).date().toString(QStringLiteral("MM/dd/yyyy"));
}

QString RuleCCN(const FieldValue& value) {
    // Trimmed after the dashes are gone, since removing a leading "-" can leave a space in front.
    const QString bare = StripChar(NzText(value), QStringLiteral("-")).trimmed().toUpper();
    if (bare.isEmpty())
        return bare;
    // "051234" and "05-1234" both become "05-1234", so the two spellings compare equal. A lone "5"
    // becomes "5-".
    return bare.left(2) + u'-' + bare.mid(2);
}

QString CheckCBSAForEdits(const QString& cbsa, const QString& state, const QString& county,
                          const QString& designation) {
    FieldValue code(cbsa), stateValue(state), countyValue(county), flag(designation);
    // Only a five-character code with a designation starting with U is held back when the list is
    // empty; other combinations still go to CheckCBSA.
    const bool urbanLookUp = cbsa.trimmed().size() == 5 && designation.toUpper().startsWith(u'U');
    if (urbanLookUp && gCBSA.isEmpty())
        return QStringLiteral("The CBSA list was not loaded, so the CBSA could not be checked.");
    return CheckCBSA(code, stateValue, countyValue, flag);
}

QList<SiteReport> ListedSiteReportTables() {
    QList<SiteReport> reports;
    Recordset rows = gDB->OpenSnapshot(QStringLiteral(
        "SELECT Item, ItemName FROM Worksheets WHERE Item LIKE 'S1p2r%' ORDER BY Item "
        "COLLATE JETTEXT"));
    for (; !rows.Eof(); rows.MoveNext()) {
        const QString item = rows.Field(0).toText();
        const int number = SiteReportOfCode(item);
        // The LIKE pattern lets through any ending, and a negative number marks a code to pass
        // over. Zero is kept because the reports are numbered from 0.
        if (number >= 0)
            reports.push_back({item, rows.Field(1).toText(), number});
    }
    return reports;
}

int SiteReportOfLine(const Currency& line) {
    return SiteNumberOfLine(line) - 1;
}

// A bad column 1 does not end the check, so type "5" with a letter in column 2 gives two findings.
// Column 2 is judged by the rounded number of column 1, not by its text.
void CheckOrganizationType(EditCheckRun& run, const Recordset& row, const QString& code, int line,
                           const QString& lettersText) {
    const FieldValue type = row.Field(QStringLiteral("Col_1"));
    const QString typeText = NzText(type);
    // Messages quote the cell as stored, not the trimmed text used for the comparison.
    const QString stored = type.isNull() ? QString() : type.toText();
    const QString letters = NzText(row.Field(QStringLiteral("Col_2")));
    const QString prefix = run.SectionHeading + QStringLiteral("Line %1, Column ").arg(line);
    // Compared as text: "10" sorts between "1" and "3" and passes here.
    if (typeText < u"1" || typeText > u"3")
        run.AddNonFatalError(code, prefix + QStringLiteral("1 must be \"1\", \"2\", or \"3\"."));
    const double whole = WholeNumberOf(type);
    if (whole == 1 || whole == 3) {
        if (letters.isEmpty()) {
            run.AddNonFatalError(
                code,
                prefix +
                    QStringLiteral("2 must have %1 when column 1 is %2.").arg(lettersText, stored));
            return;
        }
        // Stops at the first character outside A to D, so a row gets one such finding at most.
        // "AC" passes, but "A,C" fails on the comma.
        for (QChar c : letters.toUpper())
            if (c < u'A' || c > u'D') {
                run.AddNonFatalError(
                    code, prefix + QStringLiteral("2 must have only an A, B, C or D when column 1 "
                                                  "is %1.")
                                       .arg(stored));
                return;
            }
    } else if (!letters.isEmpty()) {
        run.AddNonFatalError(
            code, prefix + QStringLiteral("2 must be blank when column 1 is %1.").arg(stored));
    }
}

// A blank rent counts as 0, which suits choices 1 and 3 but fails choice 2.
bool IsAcceptedOwnership(const Recordset& row) {
    const double choice = WholeNumberOf(row.Field(QStringLiteral("Col_1")));
    const double rent = NzNumber(row.Field(QStringLiteral("Col_2"))).toDouble();
    if (choice == 1)
        return rent == 0;
    if (choice == 2)
        return rent > 0;
    return choice == 3 && rent == 0 && PeriodEndsOnOrAfter(2017, 12, 31);
}

// Uses the same cut-off date as IsAcceptedOwnership; change both together or the message will
// offer a choice the rule rejects.
QString OwnershipChoices() {
    return PeriodEndsOnOrAfter(2017, 12, 31) ? QStringLiteral("1, 2 or 3.")
                                             : QStringLiteral("1 or 2.");
}

// Builds the text only; the caller compares the dates. A Null date shows as "[]".
QString GrantAfterPeriodText(const Recordset& row) {
    const FieldValue date = row.Field(QStringLiteral("Col_2"));
    return QStringLiteral("Line %1, Column 2, [%2] must be no greater than (%3).")
        .arg(LineText(row.Field(QStringLiteral("LineNum"))),
             date.isNull() ? QString() : date.toText(), MessageDateText(gFYEnd));
}

// The lines are bound in list order, one to each "?", so the counts must match. Condition and
// order enter the SQL unchanged and must not come from cell contents.
Recordset ReadLinesWhere(const QString& table, const QString& condition,
                         const QList<int>& wholeLines, const QString& order) {
    SqlParams params;
    for (int line : wholeLines)
        params.push_back(Currency::fromWhole(line));
    return gDB->OpenSnapshot(QStringLiteral("SELECT * FROM %1 WHERE %2 %3")
                                 .arg(Database::QuoteIdentifier(table), condition, order),
                             params);
}

// Pass the size of the same list that goes to ReadLinesWhere, so that marks and bound values agree
// in number.
QString LineNumIn(qsizetype n) {
    return QStringLiteral("LineNum IN (%1)").arg(Database::ParameterMarks(n));
}
