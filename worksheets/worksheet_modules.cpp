#include "worksheets/worksheet_modules.h"

#include "worksheets/a/family_a.h"
#include "worksheets/a/w_a_upgrade.h"
#include "worksheets/bef/family_b.h"

void InstallWorksheetModules() {
    InstallWorksheetFamilyA();
    InstallUpgradesFamilyA();
    InstallWorksheetFamilyB();
}
