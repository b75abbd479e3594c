#pragma once
// Fills in the registry entries of worksheets S, S-2 and S-3: table makers, calculations and
// prints.
void InstallWorksheetFamilyS();
