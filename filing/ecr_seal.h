#pragma once
// The program's side of the fingerprint library: "libecrseal.so" in the program's folder,
// loaded at the first sealing call and kept loaded, and its one export EcrSeal.

#include "platform/engine_error.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <type_traits>

// The library cannot be loaded or has no EcrSeal; the description names the file and the
// loader's reason.
class EcrSealLoadError : public EngineError {
public:
    using EngineError::EngineError;
};

// The export's signature: path, result buffer (at least 77 bytes), then the binary,
// print-image and log flags by pointer.
using EcrSealFunction = std::int32_t (*)(const char*, char*, const std::int32_t*,
                                         const std::int32_t*, const std::int32_t*);

// One sealing call: the library's result, the first 76 characters of its result buffer and,
// for a file error (result 2), the system's reason the library left in errno (0: none).
struct SealOutcome {
    std::int32_t result = 0;
    QString fingerprint;
    int systemError = 0;
};

// Seals (or checks) the closed file at path, ECR mode or print-image mode. Loads the
// library at the first call; EcrSealLoadError when it cannot. Shows nothing: the build knows
// whether a failure ends it or is tried again.
SealOutcome CallEcrSeal(const QString& path, bool printImage);

// Seals the closed ECR file (CallEcrSeal in ECR mode).
SealOutcome RunSealOnECR(const QString& path);

// What a failed seal of the new file (fileKind: "ECR file", "PI file") says: the system's
// reason with what to do (a full disk: free space in folder), or, for a file the library
// could not read as one, "Invalid file format, please call Kestrelon Systems, Inc.".
QString SealFailureText(const SealOutcome& outcome, const QString& fileKind, const QString& folder);

// True when an ordinary file named "ecrseal.log", in any letter case, lies in the folder
// of the open report file: the library is then asked to write its log.
bool SealLogRequested();

// For tests: replaces the export (empty: the library's) and the library file (empty: the
// program folder's); each returns the previous one. A new library path unloads nothing
// but makes the next call load that file.
using EcrSealReplacement = std::function<std::remove_pointer_t<EcrSealFunction>>;
EcrSealReplacement SetEcrSealForTest(EcrSealReplacement replacement);
QString SetEcrSealLibraryForTest(const QString& path);
