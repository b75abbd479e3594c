#pragma once
// The Report File menu's New, Open, Close and Save As commands.

class frmMain;

// Installs the four commands (and the welcome buttons New and Open) in the main window.
void InstallReportFileCommands(frmMain& main);

// The commands themselves, for the other commands that run them.
void mnuReportNew_Click();
void mnuReportOpen_Click();
void mnuReportClose_Click();
void mnuReportSaveAs_Click();
