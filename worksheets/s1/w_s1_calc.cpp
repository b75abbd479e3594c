// The consistency steps of S-1: a Yes/No question's dependent cells must be blank unless
// it is answered Yes. One pass over the table builds the question and the list of cells
// it names; Yes on the question empties exactly those cells.

#include "worksheets/s1/w_s1.h"

#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_refresh.h"
#include "worksheets/s1/w_s1_lines.h"

#include <QHash>
#include <vector>

namespace {

// What depends on what in one table. In a group such as 5 -> 6, 7, 8 the lines must be in
// ascending order and follow their governing line, because the pass carries the answer forward and
// closes the group at its last entry.
struct ConsistencyRules {
    QString table;
    int lastColumn;
    QHash<int, QList<int>> groups; // governing line -> its lines
    QList<int> singles;            // lines whose columns 2 and up follow their own column 1
};

struct CellsToBlank {
    Currency line;
    QList<int> columns;
};

// Both parts are filled in the same pass, so the cells emptied are those the question names. An
// empty message means there is nothing to ask.
struct Inconsistencies {
    QString message;
    std::vector<CellsToBlank> cells;
};

// A null or empty answer counts as not Yes, so an unanswered question also requires blank cells.
// The test is for a capital Y.
bool IsYes(const FieldValue& answer) {
    return NzText(answer).startsWith(u'Y');
}

QString ColumnList(const QList<int>& columns) {
    QStringList parts;
    for (int col : columns)
        parts << QStringLiteral("Col. %1").arg(col);
    return parts.join(QStringLiteral(", "));
}

// Null and empty text are both blank; a cell with only spaces is filled.
QList<int> FilledColumns(const Recordset& row, int first, int last) {
    QList<int> filled;
    for (int col = first; col <= last; ++col)
        if (!NzText(row.Field(QStringLiteral("Col_%1").arg(col))).isEmpty())
            filled << col;
    return filled;
}

void AppendPart(QString& message, const QString& part) {
    if (!message.isEmpty())
        message += QStringLiteral(" AND ");
    message += part;
}

int GoverningLineOf(const ConsistencyRules& rules, int line) {
    for (auto it = rules.groups.cbegin(); it != rules.groups.cend(); ++it)
        if (it->contains(line))
            return it.key();
    return 0;
}

Inconsistencies FindInconsistencies(const ConsistencyRules& rules) {
    Inconsistencies found;
    bool governingYes = false;
    QStringList group;
    // The order by line number is essential: governingYes holds the answer of the last governing
    // line passed.
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM %1 ORDER BY LineNum")
                                         .arg(Database::QuoteIdentifier(rules.table)));
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency lineNum = rs.Field(QStringLiteral("LineNum")).toCurrency();
        if (lineNum.fractionTicks() != 0)
            continue; // sub-lines (sites, grants) are never looked at
        const int line = static_cast<int>(lineNum.wholePart());
        const bool answerYes = IsYes(rs.Field(QStringLiteral("Col_1")));
        const int governing = GoverningLineOf(rules, line);
        if (rules.groups.contains(line)) {
            // A new group starts with its own answer and an empty list, so nothing carries over
            // from the group before.
            governingYes = answerYes;
            group.clear();
        } else if (governing != 0) {
            if (!governingYes) {
                const QList<int> filled = FilledColumns(rs, 1, rules.lastColumn);
                if (!filled.isEmpty()) {
                    group << QStringLiteral("Line %1 %2").arg(line).arg(ColumnList(filled));
                    found.cells.push_back({lineNum, filled});
                }
            }
            if (line == rules.groups.value(governing).last() && !group.isEmpty())
                AppendPart(found.message,
                           group.join(QStringLiteral(", ")) +
                               QStringLiteral(" must be blank when line %1 = N").arg(governing));
        } else if (rules.singles.contains(line) && !answerYes) {
            // Starts at column 2, because column 1 holds the answer itself.
            const QList<int> filled = FilledColumns(rs, 2, rules.lastColumn);
            if (!filled.isEmpty()) {
                AppendPart(found.message,
                           QStringLiteral("Line %1 %2 must be blank when column 1 = N")
                               .arg(line)
                               .arg(ColumnList(filled)));
                found.cells.push_back({lineNum, filled});
            }
        }
    }
    return found;
}

void BlankCells(const QString& table, const std::vector<CellsToBlank>& cells) {
    // One transaction covers all rows, so the blanking takes effect as a whole. Each entry has at
    // least one column, which keeps the SET list from being empty.
    Transaction blank(*gDB);
    for (const CellsToBlank& row : cells) {
        QStringList sets;
        for (int col : row.columns)
            sets << QStringLiteral("Col_%1 = NULL").arg(col);
        gDB->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE LineNum = ?")
                         .arg(Database::QuoteIdentifier(table), sets.join(u", ")),
                     {row.line});
    }
    blank.Commit();
}

void CheckConsistency(const ConsistencyRules& rules) {
    // The cells are collected before the box opens and are not read again after the answer. No is
    // the default button, so pressing Enter at once keeps the data.
    const Inconsistencies found = FindInconsistencies(rules);
    if (found.message.isEmpty())
        return;
    const QString prompt = QStringLiteral("Worksheet:%1  %2. Do you want those fields blanked out?")
                               .arg(rules.table, found.message);
    // A real box, also while the calculation collects its messages.
    if (MsgBox(prompt, vb::YesNo | vb::Question | vb::DefaultButton2,
               QStringLiteral("Inconsistant Data")) != vb::Yes)
        return;
    BlankCells(rules.table, found.cells);
    RefreshWorksheetForms(QString());
}

} // namespace

void CalcWorksheetS1p1() {
    CheckConsistency({QStringLiteral("S1p1"),
                      5,
                      {{5, {6, 7, 8}}, {9, {10, 11, 12}}, {13, {14}}, {16, {17}}},
                      {18, 25, 26}});
}

void CalcWorksheetS1p2(int siteReport) {
    CheckConsistency({SiteReportCode(siteReport), 6, {{5, {6}}}, {7, 13, 14}});
}
