#pragma once
// The upgrade steps of worksheets E, E-1 and F-1, run by VerifyCRF when a report file is
// opened. A report file without the worksheet's table (damaged, or made before it) is
// passed over: the calculation names the missing worksheet and the rebuild makes it.

// Lines 13.5 and 16.5 from a period end of 2019-04-30 and 16.25 from 2020-05-01; each is
// removed, with its amount, when the period end lies before its date.
void UpgradeTableE();
// The text of line 8 by the period end.
void UpgradeTableE1();
// Brings an F-1 table of the older layout (lines 10 and 16 entry lines) to the current one
// and adds line 28.5 where it is missing.
void UpgradeTableF1();

void InstallUpgradesFamilyEF();
