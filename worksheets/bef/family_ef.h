#pragma once
// Worksheets E, E-1 and F-1 in the worksheet item registry and the upgrade on opening.
void InstallWorksheetFamilyEF();
