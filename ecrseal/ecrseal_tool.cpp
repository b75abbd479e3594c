// ecrseal PATH [--binary] [--print-image] [--log]
//   Seals an ECR or PI file: appends the fingerprint lines when the file has none, else checks
//   the ones it has.
// ecrseal --check PATH [--binary] [--print-image]
//   Checks the fingerprint lines a filed file already has; never writes the file (nor a log).
// Both print the fingerprint computed and the result, with the reason when a check fails. The
// exit status is the result.

#include "ecrseal/ecrseal.h"
#include "ecrseal/seal_call.h"

#include <cstdio>
#include <cstring>

namespace {

const char* DescribeResult(std::int32_t result, bool checkOnly) {
    switch (result) {
    case kEcrSealOk:
        return checkOnly ? "fingerprint lines present and matching"
                         : "fingerprint lines appended or matching";
    case kEcrSealFileError:
        return "file or log file not found or not opened";
    case kEcrSealCheckFailed:
        return checkOnly ? ecrseal::gFinding
                         : "fingerprint lines malformed, incomplete or not matching";
    default:
        return "unknown result";
    }
}

int Usage() {
    std::fprintf(stderr, "usage: ecrseal PATH [--binary] [--print-image] [--log]\n"
                         "       ecrseal --check PATH [--binary] [--print-image]\n");
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    const char* path = nullptr;
    std::int32_t binary = 0, printImage = 0, log = 0;
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--binary") == 0)
            binary = 1;
        else if (std::strcmp(argv[i], "--print-image") == 0)
            printImage = 1;
        else if (std::strcmp(argv[i], "--log") == 0)
            log = 1;
        else if (std::strcmp(argv[i], "--check") == 0)
            checkOnly = true;
        else if (path == nullptr && argv[i][0] != '-')
            path = argv[i];
        else
            return Usage();
    }
    // The log is a file written beside the one checked: a check writes nothing at all.
    if (path == nullptr || (checkOnly && log != 0))
        return Usage();

    char fingerprint[100] = "";
    const std::int32_t result =
        ecrseal::RunSealCall(path, fingerprint, binary, printImage, log, checkOnly);
    std::printf("Fingerprint: %s\n", fingerprint);
    std::printf("Result: %d (%s)\n", int(result), DescribeResult(result, checkOnly));
    return result;
}
