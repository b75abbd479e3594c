#pragma once
// The steps of the edit-check run for worksheet S-1 and its cross-checks with A and S-3.

class EditCheckRun;

// S-1 Part I lines 1 to 12: identification, period, yes/no forms, entity and chain.
// Leaves the date certified for the later S-1 steps.
void EditCheckS1p1(EditCheckRun& run);
// The consolidated sites against their S-1 Part II reports, and the certification dates.
void EditCheckS1p1Sites(EditCheckRun& run);
// S-1 Part I lines 13 to 28; leaves the answers of lines 22 to 28 for the cross-checks.
void EditCheckS1p1Questions(EditCheckRun& run);
// Each S-1 Part II report's lines, each followed by the cross-checks with A and S-3 (the
// cross-checks once when there is no report).
void EditCheckS1p2(EditCheckRun& run);
// The GME and contract-labor answers against worksheets A and S-3, for the report whose
// lines were just checked (forReport) or for S-1 Part I alone.
void EditCheckS1CrossChecks(EditCheckRun& run, bool forReport);
