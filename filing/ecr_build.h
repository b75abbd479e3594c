#pragma once
// The ECR build: asks where to save the ECR file, writes it and the print-image (PI) file,
// has both sealed, stamps both with the build minute, prints worksheet S with both
// fingerprints and hands the two paths on to the copy window.

#include <QString>
#include <functional>

// Builds the ECR and PI files of the open report file. Returns when the build has ended
// (the copy window, when one is shown, stays open).
void BuildECR();

// Called at the normal end of a build with the paths of the sealed ECR and PI files; the
// main window installs the copy window here. Returns the previous hand-off.
using EcrFilesHandoff = std::function<void(const QString& ecrPath, const QString& piPath)>;
EcrFilesHandoff SetEcrFilesHandoff(EcrFilesHandoff handoff);

// For tests of the windows that start a build: replaces what BuildECR runs (empty restores
// the build). Returns the previous replacement.
using EcrBuildRunner = std::function<void()>;
EcrBuildRunner SetEcrBuildRunnerForTest(EcrBuildRunner runner);
