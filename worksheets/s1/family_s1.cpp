/*
 * Connects the worksheets S1p1 and S1p2r, their form fields and their upgrade steps to the
 * registries that look them up by name. No worksheet work happens during installation: the lambdas
 * run when a registry's user calls them. S1p1 is one table, so its routines ignore the item code,
 * while those of S1p2r use it to pick the site report.
 */
#include "worksheets/s1/w_s1.h"

#include "shell/form_fields.h"
#include "shell/worksheet_registry.h"
#include "store/ecr_field_format.h"
#include "store/filed_number_check.h"
#include "store/opening_check.h"
#include "store/upgrade_driver.h"
#include "worksheets/s1/w_s1_lines.h"

void InstallWorksheetFamilyS1() {
    SetWorksheetRoutines(QStringLiteral("S1p1"),
                         {[](const QString&) { MakeTableS1p1(); },
                          [](const QString&) { CalcWorksheetS1p1(); },
                          [](int fileNo, const QString&) { PrintWorksheetS1p1(fileNo); },
                          [](const QString&) { return TableDefS1p1(); }});
    // Make and calculate take the site report that SiteReportOfCode derives from the code; print
    // and the table definition take the code itself.
    SetWorksheetRoutines(QStringLiteral("S1p2r"),
                         {[](const QString& item) { MakeTableS1p2(SiteReportOfCode(item)); },
                          [](const QString& item) { CalcWorksheetS1p2(SiteReportOfCode(item)); },
                          [](int fileNo, const QString& item) { PrintWorksheetS1p2(item, fileNo); },
                          [](const QString& item) { return TableDefS1p2(item); }});
    InstallFiledFieldCheck();
    // The amounts are kept as text, each cell filed in the field of its line and column.
    SetFormFields(QStringLiteral("S1p1"), [](const Currency& line, const QString& column) {
        // Only the field of a line and column is wanted here, so a null value stands in for the
        // cell's content.
        FieldValue none;
        return GetS1p1FieldFormat(none, line, Currency::fromWhole(ColumnNumber(column)));
    });
    SetFormFields(QStringLiteral("S1p2r"), [](const Currency& line, const QString& column) {
        return GetS1p2FieldFormat(FieldValue(), line, Currency::fromWhole(ColumnNumber(column)));
    });
}

void InstallUpgradesFamilyS1() {
    SetUpgradeProcedure(QStringLiteral("UpgradeTableS1p1"), UpgradeTableS1p1);
    SetUpgradeProcedure(QStringLiteral("UpgradeTablesS1p2"), UpgradeTablesS1p2);
    SetOpeningCheck(QStringLiteral("ConsolidatedSites"), CheckConsolidatedSites);
    InstallFormLinesFamilyS1();
}
