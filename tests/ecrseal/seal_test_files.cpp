/*
 * Gives a test its own scratch folder, a way to run shell commands, and an expected fingerprint
 * computed in process. A TempFolder makes its folder on construction and deletes it with its
 * contents on destruction, so paths it hands out must not outlive it. FingerprintOf takes bytes
 * through the init, update, finish and encode calls, which must run in that order.
 */
#include "seal_test_files.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ecrseal_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ecrseal_XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real name only after this call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
    const std::string file = path(name).string();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string RunCommand(const std::string& command) {
    std::string output;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> chunk;
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        output.append(chunk.data(), got);
    pclose(pipe);
    return output;
}

std::string FingerprintOf(const std::string& bytes) {
    ecrseal::FingerprintState state;
    ecrseal::InitFingerprint(state);
    ecrseal::UpdateFingerprint(state, bytes.data(), bytes.size());
    std::uint8_t digest[ecrseal::kDigestSize];
    ecrseal::FinishDigest(state, digest);
    char text[ecrseal::kFingerprintLength];
    return std::string(text, ecrseal::EncodeFingerprint(text, digest));
}

std::string Hex(const std::uint8_t* bytes, std::size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

} // namespace ecrseal_test
