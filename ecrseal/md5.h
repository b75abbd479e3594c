#pragma once
// The MD5 message digest of RFC 1321, the second part of the fingerprint digest.

#include <cstddef>
#include <cstdint>

namespace ecrseal {

class Md5 {
public:
    static constexpr std::size_t kDigestSize = 16;

    Md5() { reset(); }
    void reset();
    void update(const std::uint8_t* bytes, std::size_t length);
    // Pads, appends the bit count, writes the digest and clears the state.
    void finish(std::uint8_t digest[kDigestSize]);

private:
    static constexpr std::size_t kBlockSize = 64;

    std::uint32_t state_[4];
    std::uint64_t byteCount_;
    std::uint8_t buffer_[kBlockSize];
};

} // namespace ecrseal
