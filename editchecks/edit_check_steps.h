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

// The "(Specify)" lines of A, A-2, E and F-1 carry a description when they carry amounts.
void EditCheckSpecifyLines(EditCheckRun& run);
// No negative amounts except where the form allows them; code "2000".
void EditCheckNegativeAmounts(EditCheckRun& run);
// The cost reporting period is longer than 27 days and shorter than 459; code "1036".
void EditCheckPeriodLength(EditCheckRun& run);

// Worksheet F-1 shows the net income or loss for the period; code "2000F".
void EditCheckF1(EditCheckRun& run);
