/*
 * Hands the registry the routines for each item of this family, keyed by its code. Most items go
 * through SetRoutines, which wraps plain functions to fit the registry's callbacks; the three Sp
 * items are entered directly because they share one print routine.
 */
#include "worksheets/s/family_s.h"

#include "shell/worksheet_registry.h"
#include "worksheets/s/w_s.h"
#include "worksheets/s/w_s2.h"
#include "worksheets/s/w_s3.h"
#include "worksheets/s/w_s_form_fields.h"

namespace {

// The registry's callbacks also receive a text, which these worksheets don't need, so each wrapper
// drops it. The function pointers are captured by value and stay usable after this call returns.
void SetRoutines(const char* code, void (*make)(), void (*calculate)(), void (*print)(int),
                 TableDef (*columns)()) {
    // The entries go by position. make and calculate have the same signature, so swapping them
    // would still compile.
    SetWorksheetRoutines(QString::fromLatin1(code),
                         {[make](const QString&) { make(); },
                          [calculate](const QString&) { calculate(); },
                          [print](int fileNo, const QString&) { print(fileNo); },
                          [columns](const QString&) { return columns(); }});
}

// Worksheet S prints as a whole from each of its three items, with no fingerprints.
void PrintWholeWorksheetS(int fileNo, const QString&) {
    PrintWorksheetS(fileNo);
}

} // namespace

void InstallWorksheetFamilyS() {
    SetWorksheetRoutines(QStringLiteral("Sp1"),
                         {[](const QString&) { MakeTableSp1(); },
                          [](const QString&) { CalcWorksheetSp1(); }, PrintWholeWorksheetS,
                          [](const QString&) { return TableDefSp1(); }});
    // Sp2 has only a print: its table maker and calculation are null, and its column routine is
    // left out.
    SetWorksheetRoutines(QStringLiteral("Sp2"), {nullptr, nullptr, PrintWholeWorksheetS});
    SetWorksheetRoutines(QStringLiteral("Sp3"),
                         {[](const QString&) { MakeTableSp3(); },
                          [](const QString&) { CalcWorksheetSp3(); }, PrintWholeWorksheetS,
                          [](const QString&) { return TableDefSp3(); }});
    SetRoutines("S2", MakeTableS2, CalcWorksheetS2, PrintWorksheetS2, TableDefS2);
    SetRoutines("S3p1", MakeTableS3p1, CalcWorksheetS3p1, PrintWorksheetS3p1, S3p1Columns);
    SetRoutines("S3p2", MakeTableS3p2, CalcWorksheetS3p2, PrintWorksheetS3p2, TableDefS3p2);
    SetRoutines("S3p3", MakeTableS3p3, CalcWorksheetS3p3, PrintWorksheetS3p3, TableDefS3p3);
    InstallFormFieldsFamilyS();
}
