#include "worksheets/bef/w_ef_upgrade.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "shell/globals.h"
#include "store/opening_check.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/w_bef_form_lines.h"
#include "worksheets/bef/w_e.h"
#include "worksheets/bef/w_e1.h"
#include "worksheets/bef/w_ef_common.h"
#include "worksheets/bef/w_f1.h"

namespace {

const QStringList kLineColumns{QStringLiteral("LineNum"), QStringLiteral("Description")};

void InsertLine(const QString& table, const char* line, const char* description) {
    InsertLineIfMissing(table, kLineColumns, {LineNumber(line), QString::fromLatin1(description)});
}

// Adds the lines of a period the report's period has, or removes them (with the rule for their
// entries) when it has not.
void UpgradePeriodLines(const QString& table, std::span<const DefaultLine> lines, bool periodHas) {
    for (const DefaultLine& line : lines)
        if (periodHas)
            InsertLine(table, line.line, line.description);
        else
            RemoveLinesOfOtherPeriod(table, QStringLiteral("LineNum = ?"), {LineNumber(line.line)},
                                     kLineColumns);
}

// In the older layout line 10 (16) was an entry line with sub-lines. One that holds an
// amount in column 1 becomes the first sub-line of line 9 (15) and its sub-lines follow it:
// 10.01 becomes 9.02. Line 10 moves first, then the sub-lines each to a number below every
// one still waiting, so no two rows ever share a number. A table without the line skips
// the move.
void MoveOlderEntryLine(int line) {
    const Currency entry = Currency::fromWhole(line);
    const Currency firstSubLine = Currency::fromWhole(line - 1) + LineNumber("0.01");
    Recordset row =
        gDB->OpenSnapshot(QStringLiteral("SELECT Col_1 FROM F1 WHERE LineNum = ?"), {entry});
    if (row.Eof() || NzNumber(row.Field(0)).toDouble() == 0)
        return;
    gDB->Execute(QStringLiteral("UPDATE F1 SET LineNum = ? WHERE LineNum = ?"),
                 {firstSubLine, entry});
    const Currency shift = LineNumber("0.99");
    std::vector<Currency> subLines;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM F1 WHERE LineNum > ? AND LineNum < ? ORDER BY LineNum"),
        {entry, entry + Currency::fromWhole(1)});
    for (; !rs.Eof(); rs.MoveNext())
        subLines.push_back(rs.Field(0).toCurrency());
    for (const Currency& subLine : subLines)
        gDB->Execute(QStringLiteral("UPDATE F1 SET LineNum = ? WHERE LineNum = ?"),
                     {subLine - shift, subLine});
}

bool IsOlderLayoutF1() {
    Recordset row = gDB->OpenSnapshot(
        QStringLiteral("SELECT Description FROM F1 WHERE LineNum = ?"), {LineNumber("17")});
    // A Null text compares as false: it does not mark the older layout.
    if (row.Eof() || row.Field(0).isNull())
        return false;
    return row.Field(0).toText() != QString::fromLatin1(kF1TotalExpensesText);
}

} // namespace

void UpgradeTableE() {
    const QString table = QStringLiteral("E");
    if (!gDB->TableExists(table))
        return;
    UpgradePeriodLines(table, kDemonstrationLinesE, PeriodEndsOnOrAfter(kDemonstrationLines));
    UpgradePeriodLines(table, kSequestrationLinesE, PeriodEndsOnOrAfter(kSequestrationLine));
}

void UpgradeTableE1() {
    if (!gDB->TableExists(QStringLiteral("E1")))
        return;
    const char* text =
        PeriodEndsOnOrAfter(kDemonstrationLines) ? kContractorLineText : kOlderContractorLineText;
    gDB->Execute(QStringLiteral("UPDATE E1 SET Description = ? WHERE LineNum = ?"),
                 {QString::fromLatin1(text), LineNumber("8")});
}

void UpgradeTableF1() {
    const QString table = QStringLiteral("F1");
    if (!gDB->TableExists(table))
        return;
    if (IsOlderLayoutF1()) {
        for (const OlderEntryLineF1& older : kOlderEntryLinesF1)
            MoveOlderEntryLine(older.line);
        const QString deleteLine = QStringLiteral("DELETE FROM F1 WHERE LineNum = ?");
        for (const OlderEntryLineF1& older : kOlderEntryLinesF1)
            gDB->Execute(deleteLine, {Currency::fromWhole(older.line)});
        for (const OlderEntryLineF1& older : kOlderEntryLinesF1)
            InsertLineIfMissing(
                table, kLineColumns,
                {Currency::fromWhole(older.line), QString::fromLatin1(older.totalText)});
        gDB->Execute(QStringLiteral("UPDATE F1 SET Description = ? WHERE LineNum = ?"),
                     {QString::fromLatin1(kF1TotalExpensesText), LineNumber("17")});
    }
    InsertLine(table, "28.5", kF1CovidFundingText);
}

void InstallUpgradesFamilyEF() {
    InstallFormLinesFamilyEF();
    SetUpgradeProcedure(QStringLiteral("UpgradeTableE"), UpgradeTableE);
    SetUpgradeProcedure(QStringLiteral("UpgradeTableE1"), UpgradeTableE1);
    SetUpgradeProcedure(QStringLiteral("UpgradeTableF1"), UpgradeTableF1);
}
