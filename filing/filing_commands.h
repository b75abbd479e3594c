#pragma once
// The ways to the ECR build: the main window's Sign Manually and Sign Electronically, the
// Edit Check Results window's Build ECR, and the copy window the build opens at its end.

class MainWindowLink;

// "Sign Manually": erases the electronic signature, then builds; no window is closed.
// Nothing while no report file is open; a failure of Master is shown and nothing is built.
void mnuReportManually_Click();
// "Sign Electronically": closes every window but the main one (asking first when a
// worksheet window is open); unless declined, shows the certification window.
void mnuReportElectronically_Click();

// Installs the two commands, the certification window behind Build ECR and the copy window
// at the end of a build.
void InstallFilingCommands(MainWindowLink& main);
