#pragma once
// Fills in the registry's routines and the upgrade steps of worksheets B and B-1.
void InstallWorksheetFamilyB();
