// ecrseal PATH [--binary] [--print-image] [--log]
// Seals an ECR or PI file, or checks the fingerprint lines it already has, and prints the
// fingerprint and the result. The exit status is the result.

#include "ecrseal/ecrseal.h"

#include <cstdio>
#include <cstring>

namespace {

const char* DescribeResult(std::int32_t result) {
    switch (result) {
    case kEcrSealOk:
        return "fingerprint lines appended or matching";
    case kEcrSealFileError:
        return "file or log file not found or not opened";
    case kEcrSealCheckFailed:
        return "fingerprint lines malformed, incomplete or not matching";
    default:
        return "unknown result";
    }
}

int Usage() {
    std::fprintf(stderr, "usage: ecrseal PATH [--binary] [--print-image] [--log]\n");
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    const char* path = nullptr;
    std::int32_t binary = 0, printImage = 0, log = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--binary") == 0)
            binary = 1;
        else if (std::strcmp(argv[i], "--print-image") == 0)
            printImage = 1;
        else if (std::strcmp(argv[i], "--log") == 0)
            log = 1;
        else if (path == nullptr && argv[i][0] != '-')
            path = argv[i];
        else
            return Usage();
    }
    if (path == nullptr)
        return Usage();

    char fingerprint[100] = "";
    const std::int32_t result = EcrSeal(path, fingerprint, &binary, &printImage, &log);
    std::printf("Fingerprint: %s\n", fingerprint);
    std::printf("Result: %d (%s)\n", int(result), DescribeResult(result));
    return result;
}
