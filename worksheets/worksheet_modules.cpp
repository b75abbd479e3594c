#include "worksheets/worksheet_modules.h"

#include "worksheets/a/family_a.h"
#include "worksheets/a/w_a_upgrade.h"
#include "worksheets/s1/w_s1.h"

void InstallWorksheetModules() {
    InstallWorksheetFamilyA();
    InstallUpgradesFamilyA();
    InstallWorksheetFamilyS1();
    InstallUpgradesFamilyS1();
}
