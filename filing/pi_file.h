#pragma once
// The print-image (PI) file: the whole report's print, sealed in print-image mode and read
// back for its fingerprint lines.

#include "filing/ecr_seal.h"

#include <QString>
#include <optional>

// Prints the whole report into the open PI file fileNo, ends it with one empty line,
// closes it and seals it; PiLineMisfit, before the seal, when a line holds a control
// character (pi_line_check.h).
SealOutcome RunSealOnPrintImage(const QString& path, int fileNo);

// True when a line of the file holds "***FINGERPRINT", the start of the library's lines.
bool HasFingerprintLines(const QString& path);

// The PI file's sealing: the fingerprint of the attempt that read back with its lines, or
// nothing and the last failed attempt's outcome.
struct PiSealing {
    std::optional<QString> fingerprint;
    SealOutcome lastFailure;
};

// Writes the PI file afresh and seals it, up to three attempts until it reads back with
// its fingerprint lines. A failed attempt shows nothing: the next one may well succeed, and
// only the build, when all three failed, tells the user.
PiSealing WriteSealedPiFile(const QString& path);
