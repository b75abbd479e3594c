/*
 * Computes the CRC from tables built at compile time, four bytes a round and the rest singly. Data
 * may come in several update calls, split anywhere; finish adds the byte count and changes the
 * register, so it comes once, last.
 */
#include "cksum_crc.h"

#include <array>

namespace ecrseal {
namespace {

using Table = std::array<std::array<std::uint32_t, 256>, 4>;

// Table 0 feeds one byte; table k gives the effect of a byte followed by k zero bytes, so
// that four bytes are fed with four independent look-ups.
constexpr Table makeTables() {
    Table tables{};
    for (std::uint32_t index = 0; index < 256; ++index) {
        std::uint32_t value = index << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        tables[0][index] = value;
    }
    for (int k = 1; k < 4; ++k)
        for (std::uint32_t index = 0; index < 256; ++index) {
            const std::uint32_t previous = tables[k - 1][index];
            tables[k][index] = (previous << 8) ^ tables[0][previous >> 24];
        }
    return tables;
}

constexpr Table kTables = makeTables();

std::uint32_t feed(std::uint32_t crc, std::uint8_t byte) {
    return (crc << 8) ^ kTables[0][(crc >> 24) ^ byte];
}

} // namespace

void CksumCrc::update(const std::uint8_t* bytes, std::size_t length) {
    std::uint32_t crc = register_;
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        crc ^= std::uint32_t(bytes[i]) << 24 | std::uint32_t(bytes[i + 1]) << 16 |
               std::uint32_t(bytes[i + 2]) << 8 | std::uint32_t(bytes[i + 3]);
        // The first of the four bytes has three more after it, hence table 3; the last has none,
        // hence table 0.
        crc = kTables[3][crc >> 24] ^ kTables[2][(crc >> 16) & 0xff] ^
              kTables[1][(crc >> 8) & 0xff] ^ kTables[0][crc & 0xff];
    }
    for (; i < length; ++i)
        crc = feed(crc, bytes[i]);
    register_ = crc;
    byteCount_ += length;
}

std::uint32_t CksumCrc::finish() {
    // The count goes in lowest byte first, without leading zeros: 300 feeds 0x2C, then 0x01. Empty
    // input feeds nothing and gives 0xFFFFFFFF.
    for (std::uint64_t count = byteCount_; count != 0; count >>= 8)
        register_ = feed(register_, std::uint8_t(count));
    return ~register_;
}

} // namespace ecrseal
