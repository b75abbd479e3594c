// The fingerprint digest: known answers and the three digests checked against independent
// programs (rhash, md5sum, cksum) on random inputs of many lengths.

#include "seal_test_files.h"

#include "ecrseal/fingerprint.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace ecrseal;
using namespace ecrseal_test;

namespace {

// The 57 bytes the accessors cover lie in a fixed order: Snefru-256 at 0 to 31, MD5 at 32 to 47,
// the checksum at 48 to 51 and the byte count at 52 to 56. Each accessor returns one slice, so a
// failing expectation names the part that went wrong.
struct Digest {
    std::uint8_t bytes[kDigestSize];
    std::string snefru() const { return Hex(bytes, 32); }
    std::string md5() const { return Hex(bytes + 32, 16); }
    std::string checksum() const { return Hex(bytes + 48, 4); }
    std::uint32_t checksumValue() const {
        // The lowest byte comes first: a2 78 aa 48 for "abc" reads as 0x48aa78a2, or 1219131554.
        // The top byte is cast before the shift because a value of 0x80 or more would overflow a
        // signed int.
        return bytes[48] | bytes[49] << 8 | bytes[50] << 16 | std::uint32_t(bytes[51]) << 24;
    }
    std::string byteCount() const { return Hex(bytes + 52, 5); }
};

Digest DigestOf(const std::string& input) {
    FingerprintState state;
    InitFingerprint(state);
    UpdateFingerprint(state, input.data(), input.size());
    Digest digest;
    FinishDigest(state, digest.bytes);
    return digest;
}

// The tools print the digest first and then a size or file name. Empty output gives an empty word,
// so a tool that did not run fails the comparison.
std::string FirstWord(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    words >> word;
    return word;
}

} // namespace

TEST(FingerprintDigest, KnownAnswerForAbc) {
    const Digest digest = DigestOf("abc");
    EXPECT_EQ(digest.snefru(), "7d033205647a2af3dc8339f6cb25643c33ebc622d32979c4b612b02c4903031b");
    EXPECT_EQ(digest.md5(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(digest.checksum(), "a278aa48");
    EXPECT_EQ(digest.byteCount(), "0300000000");
    EXPECT_EQ(FingerprintOf("abc"),
              "ZCO0MywZFIJG5n7A.dCpS070Gc1Cx0fWI8D03bQjydzQ3qDcbA1B8g2N1Q0uYa5a0cPIY.0T6AZs");
}

TEST(FingerprintDigest, EmptyInput) {
    const Digest digest = DigestOf("");
    EXPECT_EQ(digest.snefru(), "8617f366566a011837f4fb4ba5bedea2b892f3ed8b894023d16ae344b2be5881");
    EXPECT_EQ(digest.md5(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(digest.checksum(), "ffffffff");
    EXPECT_EQ(digest.byteCount(), "0000000000");
}

TEST(FingerprintDigest, MatchesRhashMd5sumAndCksum) {
    TempFolder folder;
    std::mt19937 random(8);
    // The lengths stand on both sides of the 32-byte Snefru-256 block and the 64-byte MD5 block,
    // where the padding changes.
    for (std::size_t length : {0, 1, 31, 32, 33, 63, 64, 65, 255, 256, 100000}) {
        SCOPED_TRACE(length);
        std::string input(length, '\0');
        for (char& byte : input)
            byte = char(random());
        const std::string file = folder.write("input", input);
        const Digest digest = DigestOf(input);
        EXPECT_EQ(digest.snefru(), FirstWord(RunCommand("rhash --snefru256 '" + file + "'")));
        EXPECT_EQ(digest.md5(), FirstWord(RunCommand("md5sum '" + file + "'")));
        EXPECT_EQ(std::to_string(digest.checksumValue()),
                  FirstWord(RunCommand("cksum '" + file + "'")));
    }
}

TEST(FingerprintDigest, RunsOfAnyLengthGiveTheSameDigest) {
    std::string input(1000, '\0');
    std::mt19937 random(3);
    for (char& byte : input)
        byte = char(random());
    FingerprintState state;
    InitFingerprint(state);
    // The runs go 3, 24, 50, 45 and so on, so they end at shifting places within a block. A run of
    // zero would stall the loop, but this start and formula yield none.
    for (std::size_t at = 0, run = 0; at < input.size(); at += run) {
        run = std::min<std::size_t>(input.size() - at, (at * 7 + 3) % 71);
        UpdateFingerprint(state, input.data() + at, run);
    }
    Digest inRuns;
    FinishDigest(state, inRuns.bytes);
    const Digest whole = DigestOf(input);
    EXPECT_EQ(Hex(inRuns.bytes, kDigestSize), Hex(whole.bytes, kDigestSize));
}

TEST(FingerprintDigest, ByteCountCarriesAndWrapsAtFortyBits) {
    FingerprintState state;
    InitFingerprint(state);
    // Set after InitFingerprint, one byte short of a carry: 0xff + 1 is 0x100, stored as 00 01 00
    // 00 00.
    state.byteCount40 = 0xff;
    UpdateFingerprint(state, "x", 1);
    Digest digest;
    FinishDigest(state, digest.bytes);
    EXPECT_EQ(digest.byteCount(), "0001000000");

    InitFingerprint(state);
    // Two more bytes take the count past 2^40, which leaves 1.
    state.byteCount40 = (std::uint64_t(1) << 40) - 1;
    UpdateFingerprint(state, "xy", 2);
    FinishDigest(state, digest.bytes);
    EXPECT_EQ(digest.byteCount(), "0100000000");
}

TEST(FingerprintDigest, EncodingWithoutBufferOnlyGivesTheLength) {
    const std::uint8_t digest[kDigestSize] = {};
    EXPECT_EQ(EncodeFingerprint(nullptr, digest), 76);
}
