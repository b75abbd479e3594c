#include "snefru.h"

#include "snefru_sboxes.h"

#include <algorithm>
#include <cstring>

namespace ecrseal {
namespace {

constexpr int kPasses = 8;

std::uint32_t rotateRight(std::uint32_t word, int bits) {
    return (word >> bits) | (word << (32 - bits));
}

// The S-boxes are used as published and the words rotated: four pre-rotated copies of the
// tables (64 KB) spill out of the L1 cache and measured a third slower, the chain of
// dependent look-ups being what the speed comes down to.
// One step of a pass: every word in turn selects an entry of the pass's S-boxes by its low
// byte and mixes it into both neighbours; a word is rotated as soon as both neighbours have
// been mixed into it, which keeps the rotations off the chain of look-ups.
// Words 0, 1, 4, 5, ... take the pass's first S-box, words 2, 3, 6, 7, ... its second.
inline void mixStep(std::uint32_t (&block)[16], const std::uint32_t* first,
                    const std::uint32_t* second, int rotation) {
#pragma GCC unroll 16
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t entry = ((i >> 1) & 1 ? second : first)[block[i] & 0xff];
        block[(i + 1) & 15] ^= entry;
        block[(i + 15) & 15] ^= entry;
        if (i >= 2)
            block[i - 1] = rotateRight(block[i - 1], rotation);
    }
    block[15] = rotateRight(block[15], rotation);
    block[0] = rotateRight(block[0], rotation);
}

std::uint32_t readBigEndian(const std::uint8_t* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return __builtin_bswap32(word);
}

void compress(std::uint32_t (&chain)[8], const std::uint8_t* input) {
    std::uint32_t block[16];
    for (int i = 0; i < 8; ++i) {
        block[i] = chain[i];
        block[8 + i] = readBigEndian(input + 4 * i);
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int rotation : {16, 8, 16, 24})
            mixStep(block, kSnefruSBoxes[2 * pass], kSnefruSBoxes[2 * pass + 1], rotation);
    }
    for (int i = 0; i < 8; ++i)
        chain[i] ^= block[15 - i];
}

} // namespace

void Snefru256::reset() {
    std::memset(chain_, 0, sizeof chain_);
    fill_ = 0;
    bitCount_ = 0;
}

void Snefru256::compressInput() {
    compress(chain_, input_);
    fill_ = 0;
}

void Snefru256::update(const std::uint8_t* bytes, std::size_t length) {
    bitCount_ += std::uint64_t(length) * 8;
    if (fill_ > 0) {
        const std::size_t taken = std::min(length, kBlockInputSize - fill_);
        std::memcpy(input_ + fill_, bytes, taken);
        fill_ += taken;
        bytes += taken;
        length -= taken;
        if (fill_ < kBlockInputSize)
            return;
        compressInput();
    }
    for (; length >= kBlockInputSize; bytes += kBlockInputSize, length -= kBlockInputSize)
        compress(chain_, bytes);
    std::memcpy(input_, bytes, length);
    fill_ = length;
}

void Snefru256::finish(std::uint8_t hash[kHashSize]) {
    if (fill_ > 0) {
        std::memset(input_ + fill_, 0, kBlockInputSize - fill_);
        compressInput();
    }
    std::memset(input_, 0, kBlockInputSize);
    for (int i = 0; i < 8; ++i)
        input_[24 + i] = std::uint8_t(bitCount_ >> (56 - 8 * i));
    compressInput();
    for (int i = 0; i < 8; ++i)
        for (int b = 0; b < 4; ++b)
            hash[4 * i + b] = std::uint8_t(chain_[i] >> (24 - 8 * b));
}

} // namespace ecrseal
