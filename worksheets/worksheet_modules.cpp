#include "worksheets/worksheet_modules.h"

#include "worksheets/a/family_a.h"

void InstallWorksheetModules() {
    InstallWorksheetFamilyA();
}
