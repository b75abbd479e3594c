/*
 * Applies the entry rules of the S-1 edit windows to an S1CellCheck, which carries one cell's text
 * through them. The rules read entry and put a changed text in cell as well, so a rule run after
 * ApplyS1FormatRule sees the cut or rounded text. Refusals of these rules go through refuse, which
 * sets cancel; nothing here clears it, so each edit needs a fresh object.
 * StateMismatchMessageForCCN stands apart: it returns its message and shows no box.
 */
#include "worksheets/s1/w_s1_cell_checks.h"

#include "platform/clock.h"
#include "platform/double_digits.h"
#include "platform/grid/number_format.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "shell/state_codes.h"
#include "store/ecr_field_format.h"

#include <optional>

// A const object at namespace scope is local to its file by default; the extern declarations in
// the header are what let other files link to these.
const QString kS1InvalidEntryTitle = QStringLiteral("Error: Invalid Entry");
const QString kS1EntryErrorTitle = QStringLiteral("Entry Error");
// Begins with the quote and bracket that close the "['" refuseInvalid writes before the text, so
// it fits only directly after that text.
const QString kS1ModifyEnding =
    QStringLiteral("'].  The cell you're attempting to input or modify ");

bool S1CellCheck::refuse(const QString& prompt, int style, const QString& title) {
    MsgBox(prompt, style, title);
    cancel = true;
    return false;
}

bool S1CellCheck::refuseInvalid(const QString& text, const QString& ending) {
    return refuse(QStringLiteral("You're attempting to enter invalid data ['") + text + ending,
                  vb::OKOnly | vb::Critical, kS1InvalidEntryTitle);
}

namespace {

// Compared in upper case, so "Urban" in a cell with code "C1" keeps its five letters instead of
// being cut to "U".
bool IsTruncationExempt(const QString& entry) {
    const QString upper = entry.toUpper();
    return upper == u"RURAL" || upper == u"URBAN" || upper == u"NO" || upper == u"YES";
}

// The entry rounded to `places` decimals, halves away from zero, as the text the cell keeps
// (trailing zeros of the decimals dropped): rounded on the digits typed, so that a large amount
// keeps every one of them (a double holds 99999999999999.99 as ...99.984375). An entry that is
// not a plain decimal ("1e3", "&H1F") is rounded on the digits its number shows.
QString RoundedEntry(const QString& entry, double number, int places) {
    // Two places give "0.##", which turns 12.346 into 12.35; no places give "0".
    const QString pattern =
        places > 0 ? QStringLiteral("0.") + QString(places, u'#') : QStringLiteral("0");
    if (const std::optional<TypedDecimal> typed = ReadPlainDecimal(entry))
        return FormatDecimal(typed->magnitude, typed->negative, pattern);
    return FormatNumberForDisplay(number, pattern);
}

} // namespace

bool ApplyS1FormatRule(S1CellCheck& c, const QString& code) {
    if (code.isEmpty())
        return true;
    const QChar letter = code.at(0);
    if (letter == u'C') {
        const int width = code.mid(1).toInt();
        if (c.entry.size() > width && !IsTruncationExempt(c.entry)) {
            MsgBox(QStringLiteral("Too many characters. This field will be truncated."));
            c.entry = c.entry.left(width);
            c.cell = c.entry;
        }
        return true;
    }
    if (letter != u'I' && letter != u'F')
        return true;
    // Commas go before the numeric test, so "1,234" is read and kept as "1234"; the boxes below
    // also show the entry without them.
    c.entry = StripChar(c.entry, QStringLiteral(","));
    const std::optional<double> number = NumericValue(FieldValue(c.entry));
    if (!number)
        return c.refuse(c.entry + QStringLiteral(" must be numeric only."),
                        vb::OKOnly | vb::Critical, kS1EntryErrorTitle);
    const int dot = code.indexOf(u'.');
    const int16_t places =
        letter == u'F' && dot > 0 ? static_cast<int16_t>(code.mid(dot + 1).toInt()) : int16_t{0};
    const QString rounded = RoundedEntry(c.entry, *number, places);
    // The comparison is by text, not value, so 12.50 becoming 12.5 also brings the box. The box
    // comes before the assignment because it names the entry as it was.
    if (rounded != c.entry) {
        MsgBox(c.entry + QStringLiteral(" has been rounded."), vb::OKOnly | vb::Information,
               kS1EntryErrorTitle);
        c.entry = rounded;
    }
    c.cell = c.entry;
    return true;
}

bool CheckS1Date(S1CellCheck& c) {
    if (IsValidReportDate(FieldValue(c.entry))) {
        // Entry and cell are replaced together, so that later rules and the stored cell hold the
        // same date; when the text comes back unchanged, cell is left alone.
        if (const QString complete = WithYearOfEntry(c.entry); complete != c.entry)
            c.cell = c.entry = complete;
        return true;
    }
    return c.refuseInvalid(c.entry, kS1ModifyEnding + QStringLiteral("only accepts a valid date."));
}

// The refusal quotes cell, the text before trimming unless an earlier rule rewrote it, while the
// date and range checks quote entry.
bool CheckS1Positive(S1CellCheck& c) {
    const std::optional<double> number = NumericValue(FieldValue(c.entry));
    if (number && *number > 0)
        return true;
    return c.refuseInvalid(
        c.cell, kS1ModifyEnding + QStringLiteral("only accepts numeric data greater than zero."));
}

bool CheckS1Range(S1CellCheck& c, int highest) {
    const std::optional<double> number = NumericValue(FieldValue(c.entry));
    if (number && *number >= 1 && *number <= highest)
        return true;
    return c.refuseInvalid(
        c.entry,
        kS1ModifyEnding + QStringLiteral("only accepts a number between 1 and %1.").arg(highest));
}

// Cleans a copy of the entry, refuses repeated characters, then limits the letters by the type.
// Cell is written only at the end, so a refusal leaves both cell and entry as they were.
bool CheckS1SubTypes(S1CellCheck& c, const FieldValue& typeCell, const QString& type2Message) {
    QString cleaned = c.entry.toUpper();
    cleaned.remove(u' ');
    cleaned.remove(u',');
    // Looks for each character again in the rest of the text: "a, b, A" is cleaned to "ABA", and
    // the first A is found again at index 2.
    for (int i = 1; i < cleaned.size(); ++i) {
        if (cleaned.indexOf(cleaned.at(i - 1), i) >= 0)
            return c.refuse(QStringLiteral("Duplicate sub-types(") + cleaned.at(i - 1) +
                                QStringLiteral(") are not permitted in ") + cleaned + u'.',
                            vb::OKOnly | vb::Critical, kS1EntryErrorTitle);
    }
    // True for an empty text, so types 1 and 3 accept a cell without sub-types.
    const auto allOf = [&](QChar last) {
        return std::all_of(cleaned.cbegin(), cleaned.cend(),
                           [&](QChar ch) { return ch >= u'A' && ch <= last; });
    };
    switch (static_cast<int>(NzNumber(typeCell).toDouble())) {
    case 1:
        if (!allOf(u'D'))
            return c.refuse(QStringLiteral("Valid sub-types are A-D. A=Community, B=Migrant and "
                                           "Seasonal Agricultural Workers, C=Health Care for the "
                                           "Homeless, and D=Residents of Public Housing."),
                            vb::OKOnly | vb::Critical, kS1EntryErrorTitle);
        break;
    case 2:
        if (!cleaned.isEmpty())
            return c.refuse(type2Message, vb::OKOnly | vb::Critical, kS1EntryErrorTitle);
        break;
    case 3:
        if (!allOf(u'C'))
            return c.refuse(QStringLiteral("Valid sub-types are A-C. A=A tribe or tribal "
                                           "organization under the Indian Self-Determination Act, "
                                           "B=An urban Indian organization under Title V of the "
                                           "Indian Health Care Improvement Act, and C=Other."),
                            vb::OKOnly | vb::Critical, kS1EntryErrorTitle);
        break;
    // With a type other than 1 to 3, only the duplicate test limits the sub-types.
    default:
        break;
    }
    c.cell = cleaned;
    return true;
}

QString StateMismatchMessageForCCN(const QString& state, const QString& ccn) {
    const QString code = ccn.left(2);
    // The lookup gets a copy, so the messages quote the state exactly as the caller passed it.
    QString found = state;
    // Result 2 means the code belongs to the state and 0 that it does not; other results are
    // reported as an unknown code.
    switch (LookupStateCode(found, code)) {
    case 2:
        return QString();
    case 0:
        return QStringLiteral("The state (") + state + QStringLiteral(") does not match the CCN ") +
               code + QStringLiteral("-xxxx");
    default:
        return QStringLiteral("The state (") + state +
               QStringLiteral(") does not match the unknown CCN ") + code + QStringLiteral("-xxxx");
    }
}
