/*
 * Decides which lines the edit windows show and what they accept. The query builders return SQL
 * together with its bound line numbers, so the count of parameter marks has to match the list. The
 * entry checks hand back a box request instead of showing it, which leaves the caller to pass it
 * to ShowEntryBox and apply the result. E and F-1 share one routine that swaps placeholder texts
 * as an amount appears or goes, and F-1 takes its blocks and hidden lines from the worksheet's own
 * definitions.
 */
#include "worksheets/bef/w_ef_edit_rules.h"

#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "shell/globals.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/w_ef_common.h"
#include "worksheets/bef/w_ef_line_changes.h"
#include "worksheets/bef/w_f1.h"

#include <cmath>

namespace {

bool Within(const Currency& line, const char* from, const char* below) {
    return line >= LineNumber(from) && line < LineNumber(below);
}

// A change of amount on a specified line: the first amount clears the placeholder, going
// back to 0 restores the text of a block's first line.
std::optional<FieldValue> Placeholder(const FieldValue& previous, const FieldValue& amount,
                                      const FieldValue& description, const QString& placeholder,
                                      const QString& restored) {
    const double before = NzNumber(previous).toDouble();
    const double after = NzNumber(amount).toDouble();
    if (before == 0 && after != 0) {
        // Only the untouched placeholder is cleared; a text the user has typed stays. The Null
        // returned here means "empty the description", while no value at all means "leave it as it
        // is", so a caller must keep the two apart.
        if (!description.isNull() && description.toText() == placeholder)
            return FieldValue::null();
        return std::nullopt;
    }
    // An empty `restored` marks a line that gets no text back. Otherwise the text is restored
    // whatever the description holds at that moment.
    if (before != 0 && after == 0 && !restored.isEmpty())
        return FieldValue(restored);
    return std::nullopt;
}

constexpr int kDateSize = 10;

} // namespace

MessageBoxRequest EntryErrorBox(const QString& text) {
    return {text, vb::OKOnly | vb::Critical, QStringLiteral("Entry Error"), {}};
}

void ShowEntryBox(const MessageBoxRequest& box) {
    MsgBox(box.prompt, box.style, box.title);
}

// ---- E --------------------------------------------------------------------------------------

LineQuery EditLinesE() {
    SqlParams hidden =
        LineParams({"2", "3", "5", "7", "9", "11", "13", "15", "16.25", "17", "18", "19", "20"});
    // This has to come before the SQL is built, since the number of parameter marks is taken from
    // the finished list.
    if (!PeriodEndsOnOrAfter(kSequestrationLine))
        hidden.push_back(LineNumber("16"));
    return {QStringLiteral("SELECT * FROM E WHERE LineNum NOT IN (%1) ORDER BY LineNum")
                .arg(Database::ParameterMarks(std::ssize(hidden))),
            hidden};
}

DescriptionEntryE CheckDescriptionE(const FieldValue& entered) {
    constexpr int kMost = 36;
    DescriptionEntryE entry{NzText(entered), std::nullopt};
    // A text of exactly 36 characters passes; one of 37 loses its last character and brings the
    // box.
    if (entry.text.size() > kMost) {
        entry.message =
            EntryErrorBox(QStringLiteral("Descriptions must be 36 characters or less."));
        entry.text.truncate(kMost);
    }
    return entry;
}

std::optional<FieldValue> PlaceholderDescriptionE(const Currency& line, const FieldValue& previous,
                                                  const FieldValue& amount,
                                                  const FieldValue& description) {
    if (line.wholePart() != 14)
        return std::nullopt;
    const bool lineItself = line.fractionTicks() == 0;
    const QString lineText = QStringLiteral("Other adjustments (Specify)");
    return Placeholder(previous, amount, description,
                       lineItself ? lineText : QStringLiteral("(Specify)"),
                       lineItself ? lineText : QString());
}

// ---- E-1 ------------------------------------------------------------------------------------

bool IsReportAmendedE1() {
    if (!gDB->TableExists(QStringLiteral("Sp1")))
        return false;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT Col_1 FROM Sp1 WHERE LineNum = ?"),
                                     {LineNumber("3")});
    return !rs.Eof() && NzNumber(rs.Field(0)).toDouble() > 0;
}

LineQuery EditLinesE1(bool amended) {
    // The upper bounds are exclusive here and below, so 3.98 is the last line shown from the first
    // range and 5.98 from the second.
    if (!amended)
        return {QStringLiteral("SELECT * FROM E1 WHERE LineNum < ? ORDER BY LineNum"),
                LineParams({"3.99"})};
    return {QStringLiteral("SELECT * FROM E1 WHERE LineNum < ? OR (LineNum >= ? AND LineNum < ?) "
                           "OR (LineNum >= ? AND LineNum < ?) ORDER BY LineNum"),
            LineParams({"3.99", "5", "5.99", "6", "7"})};
}

DateEntryE1 CheckDateEntryE1(const FieldValue& entered) {
    // This must precede the date check, so that clearing a cell is accepted without being tested
    // as a date.
    if (entered.isNull() || entered.toText().isEmpty())
        return {true, entered, std::nullopt};
    const QString typed = NzText(entered);
    if (!IsValidReportDate(typed))
        return {false, entered, EntryErrorBox(QStringLiteral("Invalid date ") + typed)};
    // The limit of 10 characters applies to the text that WithYearOfEntry returns, which is also
    // the text stored, and not to what was typed.
    const QString text = WithYearOfEntry(typed);
    if (text.size() > kDateSize)
        return {false, entered,
                EntryErrorBox(QStringLiteral("The date ") + text +
                              QStringLiteral(" is too long for this cell. Please enter the date "
                                             "as mm/dd/yyyy."))};
    return {true, FieldValue(text), std::nullopt};
}

// ---- F-1 ------------------------------------------------------------------------------------

LineQuery EditLinesF1() {
    // The hidden lines come from the worksheet's own list, so a line added there disappears from
    // this window too.
    const std::vector<Currency> computed = ComputedLinesF1();
    const SqlParams hidden(computed.begin(), computed.end());
    return {QStringLiteral("SELECT * FROM F1 WHERE LineNum NOT IN (%1) ORDER BY LineNum")
                .arg(Database::ParameterMarks(std::ssize(hidden))),
            hidden};
}

CellLocksF1 CellLocksForF1(const Currency& line) {
    CellLocksF1 locks;
    if (line == LineNumber("1")) {
        // False means open. Every lock starts closed, so each branch names only what the line may
        // enter.
        locks.column1 = locks.column2 = locks.column3 = false;
    } else if (line == LineNumber("2")) {
        locks.column2 = false;
    } else {
        locks.description = !IsBlockLineF1(line) || line == kFixedLineF1;
        locks.column1 = false;
    }
    return locks;
}

std::array<CaptionF1, 4> CaptionsForF1(const Currency& line) {
    if (line == LineNumber("1"))
        return {{{"1", "Title XVIII Medicare"},
                 {"2", "Title XIX Medicaid"},
                 {"3", "Other"},
                 {"4", "Total"}}};
    if (line == LineNumber("2"))
        return {{{"1", "Not Used"}, {"2", "Amount"}, {}, {}}};
    return {{{"1", "Amount"}, {}, {}, {}}};
}

int AmountPlacesF1(const Currency& line) {
    return line == LineNumber("2") ? 6 : 0;
}

std::optional<MessageBoxRequest> MakePositiveF1(const Currency& line, FieldValue& amount) {
    const bool positiveOnly = line == LineNumber("1") || Within(line, "5", "17");
    const double value = NzNumber(amount).toDouble();
    if (!positiveOnly || value >= 0)
        return std::nullopt;
    // The caller's value is changed in place: -250 becomes 250. On the early return above it is
    // left untouched.
    amount = FieldValue(std::fabs(value));
    return EntryErrorBox(QStringLiteral("Only positive numbers are permitted. This entry is "
                                        "changed to a positive number."));
}

std::optional<FieldValue> PlaceholderDescriptionF1(const Currency& line, const FieldValue& previous,
                                                   const FieldValue& amount,
                                                   const FieldValue& description) {
    if (!IsBlockLineF1(line))
        return std::nullopt;
    QString firstLineText;
    // Only the first line of a block finds a heading. For the others the text stays empty, which
    // makes "(Specify)" their placeholder and tells Placeholder to restore nothing.
    for (const BlockF1& block : kBlocksF1)
        if (line == block.first)
            firstLineText = QString::fromLatin1(block.heading);
    return Placeholder(previous, amount, description,
                       firstLineText.isEmpty() ? QStringLiteral("(Specify)") : firstLineText,
                       firstLineText);
}
