#pragma once
// Where the ECR file goes: the save dialog with the default name, the government name
// test and its "Valid File?" question, repeated while the user re-enters the name.

#include "filing/ecr_file_name.h"
#include "filing/filing_files.h"

#include <QString>
#include <optional>

// The chosen ECR path and its PI path; nothing when the user cancelled. Paths that would
// replace the open report file, a PI path that is the ECR path and paths too long for the
// sealing library are refused with a message and the dialog comes back.
std::optional<EcrFilePaths> AskEcrFilePaths(const EcrNameParts& parts);
