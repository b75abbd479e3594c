#include "worksheets/a/family_a.h"

#include "store/worksheet_registry.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a1.h"
#include "worksheets/a/w_a_print.h"

void InstallWorksheetFamilyA() {
    SetWorksheetRoutines(QStringLiteral("A"),
                         {[](const QString&) { MakeTableA(); },
                          [](const QString&) { CalcWorksheetA(); },
                          [](int fileNo, const QString&) { PrintWorksheetA(fileNo); }});
    SetWorksheetRoutines(QStringLiteral("A1"),
                         {[](const QString&) { MakeTableA1(); },
                          [](const QString&) { CalcWorksheetA1(); },
                          [](int fileNo, const QString&) { PrintWorksheetA1(fileNo); }});
}
