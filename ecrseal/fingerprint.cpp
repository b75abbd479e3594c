/*
 * Feeds the same bytes to three checksums and a byte counter, then packs the results into one
 * digest and spells it as text. The order is InitFingerprint, any number of UpdateFingerprint
 * calls, then FinishDigest once, because finishing pads the hash states. EncodeFingerprint needs
 * only the finished digest.
 */
#include "fingerprint.h"

namespace ecrseal {
namespace {

constexpr std::uint64_t kByteCountMask = (std::uint64_t(1) << 40) - 1;
constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ:.";

} // namespace

void InitFingerprint(FingerprintState& state) {
    state.snefru.reset();
    state.md5.reset();
    state.crc.reset();
    state.byteCount40 = 0;
}

void UpdateFingerprint(FingerprintState& state, const void* bytes, std::size_t length) {
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    state.snefru.update(data, length);
    state.md5.update(data, length);
    state.crc.update(data, length);
    state.byteCount40 = (state.byteCount40 + length) & kByteCountMask;
}

void FinishDigest(FingerprintState& state, std::uint8_t digest[kDigestSize]) {
    state.snefru.finish(digest);
    state.md5.finish(digest + Snefru256::kHashSize);
    const std::uint32_t checksum = state.crc.finish();
    std::uint8_t* tail = digest + Snefru256::kHashSize + Md5::kDigestSize;
    // Both tail numbers go out low byte first: a byte count of 300 is stored as 0x2c, 0x01, 0, 0,
    // 0.
    for (int i = 0; i < 4; ++i)
        tail[i] = std::uint8_t(checksum >> (8 * i));
    for (int i = 0; i < 5; ++i)
        tail[4 + i] = std::uint8_t(state.byteCount40 >> (8 * i));
}

int EncodeFingerprint(char* text, const std::uint8_t digest[kDigestSize]) {
    if (text == nullptr)
        return kFingerprintLength;
    // Group k's four 6-bit values land at 12k, 12k + 41, 12k + 6 and 12k + 47 (mod 76).
    constexpr int kOffsets[4] = {0, 41, 6, 47};
    for (int group = 0; group < int(kDigestSize) / 3; ++group) {
        const std::uint32_t value = std::uint32_t(digest[3 * group]) |
                                    std::uint32_t(digest[3 * group + 1]) << 8 |
                                    std::uint32_t(digest[3 * group + 2]) << 16;
        // The lowest six bits go first. Group 7 starts at 84, so its parts land at 8, 49, 14 and
        // 55; the 19 groups together fill each position exactly once.
        for (int part = 0; part < 4; ++part)
            text[(12 * group + kOffsets[part]) % kFingerprintLength] =
                kAlphabet[(value >> (6 * part)) & 63];
    }
    return kFingerprintLength;
}

} // namespace ecrseal
