/*
 * Checks single cell entries for the worksheets that adjust A, and adds and deletes their lines.
 * The checks show their own box and return the value to store, so a caller has only to apply the
 * result. Adding a line first finds a free number within the ranges of the worksheet and then
 * inserts there, while deleting passes a separate set of ranges to DeleteLineAndCloseUp. Both work
 * directly on the tables through gDB, and adding throws EngineError when no number is left.
 */
#include "worksheets/a/w_a_family_entries.h"

#include "platform/db/database.h"
#include "platform/engine_error.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/message_log.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a21.h"

namespace {

// A single character "A" to "G" (or whichever letters) or a blank, upper-cased.
CheckedEntry CheckLetter(const QString& typed, const QString& letters, const QString& message) {
    // The length test comes first because contains looks for a substring: without it "AB" would
    // pass as a letter of "ABCDEFG". A refused entry is returned as typed, not upper-cased.
    const QString upper = typed.toUpper();
    if (upper.size() == 1 && (upper == u" " || letters.contains(upper)))
        return {true, FieldValue(upper)};
    Beep();
    ShowMessage(message, vb::OKOnly);
    return {false, FieldValue(typed)};
}

// A row that is found has a LineNum equal to the one asked for, so a Null result can only mean
// that there is none.
bool LineExists(const QString& table, const Currency& line) {
    return !gDB->QueryValue(QStringLiteral("SELECT LineNum FROM %1 WHERE LineNum = ?")
                                .arg(Database::QuoteIdentifier(table)),
                            {line})
                .isNull();
}

const Currency kZero;

// The number is worked out before anything is inserted, so a full range throws with the table
// unchanged. NextLineNumber and InsertLineAfter have to get the same ranges, or the number chosen
// would not fit the lines that are moved.
Currency AddAfter(const QString& table, const Currency& after, const QList<LineRange>& ranges) {
    const std::optional<Currency> added = NextLineNumber(after, ranges);
    if (!added)
        throw EngineError(QStringLiteral("No line can be added after line ") + after.toString() +
                          QStringLiteral("."));
    InsertLineAfter(table, after, ranges, *added);
    return *added;
}

} // namespace

CostCenterLineEntry CheckCostCenterLineEntry(const FieldValue& entered, bool zeroAllowed) {
    CostCenterLineEntry result;
    const auto refuseUnknownLine = [&result] {
        ShowMessage(QStringLiteral("Invalid Cost Center number"), vb::OKOnly);
        return result;
    };
    // A number beyond Currency's range is no line of A.
    const std::optional<Currency> line = Currency::fromDoubleChecked(NzNumber(entered).toDouble());
    if (!line)
        return refuseUnknownLine();
    result.line = *line;
    if (result.line == kZero && zeroAllowed) {
        result.accepted = true;
        result.name = FieldValue::null();
        return result;
    }
    // The name is fetched before the total-line test because the box for a total line quotes it.
    const QString name = GetCostCenterName(result.line);
    if (IsTotalLineA(result.line)) {
        MsgBox(QStringLiteral("Invalid Cost Center number, ") + name +
                   QStringLiteral(" is not allowed."),
               vb::Critical | vb::OKOnly, QStringLiteral("Entry Error"));
        return result;
    }
    // A name that begins with "<" is treated as the sign that A has no such line, so a real cost
    // center named that way would be refused too.
    if (name.startsWith(u'<'))
        return refuseUnknownLine();
    result.accepted = true;
    result.name = FieldValue(name);
    return result;
}

CheckedEntry CheckReclassificationCode(const FieldValue& entered) {
    const QString typed = entered.toText();
    // An empty entry goes back as it came, so a Null stays Null and does not become an empty text.
    if (typed.isEmpty())
        return {true, entered};
    if (typed.size() <= 2)
        return {true, FieldValue(typed.toUpper())};
    Beep();
    ShowMessage(QStringLiteral("This field must contain either one or two letters"), vb::OKOnly);
    return {false, entered};
}

CheckedEntry CheckBasisEntry(const FieldValue& entered) {
    const QString typed = entered.toText();
    if (typed.isEmpty())
        return {true, entered};
    // Only the first character counts: "bx" is taken as "B", and if the check fails the refused
    // value is that one character.
    return CheckLetter(typed.left(1), QStringLiteral("AB"),
                       QStringLiteral("Basis/Code may only 'A' or 'B'"));
}

CheckedEntry CheckSymbolEntry(const FieldValue& entered) {
    const QString typed = entered.toText();
    if (typed.isEmpty())
        return {true, entered};
    // Unlike the basis, the whole text is checked, so "AB" is refused and not cut to "A".
    return CheckLetter(typed, QStringLiteral("ABCDEFG"),
                       QStringLiteral("This field may only contain the letters 'A' through 'G'"));
}

CheckedEntry CheckRelatedDescription(const FieldValue& entered) {
    const QString trimmed = entered.toText().trimmed();
    // Trimming serves the length test only: a text that fits is returned with its outer spaces,
    // while one that is too long is stored trimmed and cut. Both are accepted.
    if (trimmed.size() <= kDescriptionSizeA21p2)
        return {true, entered};
    MsgBox(QStringLiteral("This field may only be %1 characters long, entry truncated.")
               .arg(kDescriptionSizeA21p2),
           vb::Critical | vb::OKOnly, QStringLiteral("Entry Error"));
    return {true, FieldValue(trimmed.left(kDescriptionSizeA21p2))};
}

bool IsFreeLineA2(const Currency& line) {
    return line >= kFirstFreeLineA2 && line < kTotalLineA2;
}

std::optional<FieldValue> DescriptionAfterAmountA2(const Currency& line, const FieldValue& previous,
                                                   const FieldValue& entered,
                                                   const FieldValue& description) {
    if (!IsFreeLineA2(line))
        return std::nullopt;
    const QString placeholder = line == kFirstFreeLineA2
                                    ? QStringLiteral("Other adjustments (specify)")
                                    : QStringLiteral("(Specify)");
    const bool wasZero = IsZeroOrNull(previous);
    const bool isZero = IsZeroOrNull(entered);
    if (wasZero && !isZero && description.toText() == placeholder)
        return FieldValue::null();
    if (!wasZero && isZero && line == kFirstFreeLineA2)
        return FieldValue(placeholder);
    return std::nullopt;
}

int CountFreeLinesA2() {
    return static_cast<int>(
        gDB->QueryValue(
               QStringLiteral("SELECT COUNT(LineNum) FROM A2 WHERE LineNum >= ? AND LineNum < ?"),
               {kFirstFreeLineA2, kTotalLineA2})
            .toDouble());
}

bool CanAddLineA2() {
    // The count alone does not tell which numbers are in use, so the last line is looked up as
    // well; that second query runs only when the count leaves room.
    return CountFreeLinesA2() <= kMostFreeLinesA2 && !LineExists(QStringLiteral("A2"), kLastLineA2);
}

Currency AddLineA2(Currency after) {
    // The limit is tested again here, so a caller that did not ask CanAddLineA2 gets an exception
    // before any line moves.
    if (!CanAddLineA2())
        throw EngineError(QStringLiteral("Worksheet A-2 has no room for another line: line %1 "
                                         "is in use, and line %2 holds the total.")
                              .arg(kLastLineA2.toString(), kTotalLineA2.toString()));
    // New lines never go among the default lines.
    if (after < kFirstFreeLineA2)
        after = kFirstFreeLineA2;
    return AddAfter(QStringLiteral("A2"), after, AddRangesA2());
}

void DeleteLineA2(const Currency& line) {
    DeleteLineAndCloseUp(QStringLiteral("A2"), line, DeleteRangesA2());
}

bool HasLastRowA21p1() {
    return LineExists(QStringLiteral("A21p1"), kLastRowA21p1);
}

Currency AddRowA21p1(const Currency& after) {
    return AddAfter(QStringLiteral("A21p1"), after, AddRangesA21p1());
}

void DeleteRowA21p1(const Currency& line) {
    DeleteLineAndCloseUp(QStringLiteral("A21p1"), line, DeleteRangesA21p1());
}

bool HasLastRowA21p2() {
    return LineExists(QStringLiteral("A21p2"), kLastRowA21p2);
}

Currency AddRowA21p2(const Currency& after) {
    return AddAfter(QStringLiteral("A21p2"), after, AddRangesA21p2());
}

void DeleteRowA21p2(const Currency& line) {
    DeleteLineAndCloseUp(QStringLiteral("A21p2"), line, DeleteRangesA21p2());
}

int CountEntryLinesA1() {
    return static_cast<int>(
        gDB->QueryValue(QStringLiteral("SELECT COUNT(LineNum) FROM A1 WHERE LineNum < ?"),
                        {kTotalLineA1})
            .toDouble());
}

// With a line given, the new one goes after it and lastLine is ignored. Without one, the fraction
// of the last line is dropped before the step is added: after 7.50 the count goes on from 7.
Currency AddLineA1(std::optional<Currency> after, std::optional<Currency> lastLine) {
    if (after)
        return AddAfter(QStringLiteral("A1"), *after, AddRangesA1());
    const Currency added =
        lastLine ? Currency::fromWhole(lastLine->wholePart()) + kWholeLineStep : kFirstLineA1;
    // The ranges are empty because a line put at the end has no later lines to move.
    InsertLineAfter(QStringLiteral("A1"), added, {}, added);
    return added;
}

void DeleteLineA1(const Currency& line) {
    DeleteLineAndCloseUp(QStringLiteral("A1"), line, DeleteRangesA1());
}
