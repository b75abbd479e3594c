/*
 * Checks the rules for a CCN entry: its form, the range of its last four digits, and that neither
 * this report nor another line of S1p1 uses it. CheckCCN rewrites the entry in place and returns
 * true when it refuses it, so Check hands back both the entry and the message for comparison. The
 * tests share four site lines without CCNs and fill in those they need.
 */
#include "tests/support/test_responder.h"
#include "tests/worksheets/s1/s1_fixture.h"
#include "worksheets/s1/w_s1_ccn.h"

namespace {

class CheckCCNTest : public S1Fixture {
protected:
    void SetUp() override {
        S1Fixture::SetUp();
        MakeTableS1p1();
        for (const char* line : {"14.01", "14.02", "14.03", "14.05"})
            gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum) VALUES (?)"), {L(line)});
    }
    // The entry as CheckCCN leaves it and the box it showed ("" for none).
    std::pair<QString, QString> Check(const QString& typed, const char* line, bool refused) {
        ScriptedMessageBoxes boxes;
        if (refused)
            boxes.expect(QString());
        // CheckCCN changes its argument, so it gets a copy.
        QString entry = typed;
        EXPECT_EQ(CheckCCN(entry, L(line).toCurrency()), refused) << typed.toStdString();
        return {entry, boxes.shown().empty() ? QString() : boxes.shown().at(0).prompt};
    }
};

TEST_F(CheckCCNTest, FormAndSuffixOfTheEntry) {
    struct Case {
        const char* typed;
        bool refused;
        const char* entryAfter;
        const char* message;
    };
    // Hyphens are dropped before the length is judged and one is put back after the second
    // character: "1-2-1000" becomes 121000, then 12-1000. With seven characters left, "12-34567"
    // is refused and stays without a hyphen. A blank is not dropped, so "12 1000" is refused as
    // typed.
    const Case cases[] = {
        {"", false, "", ""},
        {"121000", false, "12-1000", ""},
        {"12-1000", false, "12-1000", ""},
        {"1-2-1000", false, "12-1000", ""},
        {"ab1800", false, "AB-1800", ""},
        {"12-1234", true, "12-1234",
         "The last four digits of the CCN can only be 1000-1199 and 1800-1989."},
        {"12 1000", true, "12 1000", "CCN must be six alphanumeric characters."},
        {"12-34567", true, "1234567", "CCN must be six alphanumeric characters."},
        {"14-1850", true, "14-1850", "This CCN must not be equal to this cost report's CCN."},
    };
    for (const Case& c : cases) {
        const auto [entry, message] = Check(QString::fromLatin1(c.typed), "14.01", c.refused);
        EXPECT_EQ(entry, QString::fromLatin1(c.entryAfter)) << c.typed;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.typed;
    }
}

TEST_F(CheckCCNTest, SuffixBounds) {
    // Both ends of each range are valid, and so is an empty suffix.
    for (const char* valid : {"", "1000", "1199", "1800", "1989"})
        EXPECT_TRUE(IsValidCCNSuffix(QString::fromLatin1(valid))) << valid;
    for (const char* invalid : {"0999", "1200", "1799", "1990", "10A0", "999"})
        EXPECT_FALSE(IsValidCCNSuffix(QString::fromLatin1(invalid))) << invalid;
}

TEST_F(CheckCCNTest, ACCNUsedElsewhereNamesTheLowestLine) {
    SetS1("14.02", 2, "12-1001");
    SetS1("14.05", 2, "12-1001");
    SetS1("11", 3, "121800"); // the home office's CCN as typed, without its hyphen
    SetS1("14.03", 2, "12-1800");
    EXPECT_EQ(Check(QStringLiteral("121001"), "14.01", true).second,
              QStringLiteral("This CCN must not be equal to the CCN used on line 14.02"));
    // The line being entered is passed over, which leaves 14.05 as the duplicate.
    EXPECT_EQ(Check(QStringLiteral("12-1001"), "14.02", true).second,
              QStringLiteral("This CCN must not be equal to the CCN used on line 14.05"));
    EXPECT_EQ(Check(QStringLiteral("12-1800"), "14.01", true).second,
              QStringLiteral("This CCN must not be equal to the CCN used on line 11"));
    SetS1("14.05", 2, FieldValue::null());
    EXPECT_EQ(Check(QStringLiteral("12-1001"), "14.02", false).first, QStringLiteral("12-1001"))
        << "a site's own CCN is no duplicate";
}

} // namespace
