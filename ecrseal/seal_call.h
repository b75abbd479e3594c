#pragma once
// State of one EcrSeal call, set afresh at the start of every call. The library keeps one
// set of it for the process, so calls must not overlap.

#include "fingerprint.h"
#include "line_chunk_reader.h"

#include <cstdint>
#include <cstdio>

namespace ecrseal {

constexpr const char* kProgramName = "EcrSeal";

extern std::int32_t gBinary;
extern int gEcrFormat; // 1: ECR file; 0: PI file
extern int gQuiet;     // 1: no log
extern std::FILE* gLogFile;
extern int gFileError;
extern int gCheckPassed;
extern char gFingerprint[kFingerprintLength + 1];
extern char gLineBuffer[kLineBufferSize];

// Writes to the log when this call keeps one.
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A file error ends the call with result 2 and no fingerprint handed back.
void SetFileError();

void SealFile(const char* path);
void SealEcrFile(std::FILE* file, const char* path);
void SealPrintImageFile(std::FILE* file, const char* path);

} // namespace ecrseal
