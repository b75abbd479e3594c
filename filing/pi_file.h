#pragma once
// The print-image (PI) file: the whole report's print, sealed in print-image mode and read
// back for its fingerprint lines.

#include "filing/ecr_seal.h"

#include <QString>
#include <optional>

// Prints the whole report into the open PI file fileNo, ends it with one empty line,
// closes it and seals it. A non-zero result is shown ("Finger print error"), naming the file
// by filedPath when it is written under another name.
SealOutcome RunSealOnPrintImage(const QString& path, int fileNo, const QString& filedPath = {});

// True when a line of the file holds "***FINGERPRINT", the start of the library's lines.
bool HasFingerprintLines(const QString& path);

// Writes the PI file afresh and seals it, up to three attempts until it reads back with
// its fingerprint lines. The fingerprint of the attempt that passed; nothing after three
// failed attempts.
std::optional<QString> WriteSealedPiFile(const QString& path, const QString& filedPath = {});
