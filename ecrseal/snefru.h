#pragma once
// Snefru-256 at security level 8 (eight passes), the first part of the fingerprint digest.

#include <cstddef>
#include <cstdint>

namespace ecrseal {

class Snefru256 {
public:
    static constexpr std::size_t kHashSize = 32;

    Snefru256() { reset(); }
    void reset();
    void update(const std::uint8_t* bytes, std::size_t length);
    // Pads, appends the bit count and writes the hash value; the object must be reset to reuse.
    void finish(std::uint8_t hash[kHashSize]);

private:
    static constexpr std::size_t kBlockInputSize = 32;

    void compressInput();

    std::uint32_t chain_[8];
    std::uint8_t input_[kBlockInputSize];
    std::size_t fill_;
    std::uint64_t bitCount_;
};

} // namespace ecrseal
