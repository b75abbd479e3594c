#pragma once
// The fingerprint of a filed ECR or PI file: Snefru-256, MD5, the cksum CRC and a 40-bit
// byte count over the same bytes, joined into a 57-byte digest and written as 76 characters.
// The receiving agency recomputes it, so every byte order and character position is fixed.

#include "cksum_crc.h"
#include "md5.h"
#include "snefru.h"

#include <cstddef>
#include <cstdint>

namespace ecrseal {

constexpr std::size_t kDigestSize = 57;
constexpr int kFingerprintLength = 76;

struct FingerprintState {
    Snefru256 snefru;
    Md5 md5;
    CksumCrc crc;
    std::uint64_t byteCount40; // wraps at 2^40
};

void InitFingerprint(FingerprintState& state);
// Runs may have any lengths; the result depends only on the concatenated bytes.
void UpdateFingerprint(FingerprintState& state, const void* bytes, std::size_t length);
void FinishDigest(FingerprintState& state, std::uint8_t digest[kDigestSize]);
// Writes the 76 characters (no NUL) into text unless it is null; returns 76.
int EncodeFingerprint(char* text, const std::uint8_t digest[kDigestSize]);

} // namespace ecrseal
