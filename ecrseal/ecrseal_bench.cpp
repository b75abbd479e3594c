// ecrseal_bench [MEGABYTES]: fingerprints a file of ECR-like lines (20 MB by default) through
// EcrSeal and times rhash's Snefru-256 on the same file in the same run. Snefru dominates the
// cost of the fingerprint, so rhash's Snefru alone is the speed to match.

#include "ecrseal/ecrseal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRounds = 3;

std::string WriteSampleFile(const std::filesystem::path& path, long long bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::mt19937 random(224);
    std::uniform_int_distribution<int> digit('0', '9');
    std::string line;
    for (long long written = 0; written < bytes; written += static_cast<long long>(line.size())) {
        line = "3A000000000100";
        while (line.size() < 78)
            line += char(digit(random));
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), file);
    }
    std::fclose(file);
    return path.string();
}

template <typename Run> double BestSeconds(Run run) {
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        if (!run())
            return -1;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
#ifndef __OPTIMIZE__
    std::printf("note: built without optimization; use a Release or RelWithDebInfo build\n");
#endif
    const long long megabytes = argc > 1 ? std::atoll(argv[1]) : 20;
    // A folder of this run's own: runs side by side never remove each other's file.
    const auto folder =
        std::filesystem::temp_directory_path() / ("ecrseal_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = WriteSampleFile(folder / "FQ123456.23A1", megabytes * 1000 * 1000);
    const double size = double(std::filesystem::file_size(path)) / 1e6;

    // The first call appends the fingerprint lines, the others check them: each reads it all.
    const double sealSeconds = BestSeconds([&] {
        char fingerprint[100];
        const std::int32_t off = 0;
        return EcrSeal(path.c_str(), fingerprint, &off, &off, &off) == kEcrSealOk;
    });
    const std::string rhash = "rhash --snefru256 '" + path + "' > /dev/null";
    const double rhashSeconds = BestSeconds([&] { return std::system(rhash.c_str()) == 0; });
    std::filesystem::remove_all(folder);

    if (sealSeconds < 0) {
        std::printf("EcrSeal failed on %s\n", path.c_str());
        return 1;
    }
    const double sealSpeed = size / sealSeconds;
    std::printf("file: %.1f MB, best of %d runs\n", size, kRounds);
    std::printf("EcrSeal fingerprint (Snefru-256, MD5, CRC, count): %8.1f MB/s\n", sealSpeed);
    if (rhashSeconds < 0) {
        std::printf("rhash --snefru256: not available\n");
        return 0;
    }
    const double rhashSpeed = size / rhashSeconds;
    std::printf("rhash --snefru256:                                 %8.1f MB/s\n", rhashSpeed);
    std::printf("ratio EcrSeal / rhash: %.2f\n", sealSpeed / rhashSpeed);
    return 0;
}
