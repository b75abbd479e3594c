#pragma once
// Fills in the registry's routines of the worksheet A family.
void InstallWorksheetFamilyA();
