#pragma once
// The upgrade steps of worksheets S-2 and S-3, run by VerifyCRF when a report file is
// opened and after the report's identity changed.

// Adds column 4 to an S-2 table that lacks it, with line 4's current text and "No".
void UpgradeTableS2();
// Gives S-3 Part I exactly the visit sub-lines of the sites S-1 Part I lists, the total
// lines, the IOP lines of the period end (removed before 2024) and the report's CCN on the
// main visit lines.
void UpgradeTableS3p1();
// Lines 9.10 and 9.11 from a period end of 2024-01-01, removed before it.
void UpgradeTableS3p2();
// The texts of lines 18 to 20, and lines 23.10 and 23.11 as Part II's 9.10 and 9.11.
void UpgradeTableS3p3();

// Fills in the five steps of the upgrade (with worksheet S Part I's).
void InstallUpgradesFamilyS();
