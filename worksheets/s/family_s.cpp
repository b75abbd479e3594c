#include "worksheets/s/family_s.h"

#include "store/worksheet_registry.h"
#include "worksheets/s/w_s2.h"
#include "worksheets/s/w_s3.h"

namespace {

void SetRoutines(const char* code, void (*make)(), void (*calculate)(), void (*print)(int)) {
    SetWorksheetRoutines(QString::fromLatin1(code),
                         {[make](const QString&) { make(); },
                          [calculate](const QString&) { calculate(); },
                          [print](int fileNo, const QString&) { print(fileNo); }});
}

} // namespace

void InstallWorksheetFamilyS() {
    SetRoutines("S2", MakeTableS2, CalcWorksheetS2, PrintWorksheetS2);
    SetRoutines("S3p1", MakeTableS3p1, CalcWorksheetS3p1, PrintWorksheetS3p1);
    SetRoutines("S3p2", MakeTableS3p2, CalcWorksheetS3p2, PrintWorksheetS3p2);
    SetRoutines("S3p3", MakeTableS3p3, CalcWorksheetS3p3, PrintWorksheetS3p3);
}
