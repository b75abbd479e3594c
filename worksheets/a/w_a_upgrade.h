#pragma once
// The upgrade steps of worksheets A and A-1, run by VerifyCRF when a report file is opened.

// Brings table A to the current layout: the names of lines 1 and 5, the older layout without
// line 70 (Chronic Care Management added as line 68, the other-services lines moved up one),
// the COVID-19 lines 49.10 and 49.11 from a period end of 2020-04-30 (removed before it) and
// the lines 31.10 and 31.11 from 2024-01-01 (kept when the period moves back).
void UpgradeTableA();
// Numbers the A-1 entry lines below the total 1, 2, 3, ... in their order, closing the gaps
// (a gap once made the lines above it be removed with their amounts). True when a line
// moved; OpeningRefusal when there are more lines than 1 to 99 hold.
bool CloseGapsInA1();
void UpgradeTableA1();

// Fills in both steps of the upgrade.
void InstallUpgradesFamilyA();
