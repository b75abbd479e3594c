/*
 * Tests the loading of the county table from a CSV file and the check of a CBSA code against it.
 * Tests write or copy a file into the fixture's folder, load it into the global gCBSA, then
 * inspect its rows or pass answers to CheckCBSA. An urban answer is looked up by state and county,
 * while a rural one is judged by the state code in its last two characters. CheckCBSA also writes
 * tidied values back into its arguments, so several tests look at those as well as at the message.
 */
#include "code_tables_fixture.h"
#include "shell/cbsa_table.h"
#include "shell/state_codes.h"

#include <QDir>

namespace {

class CBSATableTest : public CodeTablesTest {
protected:
    // The table is global and a filled one is not loaded again, so it must be emptied before a
    // test can load its own file.
    void SetUp() override {
        CodeTablesTest::SetUp();
        gCBSA.clear();
        LoadStateCodes(folder()); // no StateCodes.txt: the built-in list
    }
    void TearDown() override {
        gCBSA.clear();
        CodeTablesTest::TearDown();
    }
    // Call this once per test: a second call would rewrite the file but leave the first table in
    // memory.
    void loadFixture(const QByteArray& csv) {
        writeFile(kCBSAFileName, csv);
        LoadCBSATable(folder());
    }
};

// One set of answers and the message expected for it; an empty message means the answers pass.
struct CheckCase {
    const char* cbsa;
    const char* state;
    const char* county;
    const char* flag;
    const char* message;
};

// Each case gets fresh values, because the check changes its arguments and would otherwise carry
// one case into the next.
void ExpectChecks(const std::vector<CheckCase>& cases) {
    for (const CheckCase& c : cases) {
        FieldValue cbsa(c.cbsa), state(c.state), county(c.county), flag(c.flag);
        EXPECT_EQ(CheckCBSA(cbsa, state, county, flag), QString::fromUtf8(c.message))
            << c.cbsa << " " << c.state << " " << c.county << " " << c.flag;
    }
}

TEST_F(CBSATableTest, RealCountyListLoadsEveryCountyAndChecksKnownSites) {
    const QString shared = QStringLiteral(CORVALE_SHARED_DIR "/data/cbsa-counties.csv");
    ASSERT_TRUE(QFile::copy(shared, QDir(folder()).filePath(kCBSAFileName)));
    LoadCBSATable(folder());

    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_EQ(gCBSA.size(), 3220); // the heading line is not a county
    EXPECT_EQ(gCBSA.first().StateAbbr, "AL");
    // Names are padded with spaces to 36 characters, so AUTAUGA is followed by 29 of them.
    EXPECT_EQ(gCBSA.first().CountyName, QString("AUTAUGA").leftJustified(36));
    EXPECT_EQ(gCBSA.first().CBSACode, 33860);
    EXPECT_EQ(gCBSA.first().RuralUrbanFlag, "U");

    ExpectChecks({
        {"16984", "IL", "Cook", "U", ""},
        {"31084", "ca", "los angeles ", "u", ""},
        {"35614", "NY", "KINGS", "U", ""},
        {"99911", "GA", "COOK", "R", ""}, // rural: ends in a Georgia state code
        {"16980", "IL", "COOK", "U", "The correct CBSA for COOK, IL is 16984."},
        {"99911", "MN", "COOK", "R", "The CBSA ending in 11 is for the state of GA."},
        {"16984", "IN", "COOK", "U", "The state (IN) and county (COOK) are not approved."},
    });
}

TEST_F(CBSATableTest, ReadsQuotedAndBareFieldsAndLeavesOutLinesWithoutACode) {
    loadFixture("\"State\",\"County\",\"CBSA\",\"Flag\"\n"
                "  al ,  sample county  , 11111 , U\n"
                "\"TX\",\"WEBB, NORTH\",29700,\"Urban\"\r\n"
                "\"NY\",\"A COUNTY NAME THAT RUNS PAST THIRTY-SIX CHARACTERS\",35614,\"u\"\n"
                "\n"
                "\"MO\",\"NO CODE\",\"abc\",\"R\"\n"
                "\"MO\",\"SHORT LINE\"\n"
                "\"MO\",\"ST. LOUIS\",41180,\"U\"\n");

    // Of the seven lines after the heading, the blank one, the one with "abc" for a code and the
    // one that ends early are dropped; the other four keep their file order.
    ASSERT_EQ(gCBSA.size(), 4);
    EXPECT_EQ(gCBSA[0].StateAbbr, "AL");
    EXPECT_EQ(gCBSA[0].CountyName.trimmed(), "SAMPLE COUNTY");
    EXPECT_EQ(gCBSA[0].CBSACode, 11111);
    EXPECT_EQ(gCBSA[1].CountyName.trimmed(), "WEBB, NORTH");
    EXPECT_EQ(gCBSA[1].RuralUrbanFlag, "U");
    // Cut at 36 characters, the last of them the hyphen.
    EXPECT_EQ(gCBSA[2].CountyName, "A COUNTY NAME THAT RUNS PAST THIRTY-");
    EXPECT_EQ(gCBSA[2].RuralUrbanFlag, "u"); // the flag is kept as read
    EXPECT_EQ(gCBSA[3].CountyName.trimmed(), "ST. LOUIS");
    EXPECT_EQ(gCBSA[3].CBSACode, 41180);
}

TEST_F(CBSATableTest, HeadingOnlyFileGivesAnEmptyTable) {
    loadFixture("\"State\",\"County\",\"CBSA\",\"Flag\"\n");
    EXPECT_TRUE(gCBSA.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CBSATableTest, LoadsOnlyOnce) {
    loadFixture("\"AL\",\"SAMPLE COUNTY\",11111,\"U\"\n");
    // Two different rows, so replacing the table and adding to it would both show in the size or
    // the code.
    writeFile(kCBSAFileName, "\"AL\",\"OTHER\",22222,\"U\"\n\"AL\",\"THIRD\",33333,\"U\"\n");
    LoadCBSATable(folder());
    ASSERT_EQ(gCBSA.size(), 1);
    EXPECT_EQ(gCBSA[0].CBSACode, 11111);
}

TEST_F(CBSATableTest, MissingFileIsReportedAndUrbanChecksStillAnswer) {
    LoadCBSATable(folder());

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, "Unable to find CBSAs 2019RU.csv. Please contact KSI.");
    EXPECT_EQ(boxes[0].style, vb::OKOnly);
    EXPECT_EQ(boxes[0].title, kProgramTitle);
    EXPECT_TRUE(gCBSA.isEmpty());

    FieldValue cbsa("11111"), state("AL"), county("SAMPLE COUNTY"), flag("U");
    EXPECT_EQ(CheckCBSA(cbsa, state, county, flag),
              "The state (AL) and county (SAMPLE COUNTY) cannot be checked because "
              "CBSAs 2019RU.csv was not found at start-up.");
    // With no table there is no code to take over, so the answer stays the text it was.
    EXPECT_EQ(cbsa, FieldValue("11111"));
}

TEST_F(CBSATableTest, CheckNormalisesItsArgumentsAndTakesTheTableCode) {
    loadFixture("\"AL\",\"SAMPLE COUNTY\",11111,\"U\"\n");

    FieldValue cbsa(" 11111 "), state(" al"), county("sample county "), flag("urban");
    EXPECT_EQ(CheckCBSA(cbsa, state, county, flag), "");
    // A match replaces the typed text with the table's number, so the value changes type as well
    // as losing its spaces.
    EXPECT_EQ(cbsa, FieldValue(int32_t{11111}));
    EXPECT_EQ(state, FieldValue("AL"));
    EXPECT_EQ(county, FieldValue("SAMPLE COUNTY"));
    EXPECT_EQ(flag, FieldValue("U"));

    cbsa = FieldValue("22222");
    EXPECT_EQ(CheckCBSA(cbsa, state, county, flag),
              "The correct CBSA for SAMPLE COUNTY, AL is 11111.");
    // The wrong code is reported and also replaced, so the same four values would pass if checked
    // again.
    EXPECT_EQ(cbsa, FieldValue(int32_t{11111}));

    cbsa = FieldValue(" 22222");
    county = FieldValue("nowhere");
    EXPECT_EQ(CheckCBSA(cbsa, state, county, flag),
              "The state (AL) and county (NOWHERE) are not approved.");
    // An unknown county offers no code to take, so 22222 is only trimmed and stays text.
    EXPECT_EQ(cbsa, FieldValue("22222"));

    FieldValue none = FieldValue::null(), noState = FieldValue::null(),
               noCounty = FieldValue::null(), noFlag = FieldValue::null();
    // All four answers are missing, yet the message is about the code: its shape is checked before
    // the flag and the county.
    EXPECT_EQ(CheckCBSA(none, noState, noCounty, noFlag),
              "The CBSA must be a valid five-position alphanumeric CBSA code.");
    EXPECT_EQ(none, FieldValue(""));
}

TEST_F(CBSATableTest, CheckRejectsBadShapesAndRuralCodesOfOtherStates) {
    loadFixture("\"MO\",\"ST. LOUIS\",41180,\"U\"\n");
    // The rural cases leave the county blank and still pass or fail on the ending alone: 26 and 79
    // both belong to MO, so 99979 passes there, while 00026 is refused for KS.
    ExpectChecks({
        {"1234", "MO", "ST. LOUIS", "U",
         "The CBSA must be a valid five-position alphanumeric CBSA code."},
        {"123456", "MO", "ST. LOUIS", "R",
         "The CBSA must be a valid five-position alphanumeric CBSA code."},
        {"41180", "MO", "ST. LOUIS", "x", "This CBSA does not have a valid Rural/Urban code."},
        {"41180", "MO", "ST. LOUIS", "", "This CBSA does not have a valid Rural/Urban code."},
        {"00026", "mo", "", "r", ""},
        {"99979", "MO", "", "R", ""},
        {"00026", "KS", "", "R", "The CBSA ending in 26 is for the state of MO."},
        {"000ZZ", "TX", "", "R", "The CBSA ending in ZZ is to an unknown state."},
    });
}

} // namespace
