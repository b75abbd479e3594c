/*
 * Enters the A family of worksheets in the worksheet registry: for each code it stores how to make
 * the table, calculate, print and get the table definition. Callers can then reach a worksheet by
 * its code alone. The small lambdas adapt the worksheet functions to the registry's common
 * signatures and ignore the name passed in, since each is tied to one worksheet.
 */
#include "worksheets/a/family_a.h"

#include "shell/worksheet_registry.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a1.h"
#include "worksheets/a/w_a2.h"
#include "worksheets/a/w_a21.h"
#include "worksheets/a/w_a_form_fields.h"
#include "worksheets/a/w_a_print.h"

void InstallWorksheetFamilyA() {
    // The four routines go by position: make, calculate, print, definition. The first two have the
    // same signature, so swapping them would still compile.
    SetWorksheetRoutines(QStringLiteral("A"),
                         {[](const QString&) { MakeTableA(); },
                          [](const QString&) { CalcWorksheetA(); },
                          [](int fileNo, const QString&) { PrintWorksheetA(fileNo); },
                          [](const QString&) { return TableDefA(); }});
    SetWorksheetRoutines(QStringLiteral("A1"),
                         {[](const QString&) { MakeTableA1(); },
                          [](const QString&) { CalcWorksheetA1(); },
                          [](int fileNo, const QString&) { PrintWorksheetA1(fileNo); },
                          [](const QString&) { return TableDefA1(); }});
    SetWorksheetRoutines(QStringLiteral("A2"),
                         {[](const QString&) { MakeTableA2(); },
                          [](const QString&) { CalcWorksheetA2(); },
                          [](int fileNo, const QString&) { PrintWorksheetA2(fileNo); },
                          [](const QString&) { return TableDefA2(); }});
    // Both parts of A-2-1 print together.
    SetWorksheetRoutines(QStringLiteral("A21p1"),
                         {[](const QString&) { MakeTableA21p1(); },
                          [](const QString&) { CalcWorksheetA21p1(); },
                          [](int fileNo, const QString&) { PrintWorksheetA21(fileNo); },
                          [](const QString&) { return TableDefA21p1(); }});
    // Making, calculating and defining the table are separate for each part; only the print
    // routine is shared, so printing either code runs the same function.
    SetWorksheetRoutines(QStringLiteral("A21p2"),
                         {[](const QString&) { MakeTableA21p2(); },
                          [](const QString&) { CalcWorksheetA21p2(); },
                          [](int fileNo, const QString&) { PrintWorksheetA21(fileNo); },
                          [](const QString&) { return TableDefA21p2(); }});
    // The form fields of the family are installed here too, so a single call sets up both.
    InstallFormFieldsFamilyA();
}
