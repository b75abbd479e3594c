/*
 * Computes an MD5 digest over input that arrives in runs of any length. update hands whole 64-byte
 * blocks to transform and keeps the remainder in buffer_, while byteCount_ gives both the total
 * length and how full that buffer is. finish pushes the padding through update and then zeroes the
 * state, so reset must come before the object is used again.
 */
#include "md5.h"

#include <algorithm>
#include <cstring>

namespace ecrseal {
namespace {

std::uint32_t rotateLeft(std::uint32_t word, int bits) {
    return (word << bits) | (word >> (32 - bits));
}

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Folds one 64-byte block into state. Words are assembled byte by byte, low byte first, so the
// result depends on neither the host's byte order nor the block's alignment.
void transform(std::uint32_t (&state)[4], const std::uint8_t* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t* bytes = block + 4 * i;
        words[i] = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                   std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
#pragma GCC unroll 64
    for (int i = 0; i < 64; ++i) {
        std::uint32_t mixed;
        int word;
        if (i < 16) {
            mixed = (b & c) | (~b & d);
            word = i;
        } else if (i < 32) {
            mixed = (d & b) | (~d & c);
            // Masking with 15 takes the word index modulo 16: step 16 reads word 1, step 17 word
            // 6.
            word = (5 * i + 1) & 15;
        } else if (i < 48) {
            mixed = b ^ c ^ d;
            word = (3 * i + 5) & 15;
        } else {
            mixed = c ^ (b | ~d);
            word = (7 * i) & 15;
        }
        const std::uint32_t rotated = b + rotateLeft(a + mixed + kSine[i] + words[word], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

void Md5::reset() {
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    byteCount_ = 0;
}

void Md5::update(const std::uint8_t* bytes, std::size_t length) {
    std::size_t fill = byteCount_ % kBlockSize;
    byteCount_ += length;
    // A partly filled buffer is completed first: with 60 bytes held and 10 arriving, 4 complete
    // the block and 6 are left for the copy at the end.
    if (fill > 0) {
        const std::size_t taken = std::min(length, kBlockSize - fill);
        std::memcpy(buffer_ + fill, bytes, taken);
        bytes += taken;
        length -= taken;
        if (fill + taken < kBlockSize)
            return;
        transform(state_, buffer_);
    }
    for (; length >= kBlockSize; bytes += kBlockSize, length -= kBlockSize)
        transform(state_, bytes);
    std::memcpy(buffer_, bytes, length);
}

void Md5::finish(std::uint8_t digest[kDigestSize]) {
    // Taken before the padding goes through update, which adds to byteCount_.
    const std::uint64_t bitCount = byteCount_ * 8;
    // Sized for the longest case, 64 padding bytes plus the 8-byte count.
    std::uint8_t padding[kBlockSize + 8] = {0x80};
    const std::size_t fill = byteCount_ % kBlockSize;
    // Brings the fill to 56 modulo 64, leaving eight bytes for the bit count: a fill of 3 takes 53
    // bytes, while a fill of 56 takes 64 and spills into a second block.
    const std::size_t padLength = (fill < 56 ? 56 : 120) - fill;
    for (int i = 0; i < 8; ++i)
        padding[padLength + i] = std::uint8_t(bitCount >> (8 * i));
    update(padding, padLength + 8);
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            digest[4 * i + b] = std::uint8_t(state_[i] >> (8 * b));
    std::memset(state_, 0, sizeof state_);
    std::memset(buffer_, 0, sizeof buffer_);
    byteCount_ = 0;
}

} // namespace ecrseal
