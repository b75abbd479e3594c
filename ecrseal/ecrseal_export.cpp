// The library's one export.

#include "ecrseal.h"

#include "seal_call.h"

extern "C" std::int32_t EcrSeal(const char* path, char* out, const std::int32_t* binary,
                                const std::int32_t* printImage, const std::int32_t* log) {
    // A null argument returns the file error before RunSealCall starts, so out stays untouched and
    // the three flag pointers are dereferenced only when non-null.
    if (path == nullptr || out == nullptr || binary == nullptr || printImage == nullptr ||
        log == nullptr)
        return kEcrSealFileError;
    return ecrseal::RunSealCall(path, out, *binary, *printImage, *log, /*checkOnly=*/false);
}
