#pragma once
// The steps of the edit-check run that are built, each applying its rules in run order.

class EditCheckRun;

// Every numeric cell of every worksheet table, formatted as the ECR carries it, within 11
// positions (13 for a unit cost multiplier); code "1090". Gives an index to any worksheet
// table that has none.
void CheckNumericFieldWidths(EditCheckRun& run);
// Gives every listed worksheet table without an index one on its first column, after the
// worksheet windows are closed; a user who declines keeps the windows and gets no index.
void IndexWorksheetTables(EditCheckRun& run);

// Worksheet S Part I: the Medicare utilization, and an amended report's settlements on E-1.
void EditCheckSp1(EditCheckRun& run);

// Worksheet S-2: questions 1 to 16 answered, their columns filled in exactly for a "Y",
// questions 3 and 5 in step with worksheets A-2-1 and A.
void EditCheckS2(EditCheckRun& run);
// Worksheet S-3: no negative counts, FTEs present, the sites' CCNs.
void EditCheckS3(EditCheckRun& run);
// Worksheet A: the total, the lines B Part I draws from, salaries against S-3, groups of ten.
void EditCheckA(EditCheckRun& run);
// Worksheets and A-2-1 Part I, in this order, each under its own heading.
void EditCheckA1A2A21p1(EditCheckRun& run);
// Worksheet B Part I: the practitioner lines.
void EditCheckBp1(EditCheckRun& run);
// Worksheet B-1; leaves the Medicare visit sum of S-3 Part I for worksheet E.
void EditCheckB1(EditCheckRun& run);
// Worksheet B Part I: the totals line against the visits of S-3 Part I.
void EditCheckBp1Visits(EditCheckRun& run);
// Worksheet E: the amount due against payments and visits, and vaccines-only reports.
void EditCheckE(EditCheckRun& run);

// The "(Specify)" lines of A, A-2, E and F-1 carry a description when they carry amounts.
void EditCheckSpecifyLines(EditCheckRun& run);
// No negative amounts except where the form allows them; code "2000".
void EditCheckNegativeAmounts(EditCheckRun& run);
// The cost reporting period is longer than 27 days and shorter than 459; code "1036".
void EditCheckPeriodLength(EditCheckRun& run);

// Worksheet S-2: the preparer contact lines 17 to 19 are filled in.
void EditCheckS2Contacts(EditCheckRun& run);
// Worksheet E-1: each payment sub-line has both a date and an amount, or neither.
void EditCheckE1(EditCheckRun& run);

// Worksheet F-1 shows the net income or loss for the period; code "2000F".
void EditCheckF1(EditCheckRun& run);
