#pragma once
// The rows being edited in the open windows, saved before anything that must not run over
// them: a long action (which writes under the windows), Save As (which moves them to the
// copy) and Exit.

// Saves the row being edited (the cell being typed included) in every loaded window's
// grids; false when one could not be saved (its window said why and keeps it). A command
// that would close, replace, rebuild, print or calculate the open report calls it first and
// stops on false; whether it may start at all is the runner's to say
// (shell/command_runner.h).
bool SaveAllPendingGridRows();
