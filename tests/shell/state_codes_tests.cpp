/*
 * Loads the state table into the global gStateCodes, from the built-in list or from a file in the
 * folder, and looks up pairs of state and code in it. A lookup gives 2 when the code belongs to
 * the state, 0 when it belongs to another, which then replaces the caller's, and 1 when no state
 * has it. The table outlives a test, so each test loads it first.
 */
#include "code_tables_fixture.h"
#include "shell/state_codes.h"

#include <QDir>

namespace {

using StateCodesTest = CodeTablesTest;

// Filled rows stand together from the start, so the first empty state ends the count.
int FilledRows() {
    int n = 0;
    while (n < kStateCodeRows && !gStateCodes[n].state.isEmpty())
        ++n;
    return n;
}

struct LookupCase {
    const char* state;
    const char* code;
    int16_t result;
    const char* stateAfter;
};

void ExpectLookups(const std::vector<LookupCase>& cases) {
    for (const LookupCase& c : cases) {
        // A fresh variable, since the lookup may overwrite the state it is given.
        QString state = QString::fromUtf8(c.state);
        EXPECT_EQ(LookupStateCode(state, QString::fromUtf8(c.code)), c.result)
            << c.state << " " << c.code;
        EXPECT_EQ(state, QString::fromUtf8(c.stateAfter)) << c.state << " " << c.code;
    }
}

TEST_F(StateCodesTest, BuiltInListWhenThereIsNoFile) {
    LoadStateCodes(folder());
    EXPECT_EQ(FilledRows(), 54);
    EXPECT_EQ(gStateCodes[4].state, "CA");
    EXPECT_EQ(gStateCodes[4].codes, "05,55,75,92,A0,A1,B2,B4");
    EXPECT_EQ(gStateCodes[53].state, "WY");

    ExpectLookups({
        {"MO", "26", 2, "MO"},
        {"MS", "25", 2, "MS"},
        {"MO", "79", 2, "MO"},
        {"CA", "B4", 2, "CA"},
        {"KS", "26", 0, "MO"},
        {"TX", "a9", 1, "TX"}, // codes are case-sensitive
        {"TX", "ZZ", 1, "TX"},
        {"TX", "4", 1, "TX"},
        {"TX", "045", 1, "TX"},
        {"CA", "5,", 1, "CA"}, // not a code, though the list text holds it
    });
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(StateCodesTest, FileReplacesTheBuiltInList) {
    LoadStateCodes(folder());
    // Two of these records count: AR, and XX once its spaces and carriage return are trimmed. The
    // three-letter ARK and the blank line are skipped, but the empty state ends the reading, so YY
    // is not loaded.
    writeFile(kStateCodesFileName, "\"AR\",\"04,89\"\n"
                                   "\"ARK\",\"99\"\n"
                                   "\n"
                                   " XX , 98 \r\n"
                                   "\"\",\"97\"\n"
                                   "\"YY\",\"96\"\n");
    LoadStateCodes(folder());

    EXPECT_EQ(FilledRows(), 2); // rows left from the built-in list are not kept
    EXPECT_EQ(gStateCodes[0].state, "AR");
    EXPECT_EQ(gStateCodes[0].codes, "04,89");
    EXPECT_EQ(gStateCodes[1].state, "XX");
    EXPECT_EQ(gStateCodes[1].codes, "98");
    ExpectLookups({
        {"AR", "89", 2, "AR"},
        {"AR", "98", 0, "XX"},
        {"MO", "26", 1, "MO"},
        {"YY", "96", 1, "YY"}, // after the record with no state
    });

    ASSERT_TRUE(QFile::remove(QDir(folder()).filePath(kStateCodesFileName)));
    LoadStateCodes(folder());
    EXPECT_EQ(FilledRows(), 54);
}

TEST_F(StateCodesTest, MoreThanFiftyNineStatesKeepsTheFirstFiftyNine) {
    QByteArray file;
    // Letters repeat after 26, but the codes run from 0 to 60, so code 58 in row 58 shows that the
    // first 59 were kept in order.
    for (int i = 0; i < 61; ++i)
        file += QStringLiteral("\"S%1\",\"%2\"\n").arg(QChar(u'A' + i % 26)).arg(i).toLatin1();
    writeFile(kStateCodesFileName, file);
    LoadStateCodes(folder());

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, "Number of states excedes limit, please contact KSI.");
    EXPECT_EQ(boxes[0].style, vb::OKOnly);
    EXPECT_EQ(FilledRows(), 59);
    EXPECT_EQ(gStateCodes[58].codes, "58");
}

} // namespace
