#include "worksheets/worksheet_modules.h"

#include "worksheets/a/family_a.h"
#include "worksheets/a/w_a_upgrade.h"
#include "worksheets/bef/family_b.h"
#include "worksheets/s/family_s.h"
#include "worksheets/s/w_s_upgrade.h"

void InstallWorksheetModules() {
    InstallWorksheetFamilyA();
    InstallUpgradesFamilyA();
    InstallWorksheetFamilyS();
    InstallUpgradesFamilyS();
    InstallWorksheetFamilyB();
}
