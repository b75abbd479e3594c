#pragma once
// The CRC of the POSIX cksum utility (polynomial 0x04C11DB7, most significant bit first,
// the input's length appended), the third part of the fingerprint digest.

#include <cstddef>
#include <cstdint>

namespace ecrseal {

class CksumCrc {
public:
    CksumCrc() { reset(); }
    void reset() {
        register_ = 0;
        byteCount_ = 0;
    }
    void update(const std::uint8_t* bytes, std::size_t length);
    // The value cksum prints; the object must be reset to reuse.
    std::uint32_t finish();

private:
    std::uint32_t register_;
    std::uint64_t byteCount_;
};

} // namespace ecrseal
