/*
 * Decides whether text typed into a site report cell is accepted, and in what form it is stored.
 * CheckS1p2Cell wraps the entry in a Check, the one record the rules read, rewrite and mark as
 * cancelled. The format rule runs first and can end the checks; after it a single further rule
 * applies, chosen by the heading or else by line and column. The verdict is read from the record
 * at the end. The rules also depend on gDB for the site's CCN and on gFYStart and gFYEnd for the
 * period.
 */
#include "worksheets/s1/w_s1p2_cell_rules.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"
#include "worksheets/s1/w_s1_cell_checks.h"
#include "worksheets/s1/w_s1_lines.h"

#include <QDateTime>

namespace {

// Keeps a reference to the entry, not a copy, so a Check must not outlive the S1p2CellEntry it was
// made from.
struct Check : S1CellCheck {
    explicit Check(const S1p2CellEntry& typed)
        : S1CellCheck(typed.line, typed.column, typed.cellText), in(typed) {}
    const S1p2CellEntry& in;
};

QString PeriodDate(double date) {
    return FromDateValue(date).date().toString(QStringLiteral("MM/dd/yyyy"));
}

// "Rural" of rural, "V" of v, "Two Words" of tWO words.
QString ProperCase(const QString& text) {
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& ch : out) {
        if (wordStart && ch.isLetter())
            ch = ch.toUpper();
        // Only white space starts a new word, so "smith-jones" becomes "Smith-jones".
        wordStart = ch.isSpace();
    }
    return out;
}

bool CheckYesNo(Check& c) {
    const QString upper = c.entry.toUpper();
    // Any beginning of the two words passes, such as "y", "Ye" or "NO", but "yeah" does not. The
    // empty text is excluded first because every string starts with it. The accepted text is not
    // expanded here.
    if (!upper.isEmpty() &&
        (QStringLiteral("NO").startsWith(upper) || QStringLiteral("YES").startsWith(upper)))
        return true;
    return c.refuseInvalid(c.entry, kS1ModifyEnding + QStringLiteral("only accepts Yes or No."));
}

bool CheckHeadingDate(Check& c) {
    if (!CheckS1Date(c))
        return false;
    if (c.whole() != 6)
        return true;
    const double date = DateOfValue(FieldValue(c.entry)).value_or(0);
    // Both ends belong to the period, so a grant dated on its first or last day is accepted.
    if (date >= gFYStart && date <= gFYEnd)
        return true;
    return c.refuseInvalid(c.entry, kS1ModifyEnding +
                                        QStringLiteral("must be within the fiscal year (") +
                                        PeriodDate(gFYStart) + QStringLiteral(" - ") +
                                        PeriodDate(gFYEnd) + QStringLiteral(")."));
}

// The state of the site address belongs to the site's own CCN (a missing site line: none).
bool CheckSiteState(Check& c) {
    if (c.cell.size() != 2)
        return c.refuseInvalid(
            c.cell, kS1ModifyEnding + QStringLiteral("only accepts a two character state code."));
    // Changes the cell itself, so "ca" is compared and stored as "CA".
    c.cell = c.cell.toUpper();
    const QString ccn =
        NzText(gDB->QueryValue(QStringLiteral("SELECT Col_2 FROM S1p1 WHERE LineNum = ?"),
                               {S1Line(14, c.in.siteReport + 1)}));
    const QString mismatch = StateMismatchMessageForCCN(c.cell, ccn);
    if (mismatch.isEmpty())
        return true;
    return c.refuse(mismatch, vb::OKOnly, QString());
}

bool CheckZipAsTyped(Check& c) {
    // The hyphen is dropped for the test alone: "12345-6789" is checked as 123456789 and the cell
    // keeps its text.
    if (IsValidZip(StripChar(c.entry, QStringLiteral("-"))))
        return true;
    return c.refuseInvalid(c.cell, kS1ModifyEnding + QStringLiteral("only accepts a five or nine "
                                                                    "character numeric zip code."));
}

// Case is ignored and the cell is left as typed; the callers' words belong to column 5, which
// CheckS1p2Cell puts into proper case afterwards.
bool CheckOneOf(Check& c, const QStringList& accepted, const QString& ending) {
    for (const QString& word : accepted)
        if (c.entry.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return c.refuseInvalid(c.cell, kS1ModifyEnding + ending);
}

bool Among(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The results of the rules are dropped because the caller reads c.cancel. A line and column
// without a rule here keeps what the format rule accepted.
void ApplyColumnRule(Check& c) {
    const int whole = c.whole();
    switch (c.column) {
    case 1:
        // A grant sub-line names a grant type as line 6 does.
        if (whole == 4 || whole == 6 || whole == 9 || whole == 15)
            CheckS1Range(c, whole == 6    ? 5
                            : whole == 9  ? 2
                            : whole == 15 ? (PeriodHasContractLabor() ? 3 : 2)
                                          : 3);
        else if (whole == 10)
            CheckS1Positive(c);
        return;
    case 2:
        if (whole == 3 && !c.subLine())
            CheckSiteState(c);
        else if (whole == 4)
            CheckS1SubTypes(c, c.in.rowColumn1,
                            QStringLiteral("When Column 1 is 2, no entry is allowed in Column 3."));
        else if (Among(whole, {10, 13, 14, 15}))
            CheckS1Positive(c);
        return;
    case 3:
        if (whole == 1)
            CheckS1Range(c, 11);
        else if (whole == 3)
            CheckZipAsTyped(c);
        else if (Among(whole, {10, 13, 14}))
            CheckS1Positive(c);
        return;
    case 5:
        if (whole == 1)
            CheckOneOf(c, {QStringLiteral("V"), QStringLiteral("I")},
                       QStringLiteral("only accepts the letter V or I."));
        else if (whole == 3)
            CheckOneOf(c, {QStringLiteral("Rural"), QStringLiteral("Urban")},
                       QStringLiteral("only accepts 'Rural' or 'Urban'."));
        return;
    default:
        return;
    }
}

} // namespace

S1p2CellResult CheckS1p2Cell(const S1p2CellEntry& entry) {
    Check c(entry);
    // An empty entry skips every rule, so a cell can be cleared.
    if (c.entry.isEmpty())
        return {false, QString()};
    FieldValue checked(c.entry);
    const QString code = GetS1p2FieldFormat(checked, entry.line, Currency::fromWhole(entry.column));
    if (ApplyS1FormatRule(c, code)) {
        // The heading decides before line and column do: a "(Y/N)" or "Date" column never reaches
        // ApplyColumnRule.
        if (entry.heading.contains(u"(Y/N)"))
            CheckYesNo(c);
        else if (entry.heading.contains(u"Date"))
            CheckHeadingDate(c);
        else
            ApplyColumnRule(c);
    }
    if (c.cancel)
        return {true, QString()};
    // Taken from c.cell rather than the typed text, so that changes made by the rules are kept. In
    // column 5 "rural" is stored as "Rural" and "v" as "V".
    const QString stored = c.cell.trimmed();
    return {false, entry.column == 5 ? ProperCase(stored) : stored};
}
