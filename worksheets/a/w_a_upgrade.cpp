/*
 * Brings the tables of worksheets A and A-1 in an opened report file to the current set of lines.
 * InstallUpgradesFamilyA enters the two upgrade steps by name and adds an opening check for A-1.
 * The step for A renames lines, then reshapes the older layout, then inserts or removes the lines
 * that depend on the period. The step and the check for A-1 share one renumbering routine. The
 * code works on the open database gDB and the period end gFYEnd, so both must be set first.
 */
#include "worksheets/a/w_a_upgrade.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "store/opening_check.h"
#include "store/upgrade_driver.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a_family_entries.h"
#include "worksheets/a/w_a_form_lines.h"
#include "worksheets/a/w_a_lines.h"

#include <QList>

namespace {

// The hundredths are a whole number, so Line(31, 10) is 31.10 and Line(31, 1) would be 31.01.
Currency Line(int whole, int hundredths = 0) {
    return Currency::fromTicks(whole * Currency::kScale + hundredths * 100);
}

const QStringList kLineColumns{QStringLiteral("LineNum"), QStringLiteral("CCGroup"),
                               QStringLiteral("CostCenter")};

// A cost center's group is its line number times 100 (kGroupOfLineSql).
void InsertLines(const QList<DefaultLineA>& lines) {
    // Dividing the ticks by 100 gives the group: 49.11 is 491100 ticks and becomes 4911. The
    // 16-bit field ends at 32767, far above these lines.
    for (const DefaultLineA& line : lines)
        InsertLineIfMissing(QStringLiteral("A"), kLineColumns,
                            {line.line,
                             FieldValue::integer(static_cast<int16_t>(line.line.ticks() /
                                                                      (Currency::kScale / 100))),
                             line.costCenter});
}

void SetCostCenter(const Currency& line, const QString& name) {
    gDB->Execute(QStringLiteral("UPDATE A SET CostCenter = ? WHERE LineNum = ?"), {name, line});
}

// A line of every period takes the name a new table gives it.
void SetDefaultCostCenter(const Currency& line) {
    SetCostCenter(line, DefaultCostCenterA(line, gFYEnd));
}

// The older layout ended the other-services group with its subtotal on line 69. Lines from
// 68 up to 70 move up one, highest first so each finds its new number free; a line whose
// new number is taken stays where it is.
void MoveOtherServicesUp() {
    // The numbers are collected before the first update, so no row is renumbered while the rows
    // are still being read.
    std::vector<Currency> lines;
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT LineNum FROM A WHERE LineNum >= ? AND LineNum < ? "
                                         "ORDER BY LineNum DESC"),
                          {Line(68), Line(70)});
    for (; !rs.Eof(); rs.MoveNext())
        lines.push_back(rs.Field(0).toCurrency());
    for (const Currency& line : lines)
        gDB->Execute(QStringLiteral("UPDATE OR IGNORE A SET LineNum = ? WHERE LineNum = ?"),
                     {line + Line(1), line});
}

void UpgradeOlderLayoutA() {
    const FieldValue count = gDB->QueryValue(
        QStringLiteral("SELECT Count(LineNum) FROM A WHERE LineNum = ?"), {Line(70)});
    if (count.toDouble() != 0)
        return;
    MoveOtherServicesUp();
    // This must follow the move, which frees number 68 for the new line.
    InsertLineIfMissing(QStringLiteral("A"),
                        {QStringLiteral("LineNum"), QStringLiteral("CostCenter")},
                        {Line(68), DefaultCostCenterA(Line(68), gFYEnd)});
    // A moved line keeps the group of its old number, and the new line was inserted without one,
    // so both are set from their present numbers: 6800 and 6900.
    gDB->Execute(QStringLiteral("UPDATE A SET CCGroup = ") + kGroupOfLineSql +
                     QStringLiteral(" WHERE LineNum IN (?, ?)"),
                 {Line(68), Line(69)});
    SetDefaultCostCenter(kTotalLineA);
}

} // namespace

void UpgradeTableA() {
    SetDefaultCostCenter(Line(1));
    SetDefaultCostCenter(Line(5));
    UpgradeOlderLayoutA();
    const QList<DefaultLineA> covid = CovidLinesA();
    if (PeriodEndsOnOrAfter(kCovidLines)) {
        InsertLines(covid);
        // Line 49.11 takes its name even where the line was there already.
        SetCostCenter(covid.last().line, covid.last().costCenter);
    } else {
        // The removal names just the first and last line of the list, so a third line in
        // CovidLinesA would need its own place here.
        RemoveLinesOfOtherPeriod(QStringLiteral("A"), QStringLiteral("LineNum IN (?, ?)"),
                                 {covid.first().line, covid.last().line}, kLineColumns);
    }
    // Lines 31.10 and 31.11 stay once made, whatever the period.
    if (PeriodEndsOnOrAfter(kIopLines))
        InsertLines(IopPractitionerLinesA());
}

bool CloseGapsInA1() {
    const Currency total = kTotalLineA1;
    std::vector<Currency> lines;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM A1 WHERE LineNum < ? ORDER BY LineNum"), {total});
    for (; !rs.Eof(); rs.MoveNext())
        lines.push_back(rs.Field(0).toCurrency());
    // The test stands before the first update, so a refused table is unchanged. A hundredth line
    // would get number 100, which belongs to the total.
    if (lines.size() >= 100)
        throw RefuseOpening(QStringLiteral("Worksheet A-1 has %1 lines below its total line 100, "
                                           "more than its lines 1 to 99 can hold.")
                                .arg(lines.size()));
    // Each line is parked above the total first: its new number may still be taken.
    const Currency parking = Line(1000);
    bool moved = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == Line(static_cast<int>(i) + 1))
            continue;
        gDB->Execute(QStringLiteral("UPDATE A1 SET LineNum = ? WHERE LineNum = ?"),
                     {Line(static_cast<int>(i) + 1) + parking, lines[i]});
        moved = true;
    }
    // Parked lines have numbers from 1001 to 1099, so the condition passes over the total and the
    // lines that kept their place.
    gDB->Execute(QStringLiteral("UPDATE A1 SET LineNum = LineNum - ? WHERE LineNum > ?"),
                 {parking, parking});
    return moved;
}

void UpgradeTableA1() {
    // The result is dropped here. A second run finds nothing to move, so the opening check reports
    // mended gaps only if it runs before this step.
    CloseGapsInA1();
}

void InstallUpgradesFamilyA() {
    InstallFormLinesFamilyA();
    SetUpgradeProcedure(QStringLiteral("UpgradeTableA"), UpgradeTableA);
    SetUpgradeProcedure(QStringLiteral("UpgradeTableA1"), UpgradeTableA1);
    // The table is looked up first because CloseGapsInA1 reads it at once; a file without A1
    // passes with no message.
    SetOpeningCheck(QStringLiteral("A1"), [](QStringList& mended) {
        if (gDB->TableExists(QStringLiteral("A1")) && CloseGapsInA1())
            mended << QStringLiteral("Worksheet A-1 had gaps between its line numbers; its lines "
                                     "are numbered 1, 2, 3, ... again, in their order, with "
                                     "their amounts.");
    });
}
