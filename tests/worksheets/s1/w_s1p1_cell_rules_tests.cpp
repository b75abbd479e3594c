/*
 * Feeds single typed entries to CheckS1p1Cell and checks whether each is refused, what text the
 * cell ends up with and which message boxes show. Each test lists its entries as Case values, and
 * Run scripts the boxes, makes the call and compares. The rules also read stored state, namely the
 * S-1 table, the period end, the clock and the global gCBSA, so tests change that state between
 * runs and the order of those steps matters.
 */
#include "shell/cbsa_table.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/s1/s1_fixture.h"
#include "worksheets/s1/w_s1p1_cell_rules.h"

namespace {

// The table is made after the base SetUp and gCBSA is emptied before the base TearDown. gCBSA is
// global, so a county left in it would reach the next test.
class S1p1CellRulesTest : public S1Fixture {
protected:
    void SetUp() override {
        S1Fixture::SetUp();
        MakeTableS1p1();
    }
    void TearDown() override {
        gCBSA.clear();
        S1Fixture::TearDown();
    }

    // Members are filled by position, so a new one belongs at the end with a default. boxes lists
    // the messages in the order they are expected, and part of a message is enough: "Too many
    // characters." stands for the longer text spelled out in the format test.
    struct Case {
        const char* line;
        int column;
        const char* typed;
        bool cancel;
        const char* cell; // the cell's text once accepted
        QStringList boxes;
        const char* column1 = "";
        const char* column4 = "";
    };
    // The boxes are scripted before the check runs because the rule shows them while it works.
    // Failures are reported with the line and the typed text, and the remaining cases still run.
    S1p1CellResult Run(const Case& c) {
        ScriptedMessageBoxes boxes;
        for (const QString& box : c.boxes)
            boxes.expect(box);
        S1p1CellEntry entry;
        entry.line = L(c.line).toCurrency();
        entry.column = c.column;
        entry.cellText = QString::fromLatin1(c.typed);
        entry.rowColumn1 = QString::fromLatin1(c.column1);
        entry.rowColumn4 = QString::fromLatin1(c.column4);
        const S1p1CellResult result = CheckS1p1Cell(entry, {});
        // Catches an expected box that never showed, which comparing the result alone would miss.
        EXPECT_EQ(boxes.shown().size(), size_t(c.boxes.size())) << c.line << " " << c.typed;
        EXPECT_EQ(result.cancel, c.cancel) << c.line << " " << c.typed;
        // The text is compared only for accepted entries, so the empty cell given in refused cases
        // asserts nothing.
        if (!c.cancel) {
            EXPECT_EQ(result.cellText, QString::fromLatin1(c.cell)) << c.line << " " << c.typed;
        }
        return result;
    }
    void RunAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            Run(c);
    }
};

TEST_F(S1p1CellRulesTest, FormatRuleCutsRoundsAndRefuses) {
    const QString cut = QStringLiteral("Too many characters. This field will be truncated.");
    RunAll({
        {"6", 1, "", false, "", {}},
        {"2", 2, "1,234.6", false, "1235", {"1234.6 has been rounded."}},
        {"25", 2, "1.555", false, "1.56", {"1.555 has been rounded."}},
        {"25", 2, "1.50", false, "1.5", {"1.50 has been rounded."}},
        {"25", 2, "2.25", false, "2.25", {}},
        // Rounded on the digits typed: past 2^53 hundredths a double holds other ones.
        {"25", 2, "99999999999999.99", false, "99999999999999.99", {}},
        {"25",
         2,
         "99999999999999.995",
         false,
         "100000000000000",
         {"99999999999999.995 has been rounded."}},
        {"2", 2, "12345678901234567", false, "12345678901234567", {}},
        {"2", 2, "-0.4", false, "0", {"-0.4 has been rounded."}},
        {"25", 2, "1.5e1", false, "15", {"1.5e1 has been rounded."}},
        {"21", 1, "1x", true, "", {"1x must be numeric only."}},
        {"15", 1, "2.5", false, "2", {cut}},
        {"5", 1, "Yes", false, "Yes", {}},
        {"3", 5, "urban", false, "urban", {}},
        {"5", 1, "Maybe", false, "M", {cut}},
    });
}

TEST_F(S1p1CellRulesTest, RangesDatesAndNumbers) {
    const QString between = QStringLiteral("only accepts a number between 1 and %1.");
    const QString date = QStringLiteral("only accepts a valid date.");
    RunAll({
        {"15", 1, "4", true, "", {between.arg(3)}},
        {"17", 1, "5", false, "5", {}},
        {"17.01", 1, "6", true, "", {between.arg(5)}},
        {"20", 1, "3", true, "", {between.arg(2)}},
        {"27", 1, "3", false, "3", {}},
        {"1", 5, "12", true, "", {between.arg(11)}},
        {"1", 5, "10", false, "10", {}},
        {"21", 2, "0", true, "", {"only accepts numeric data greater than zero."}},
        {"7", 2, "Box 5", true, "", {"Please enter only the numeric box number."}},
        {"13", 2, "13/45/2020", true, "", {date}},
        {"14", 5, "7/4/2023", false, "7/4/2023", {}},
        {"17", 2, "12/31/2023", false, "12/31/2023", {}},
        {"17.02", 2, "1/1/2024", true, "", {"must be less than (12/31/2023)."}},
        {"3", 5, "X", true, "", {"only accepts 'Rural' or 'Urban'."}},
    });
    SetPeriodEnd(2016, 12, 31);
    Run({"27", 1, "3", true, "", {between.arg(2)}});
}

// A date typed without its year is stored with the year it is typed in.
TEST_F(S1p1CellRulesTest, ADateWithoutItsYearIsStoredWithIt) {
    FixedClock clock(QDate(2024, 3, 15));
    RunAll({
        {"13", 2, "12/31", false, "12/31/2024", {}},
        {"18", 2, " 2/29", false, "2/29/2024", {}},
        {"14.01", 5, "7/4", false, "7/4/2024", {}, "", "7/4/2024"},
        {"17", 2, "1/5", true, "", {"must be less than (12/31/2023)."}},
    });
}

// Column 1 decides which letters are allowed: A-D for 1, none for 2, A-C for 3. Separators are
// dropped before the cut to two letters, so "A, B, C" becomes ABC and then AB. With column 1
// empty, "z" is only put in upper case.
TEST_F(S1p1CellRulesTest, SubTypesFollowTheTypeOfFqhc) {
    RunAll({
        {"15", 2, "A, B, C", false, "AB", {"Too many characters."}, "1"},
        {"15", 2, "ABA", true, "", {"Duplicate sub-types(A) are not permitted in ABA."}, "1"},
        {"15", 2, "E", true, "", {"Valid sub-types are A-D."}, "1"},
        {"15", 2, "A", true, "", {"When Column 1 is 2, no entry is allowed in Column 2."}, "2"},
        {"15", 2, "cd", true, "", {"Valid sub-types are A-C."}, "3"},
        {"15", 2, "z", false, "Z", {}, ""},
    });
}

TEST_F(S1p1CellRulesTest, StatesAndZipCodes) {
    RunAll({
        {"3", 2, "il", false, "IL", {}},
        {"3", 2, "tx", true, "", {"The state (TX) does not match the CCN 14-xxxx"}},
        {"3", 2, "ZZ", true, "", {"This state, ZZ is not a valid state code."}},
        {"3", 2, "T", true, "", {"Please enter only the two character state code."}},
        {"8", 2, "tx", false, "TX", {}},
        {"3", 3, "123456789", false, "12345-6789", {}},
        {"8", 3, "12345-", false, "12345", {}},
        {"12", 3, "1234", true, "", {"You're attempting to enter an invalid zip code ['1234']"}},
    });
    // Without a CCN there is no state to compare with, so even IL, accepted above, is refused and
    // the message shows no prefix before "-xxxx".
    SetS1("1", 2, FieldValue::null());
    Run({"3", 2, "IL", true, "", {"The state (IL) does not match the unknown CCN -xxxx"}});
}

TEST_F(S1p1CellRulesTest, ProviderCbsaIsCheckedAgainstTheAddress) {
    gCBSA = {{QStringLiteral("IL"), QStringLiteral("COOK").leftJustified(36), 16984,
              QStringLiteral("U")}};
    const QString fiveDigits =
        QStringLiteral("only accepts five digit numeric data greater than zero.");
    RunAll({
        {"1", 3, "99999", true, "", {"CBSAs may not be all 1s or all 9s."}},
        {"1", 3, "1698", true, "", {fiveDigits}},
        {"14.01", 3, "abcde", true, "", {fiveDigits}},
        {"14.01", 3, "16984", false, "16984", {}},
    });
    // No address yet: the code stays after the message.
    const S1p1CellResult kept = Run({"1", 3, "12345", false, "12345", {QString()}});
    EXPECT_FALSE(kept.cancel);
    // With state, county and designation in place the lookup can decide: 12345, kept a moment ago,
    // is now refused, and 16984 matches the entry.
    SetS1("3", 2, "IL");
    SetS1("3", 4, "COOK");
    SetS1("3", 5, "Urban");
    Run({"1", 3, "12345", true, "", {QString()}});
    Run({"1", 3, "16984", false, "16984", {}});
}

TEST_F(S1p1CellRulesTest, SiteDatesCCNsAndTheHomeOfficeWarning) {
    const S1p1CellResult first = Run(
        {"14.01", 5, "1/1/2023", true, "", {"Approval date must first have a requested date."}});
    // Besides refusing, the result asks for column 4, where the missing requested date belongs.
    EXPECT_TRUE(first.focusColumn4);
    RunAll({
        {"14.01",
         5,
         "1/1/2023",
         true,
         "",
         {"Approval date must be on or after the requested date."},
         "",
         "2/1/2023"},
        {"14.01", 5, "2/1/2023", false, "2/1/2023", {}, "", "2/1/2023"},
        {"14.01", 2, "121000", false, "12-1000", {}},
        {"14.01", 2, "12-1234", true, "", {"The last four digits of the CCN"}},
        {"11", 3, "12345-", false, "12345-", {"CCN must be six alphanumeric characters."}},
        {"11", 3, "12-1000", false, "12-1000", {}},
    });
}

} // namespace
