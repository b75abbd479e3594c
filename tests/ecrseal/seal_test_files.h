#pragma once
// Temporary files and helpers shared by the fingerprint tests.

#include "ecrseal/fingerprint.h"

#include <filesystem>
#include <string>

namespace ecrseal_test {

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path(const std::string& name) const { return folder_ / name; }
    // Writes the bytes to a file in the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path folder_;
};

std::string ReadFile(const std::string& path);
// Output of a shell command.
std::string RunCommand(const std::string& command);
// The fingerprint of the bytes, computed directly.
std::string FingerprintOf(const std::string& bytes);
std::string Hex(const std::uint8_t* bytes, std::size_t length);

} // namespace ecrseal_test
