/*
 * Connects worksheets E, E-1 and F-1 to the registry, which then reaches their functions by item
 * code. Unlike worksheet B, each item has its own calculation and print. The upgrade steps and
 * form fields follow in the same call.
 */
#include "worksheets/bef/family_ef.h"

#include "shell/worksheet_registry.h"
#include "worksheets/bef/w_bef_form_fields.h"
#include "worksheets/bef/w_e.h"
#include "worksheets/bef/w_e1.h"
#include "worksheets/bef/w_ef_upgrade.h"
#include "worksheets/bef/w_f1.h"

void InstallWorksheetFamilyEF() {
    // The first two routines of an entry have the same shape, so only their position tells making
    // the table from calculating it.
    SetWorksheetRoutines(QStringLiteral("E"),
                         {[](const QString&) { MakeTableE(); },
                          [](const QString&) { CalcWorksheetE(); },
                          [](int fileNo, const QString&) { PrintWorksheetE(fileNo); },
                          [](const QString&) { return TableDefE(); }});
    SetWorksheetRoutines(QStringLiteral("E1"),
                         {[](const QString&) { MakeTableE1(); },
                          [](const QString&) { CalcWorksheetE1(); },
                          [](int fileNo, const QString&) { PrintWorksheetE1(fileNo); },
                          [](const QString&) { return TableDefE1(); }});
    SetWorksheetRoutines(QStringLiteral("F1"),
                         {[](const QString&) { MakeTableF1(); },
                          [](const QString&) { CalcWorksheetF1(); },
                          [](int fileNo, const QString&) { PrintWorksheetF1(fileNo); },
                          [](const QString&) { return TableDefF1(); }});
    InstallUpgradesFamilyEF();
    InstallFormFieldsFamilyEF();
}
