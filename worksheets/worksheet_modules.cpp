/*
 * Runs the install routines of the worksheet families one after another; families A, S and S1 also
 * have upgrades, installed right after that family's own worksheets.
 */
#include "worksheets/worksheet_modules.h"

#include "worksheets/a/family_a.h"
#include "worksheets/a/w_a_upgrade.h"
#include "worksheets/bef/family_b.h"
#include "worksheets/bef/family_ef.h"
#include "worksheets/s/family_s.h"
#include "worksheets/s/w_s_upgrade.h"
#include "worksheets/s1/w_s1.h"

void InstallWorksheetModules() {
    InstallWorksheetFamilyA();
    InstallUpgradesFamilyA();
    InstallWorksheetFamilyS();
    InstallUpgradesFamilyS();
    InstallWorksheetFamilyB();
    InstallWorksheetFamilyS1();
    InstallUpgradesFamilyS1();
    InstallWorksheetFamilyEF();
}
