/*
 * Brings existing Bp1 and B1 tables into line with the current period. Each upgrade step returns
 * at once if its table does not exist; otherwise it adds the lines and columns the period calls
 * for, or removes those of the other period. Columns and lines are added only where missing, so a
 * repeated run does not add them twice. InstallUpgradesFamilyB registers both steps by name,
 * together with the columns they may add.
 */
#include "worksheets/bef/w_b_upgrade.h"

#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "store/opening_value_check.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/w_b.h"
#include "worksheets/bef/w_b1.h"
#include "worksheets/bef/w_b1_lines.h"
#include "worksheets/bef/w_b_lines.h"
#include "worksheets/bef/w_bef_form_lines.h"

namespace {

// Columns 2.01 and 2.02, which tables of the older layout lack.
const QStringList kOlderMissingColumnsB1{QStringLiteral("Col_201"), QStringLiteral("Col_202")};

void AddMissingDoubleColumns(const QString& table, const QStringList& columns) {
    for (const QString& column : columns)
        if (!gDB->FieldExists(table, column))
            gDB->AddField(table, FieldDef{column, DaoType::Double});
}

// A line that is not among the defaults gives a null string.
QString DefaultTextB1(const Currency& line) {
    for (const DefaultLineB1& row : DefaultLinesB1())
        if (row.line == line)
            return QString::fromLatin1(row.description);
    return QString();
}

} // namespace

void UpgradeTableBp1() {
    const QString table = QStringLiteral("Bp1");
    if (!gDB->TableExists(table))
        return;
    const std::vector<PractitionerLineB> iopLines = IopPractitionerLinesB();
    // The period end decides the direction: the table either gains the IOP columns and lines or
    // loses them.
    if (HasIopLayoutB()) {
        AddMissingDoubleColumns(table, kIopColumnsB);
        for (const PractitionerLineB& line : iopLines)
            InsertLineIfMissing(
                table,
                {QStringLiteral("LineNum"), QStringLiteral("Positions"), QStringLiteral("Col_0")},
                {line.line, QString::fromLatin1(line.positions), line.lineOfA});
        return;
    }
    // The two placeholders match the two lines that IopPractitionerLinesB returns; a third line
    // there would need a third placeholder and value here.
    RemoveLinesOfOtherPeriod(
        table, QStringLiteral("LineNum IN (?, ?)"), {iopLines[0].line, iopLines[1].line},
        {QStringLiteral("LineNum"), QStringLiteral("Positions"), QStringLiteral("Col_0")});
    for (const QString& column : kIopColumnsB)
        RemoveColumnOfOtherPeriod(table, column);
}

void UpgradeTableB1() {
    const QString table = QStringLiteral("B1");
    if (!gDB->TableExists(table))
        return;
    // Each column on its own: a table that got only the first one gets the second.
    if (!gDB->FieldExists(table, kOlderMissingColumnsB1[0]) ||
        !gDB->FieldExists(table, kOlderMissingColumnsB1[1])) {
        AddMissingDoubleColumns(table, kOlderMissingColumnsB1);
        DoEvents();
    }
    if (!PeriodEndsOnOrAfter(kCovidLines)) {
        RemoveLinesOfOtherPeriod(table, QStringLiteral("LineNum = ?"), {kCovidMaLineB1},
                                 {QStringLiteral("LineNum"), QStringLiteral("Description")});
        return;
    }
    const bool present = !gDB->QueryValue(QStringLiteral("SELECT LineNum FROM B1 WHERE "
                                                         "LineNum = ?"),
                                          {kCovidMaLineB1})
                              .isNull();
    // A table that already has the line is left alone, so the injection descriptions are reset
    // only in the run that adds it, and later edits to them survive.
    if (present)
        return;
    const DefaultLineB1 covid = CovidMaLineB1();
    gDB->Execute(QStringLiteral("INSERT INTO B1 (LineNum, Description) VALUES (?, ?)"),
                 {covid.line, QString::fromLatin1(covid.description)});
    // Replaces whatever text these lines hold with the default wording; their amounts are not
    // touched.
    for (const Currency& line : InjectionTextLinesB1())
        gDB->Execute(QStringLiteral("UPDATE B1 SET Description = ? WHERE LineNum = ?"),
                     {DefaultTextB1(line), line});
}

void InstallUpgradesFamilyB() {
    // The upgrade steps work from these same lists, so the columns declared here and the columns
    // they add cannot drift apart.
    SetColumnsAddedByUpgrade(QStringLiteral("Bp1"), kIopColumnsB);
    SetColumnsAddedByUpgrade(QStringLiteral("B1"), kOlderMissingColumnsB1);
    InstallFormLinesFamilyB();
    SetUpgradeProcedure(QStringLiteral("UpgradeTableBp1"), UpgradeTableBp1);
    SetUpgradeProcedure(QStringLiteral("UpgradeTableB1"), UpgradeTableB1);
}
