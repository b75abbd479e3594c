#pragma once
// The main window's commands other than New, Open, Close and Save As (the report file's
// life) and the worksheet entries with Close All Edits and Close All Views (the window
// framework): calculation, printing, the utilities, the two documents opened with the
// desktop, and leaving the program.

#include "shell/edit_check_hooks.h"

#include <QString>
#include <functional>

class frmMain;

// Installs the commands in the main window, "Just run the edit checks" with the edit-check
// run behind it, and lets the run close the worksheet windows. The filing commands (Sign
// Manually, Sign Electronically) and View Last Edit Check Entries are not installed here:
// they come with the ECR builder and the results window (editchecks/frm_view_error.h).
void InstallMainCommands(frmMain& main);

// The edit checks of "Just run the edit checks" (EditCheckRunner: shell/edit_check_hooks.h).
// InstallMainCommands installs the edit-check run; the item does nothing while none is
// installed. Returns the previous one. Calculate's own checks: SetCalculateEditCheckRunner.
EditCheckRunner SetEditCheckRunner(EditCheckRunner runner);

// Hands a document to the desktop's program for it; false when that failed. Tests install
// their own. Returns the previous one.
using DocumentOpener = std::function<bool(const QString& path)>;
DocumentOpener SetDocumentOpener(DocumentOpener opener);

// Where a document beside the program lies: the program's folder, then its "CRFs"
// subfolder; the name's case is not minded where the exact name is missing. "" when it is
// in neither.
QString FindProgramDocument(const QString& fileName);

void mnuReportCalculate_Click();
void mnuReportEditCheck_Click();
void mnuReportPrinterSetup_Click();
void mnuReportPrintSelect_Click();
void mnuReportPrint_Click();
void mnuReportUtilitiesReBuild_Click();
void mnuReportUtilitiesHQ_Click();
void mnuReportUtilitiesHeader_Click();
// Saves the rows being edited, then ends the program at once (the report file is neither
// closed, repaired nor compacted).
void mnu1_Click();            // the bad-debt workbook
void mnuHelpContents_Click(); // the form instructions
