#pragma once
// EcrSeal: computes the fingerprint of an ECR or PI file and appends it as three fingerprint
// lines, or checks the fingerprint lines the file already has.

#include <cstdint>

// Results of EcrSeal.
enum : std::int32_t {
    kEcrSealOk = 0,          // lines appended, or present and matching
    kEcrSealFileError = 2,   // file or log file not found or not opened; lines not appended
    kEcrSealCheckFailed = 3, // lines present but malformed, incomplete or not matching
};

// path: the file, NUL-terminated. out: at least 77 bytes; receives the 76-character
// fingerprint and a NUL when the file was read, the empty text when it could not be, and is
// left alone when nothing exists at the path or the log cannot be opened. binary non-zero
// reads and appends in binary mode; printImage 0 means an ECR file, any other value a PI
// file; log non-zero writes "EcrSeal.log" beside the file. Calls must not overlap.
extern "C" __attribute__((visibility("default"))) std::int32_t
EcrSeal(const char* path, char* out, const std::int32_t* binary, const std::int32_t* printImage,
        const std::int32_t* log);
