#pragma once
// The whole-report calculation: every worksheet table of the Worksheets directory in
// ascending calculation level, each first cleaned of carriage returns and line feeds in its
// short text cells and then calculated by its registry routine.

#include <QString>
#include <functional>

// Runs inside the message-log session "CalcAll", whose messages stay in CalcAllErrLog and
// are never shown, and reports its progress on the progress line. At the end every open
// worksheet window is reloaded.
//
// A report that lacks a worksheet or a column of one (RequireCompleteWorksheets) is not
// calculated at all; a calculation that reads a missing worksheet table stops the run with
// the worksheet's message (MissingWorksheetMessage).
//
// Returns true when every worksheet was calculated. On a failure the whole run is undone
// (the entries kept), the session is ended, the progress line hidden, the windows reloaded
// and the error shown in a message box with what to do; the result is then false. It runs
// whenever it is called: the command runner alone keeps a second start out while it runs.
bool CalcAllWorksheets();

// For tests: run after each worksheet is calculated (with its item code), inside the run,
// so that a test can hold the calculation open and try what a user might meanwhile.
// Returns the previous hook.
using CalculationStepHook = std::function<void(const QString& item)>;
CalculationStepHook SetCalculationStepHook(CalculationStepHook hook);

// Removes every carriage return and line feed from the short text cells (not memo) of a
// table; a row without them is not written. table must be a known item code.
void StripLineBreaks(const QString& table);
