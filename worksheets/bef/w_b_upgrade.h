#pragma once
// The upgrade steps of worksheets B Part I and B-1, run by VerifyCRF when a report file is
// opened and after its identity changes. Each looks at its table first and changes only what
// differs; a report without the table is passed over (a rebuild makes it). A failure reaches
// VerifyCRF, whose transaction leaves the table whole.

// From a period end of 2024-01-01 on, adds the IOP columns Col_801, Col_1001 and Col_1201
// (after the existing ones) and lines 9.10 and 9.11; before it, removes both with their
// values.
void UpgradeTableBp1();
// Adds whichever of the columns Col_201 and Col_202 is missing. From a period end of
// 2020-04-30 on, adds line 13.01 when missing, together with the current texts of the
// injection lines; before it, removes line 13.01.
void UpgradeTableB1();

// Fills in both steps of the upgrade.
void InstallUpgradesFamilyB();
