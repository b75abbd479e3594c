/*
 * Connects worksheets B and B-1 to the registry, which then reaches their make, calculate, print
 * and table definition functions by item code. The upgrade steps and form fields of the family are
 * installed in the same call.
 */
#include "worksheets/bef/family_b.h"

#include "shell/worksheet_registry.h"
#include "worksheets/bef/w_b.h"
#include "worksheets/bef/w_b1.h"
#include "worksheets/bef/w_b_upgrade.h"
#include "worksheets/bef/w_bef_form_fields.h"

void InstallWorksheetFamilyB() {
    // Both parts share this routine, so printing either one makes the same call for worksheet B.
    const auto printB = [](int fileNo, const QString&) { PrintWorksheetB(fileNo); };
    // One calculation fills both parts of worksheet B; it runs for Part I's directory row.
    SetWorksheetRoutines(QStringLiteral("Bp1"), {[](const QString&) { MakeTableBp1(); },
                                                 [](const QString&) { CalcWorksheetB(); }, printB,
                                                 [](const QString&) { return TableDefBp1(); }});
    // The calculation is null because CalcWorksheetB, entered for Bp1, fills this part too.
    SetWorksheetRoutines(QStringLiteral("Bp2"),
                         {[](const QString&) { MakeTableBp2(); }, nullptr, printB,
                          [](const QString&) { return TableDefBp2(); }});
    SetWorksheetRoutines(QStringLiteral("B1"),
                         {[](const QString&) { MakeTableB1(); },
                          [](const QString&) { CalcWorksheetB1(); },
                          [](int fileNo, const QString&) { PrintWorksheetB1(fileNo); },
                          [](const QString&) { return TableDefB1(); }});
    InstallUpgradesFamilyB();
    InstallFormFieldsFamilyB();
}
