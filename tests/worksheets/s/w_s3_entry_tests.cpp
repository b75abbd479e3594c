// The full-time equivalents of S-3 Part III as typed and as stored.

#include "worksheets/s/w_s3_entry.h"

#include <gtest/gtest.h>

namespace {

// Halves are judged on the typed decimals: 0.125 goes to the even 0.12 and 0.375 to 0.38, but
// 0.1250001 lies above the half and gives 0.13. 2.675 gives 2.68, although as a binary double it
// lies just below the half. Blank text counts as 0, and 999999999999999 is beyond Currency's
// range.
TEST(S3p3Entry, TypedDecimalsRoundToHundredthsWithHalvesToEven) {
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused
    } cases[] = {
        {"2.1234", "2.12"},
        {"0.125", "0.12"},
        {"0.375", "0.38"},
        {"2.675", "2.68"},
        {"0.1250001", "0.13"},
        {"-0.125", "-0.12"},
        {" 3 ", "3"},
        {".5", "0.5"},
        {"", "0"},
        {"  ", "0"},
        {"1,234.567", "1234.57"},
        {"1E2", "100"},
        {"abc", nullptr},
        {"-", nullptr},
        {"1.2.3", nullptr},
        {"999999999999999", nullptr},
    };
    for (const auto& [typed, stored] : cases) {
        const std::optional<Currency> value = S3p3EntryValue(QString::fromLatin1(typed));
        if (!stored) {
            EXPECT_FALSE(value) << typed;
            continue;
        }
        ASSERT_TRUE(value) << typed;
        EXPECT_EQ(value->toString(), QString::fromLatin1(stored)) << typed;
    }
}

} // namespace
