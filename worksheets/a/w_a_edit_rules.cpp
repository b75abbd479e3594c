/*
 * Decides what the edit window of worksheet A may do with a line and what becomes of a typed name
 * or amount. Nearly everything hangs on the whole-number group of a line: it locks salaries, opens
 * names and buttons, and picks the placeholder text. The checks only return a value, a message and
 * perhaps a new name; the caller stores them and shows the box through ShowEntryMessageA. The
 * group count and the record source depend on table A, the rest on the arguments alone.
 */
#include "worksheets/a/w_a_edit_rules.h"

#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/a/w_a.h"

#include <algorithm>
#include <iterator>

namespace {

// The text of the error box spells out 36 as well, so the two have to change together.
constexpr int kNameSize = 36;
const QString kEntryError = QStringLiteral("Entry Error");
const QString kEntryWarning = QStringLiteral("Entry Warning");

// Lines 1 and 2 (capital costs) carry no salaries.
bool HasNoSalaries(const Currency& line) {
    // Comparing groups rather than lines extends the lock to sub-lines such as 1.01.
    const int group = LineGroupA(line);
    return group == 1 || group == 2;
}

} // namespace

int LineGroupA(const Currency& line) {
    return static_cast<int>(line.wholePart());
}

bool IsSpecifyGroupA(const Currency& line) {
    const int group = LineGroupA(line);
    return std::find(std::begin(kSpecifyGroupsA), std::end(kSpecifyGroupsA), group) !=
           std::end(kSpecifyGroupsA);
}

QString PlaceholderNameA(const Currency& line) {
    if (!IsSpecifyGroupA(line))
        return QString();
    // Any fraction marks a sub-line: 12.03 gets the short text, 12.00 goes on to the text of its
    // own group.
    if (line.fractionTicks() != 0)
        return QStringLiteral("(Specify)");
    switch (LineGroupA(line)) {
    case 12:
        return QStringLiteral("Other General Service (specify)");
    case 69:
        return QStringLiteral("Other (Specify)");
    // Only group 79 arrives here, because other groups returned above. A group added to
    // kSpecifyGroupsA would get this text too unless it has its own case.
    default:
        return QStringLiteral("Other Nonreimbursable (Specify)");
    }
}

LineRulesA LineRulesForA(const Currency& line, int linesInGroup) {
    LineRulesA rules;
    if (HasNoSalaries(line)) {
        rules.salariesLocked = true;
        return rules;
    }
    if (!IsSpecifyGroupA(line))
        return rules;
    // A group of 10 lines can only shrink and a group of one can only grow, so Delete is not
    // offered for the last line of a group.
    rules.nameLocked = false;
    rules.addEnabled = linesInGroup < kMaxGroupLinesA;
    rules.deleteEnabled = linesInGroup > 1;
    return rules;
}

// The range is half open: for 12.05 it counts from 12 up to but not including 13.
int CountGroupLinesA(const Currency& line) {
    const Currency group = Currency::fromWhole(line.wholePart());
    return static_cast<int>(
        gDB->QueryValue(
               QStringLiteral("SELECT COUNT(LineNum) FROM A WHERE LineNum >= ? AND LineNum < ?"),
               {group, group + Currency::fromWhole(1)})
            .toDouble());
}

LineRulesA CurrentLineRulesA(const Currency& line) {
    // The count is queried only for groups that use it; for other lines LineRulesForA returns
    // before reading it, so 0 does no harm.
    return LineRulesForA(line, IsSpecifyGroupA(line) ? CountGroupLinesA(line) : 0);
}

void ShowEntryMessageA(const EntryMessageA& message) {
    MsgBox(message.text, message.style, message.title);
}

NameEntryA CheckCostCenterEntryA(const FieldValue& entered) {
    NameEntryA result{NzText(entered), std::nullopt};
    if (result.name.size() > kNameSize) {
        result.message =
            EntryMessageA{QStringLiteral("Descriptions must be 36 characters or less."),
                          vb::Critical | vb::OKOnly, kEntryError};
        result.name.truncate(kNameSize);
    }
    return result;
}

// A refused entry returns early with the previous value and no new name. Otherwise the amount is
// turned into a number first, because the name rules below compare zero with nonzero.
AmountEntryA CheckAmountEntryA(const Currency& line, const FieldValue& entered,
                               const FieldValue& previous, const QString& currentName) {
    AmountEntryA result;
    result.value = entered;
    int16_t places = 0;
    const QString text = CheckNumericEntry(result.value, places);
    // Negative places mean the entry was refused and the text is the error; with other values a
    // nonempty text is just a warning and the entry stands.
    if (places < 0) {
        result.accepted = false;
        result.value = previous;
        result.message = EntryMessageA{text, vb::Critical | vb::OKOnly, kEntryError};
        return result;
    }
    if (!text.isEmpty())
        result.message = EntryMessageA{text, vb::Information | vb::OKOnly, kEntryWarning};
    // The cell takes the number, not the text typed for it.
    result.value = NumericValue(result.value).value_or(0);
    if (!IsSpecifyGroupA(line))
        return result;
    const bool wasZero = IsZeroOrNull(previous);
    const bool isZero = IsZeroOrNull(result.value);
    if (wasZero && !isZero && currentName == PlaceholderNameA(line))
        result.newName = QStringLiteral("");
    else if (!wasZero && isZero && line.fractionTicks() == 0)
        result.newName = PlaceholderNameA(line);
    return result;
}

const QList<EditColumnA>& EditColumnsA() {
    static const QList<EditColumnA> columns{
        {QStringLiteral("LineNum"), QString(), QStringLiteral("Line #"), 650},
        {QStringLiteral("CostCenter"), QString(), QStringLiteral("Cost Center"), 4000},
        {QStringLiteral("Col_1"), QStringLiteral("1"), QStringLiteral("Salaries"), 1300},
        {QStringLiteral("Col_2"), QStringLiteral("2"), QStringLiteral("Other"), 1300}};
    return columns;
}

RecordSourceA EditRecordSourceA() {
    RecordSourceA source;
    QStringList marks;
    // Each total line adds one parameter and one mark, keeping the two counts equal: "13,37" gives
    // NOT IN (?, ?). Only the whole numbers are left out.
    for (const QString& line : GetTotalLinesA().split(u',', Qt::SkipEmptyParts)) {
        source.params.push_back(Currency::fromWhole(line.toInt()));
        marks << QStringLiteral("?");
    }
    source.sql = QStringLiteral("SELECT * FROM A WHERE LineNum NOT IN (") +
                 marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY LineNum");
    return source;
}
