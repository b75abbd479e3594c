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

// One sealing call: the library's result and the first 76 characters of its result buffer.
struct SealOutcome {
    std::int32_t result = 0;
    QString fingerprint;
};

// Seals (or checks) the closed file at path, ECR mode or print-image mode. Loads the
// library at the first call; EcrSealLoadError when it cannot. A file written under a hidden
// name is named in the messages by filedPath, the name it is filed under.
SealOutcome CallEcrSeal(const QString& path, bool printImage, const QString& filedPath = {});

// Seals the closed ECR file; a non-zero result is shown ("Finger print error"). Returns
// the outcome so that the build can end on a bad one.
SealOutcome RunSealOnECR(const QString& path, const QString& filedPath = {});

// True when an ordinary file named "ecrseal.log", in any letter case, lies in the folder
// of the open report file: the library is then asked to write its log.
bool SealLogRequested();

// For tests: replaces the export (empty: the library's) and the library file (empty: the
// program folder's); each returns the previous one. A new library path unloads nothing
// but makes the next call load that file.
using EcrSealReplacement = std::function<std::remove_pointer_t<EcrSealFunction>>;
EcrSealReplacement SetEcrSealForTest(EcrSealReplacement replacement);
QString SetEcrSealLibraryForTest(const QString& path);
