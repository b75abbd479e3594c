#pragma once
// State of one EcrSeal call, set afresh at the start of every call. The library keeps one
// set of it for the process, so calls must not overlap.

#include "fingerprint.h"
#include "line_chunk_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace ecrseal {

constexpr const char* kProgramName = "EcrSeal";
constexpr std::size_t kFindingSize = 160;

extern std::int32_t gBinary;
extern int gEcrFormat; // 1: ECR file; 0: PI file
extern int gQuiet;     // 1: no log
extern std::FILE* gLogFile;
extern int gFileError;
// The system's reason (an errno value) for the file error, 0 when it is none of the system's:
// the call's last act is to leave it in errno, for the caller to tell the user.
extern int gSystemError;
extern int gCheckPassed;
extern int gCheckOnly; // 1: lines that are missing are reported, never appended
// Why the check failed, in words for the one who asked; empty while it passes.
extern char gFinding[kFindingSize];
extern char gFingerprint[kFingerprintLength + 1];
extern char gLineBuffer[kLineBufferSize];

// Writes to the log when this call keeps one.
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A file error ends the call with result 2 and no fingerprint handed back; systemError is
// the errno of the call that failed, taken before anything else could change it.
void SetFileError(int systemError);
// The check fails, for the reason given (printf-style).
void FailCheck(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One call on a file, as the export makes it (checkOnly false) or as a check that never
// writes the file and opens no log (checkOnly true). The result is the export's.
std::int32_t RunSealCall(const char* path, char* out, std::int32_t binary, std::int32_t printImage,
                         std::int32_t log, bool checkOnly);

void SealFile(const char* path);
void SealEcrFile(std::FILE* file, const char* path);
void SealPrintImageFile(std::FILE* file, const char* path);

} // namespace ecrseal
