#pragma once
// Fills in the registry with the routines of every worksheet module that is built.
// Called once at start-up (and by tests that need the worksheets).
void InstallWorksheetModules();
