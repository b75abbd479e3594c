/*
 * Checks how lines are inserted into and deleted from the tables of worksheets E, E-1 and F-1, and
 * which of the two changes each line offers. A test seeds rows in the fixture's database, calls
 * the button, insert or delete function of the worksheet, and reads the table back through gDB. An
 * insert takes the line above the new one and returns the number the new line got. Line numbers
 * are Currency values whose hundredths count the sub-lines, so a change inside a block shows as a
 * shift of the rows behind it. Refused or failed changes are checked by comparing a dump of the
 * whole table before and after.
 */
#include "tests/store/upgrade_fixture.h"
#include "tests/support/failing_trigger.h"
#include "tests/worksheets/bef/family_ef_fixture.h"
#include "worksheets/bef/w_ef_line_changes.h"

namespace {

class LineChangesEF : public FamilyEFFixture {
protected:
    static Currency L(const char* text) { return Line(text).toCurrency(); }
    // The lines of the table from `from` up to below `to`, each "line:description".
    QStringList Rows(const char* table, const char* from, const char* to) {
        QStringList rows;
        Recordset rs = gDB->OpenSnapshot(
            QStringLiteral("SELECT LineNum, Description FROM %1 WHERE LineNum >= ? AND LineNum "
                           "< ? ORDER BY LineNum")
                .arg(QString::fromLatin1(table)),
            {Line(from), Line(to)});
        for (; !rs.Eof(); rs.MoveNext())
            rows << rs.Field(0).toCurrency().toString() + u':' +
                        (rs.Field(1).isNull() ? QStringLiteral("<null>") : rs.Field(1).toText());
        return rows;
    }
    void AddSubLines(const char* table, int whole, int from, int to, const QString& prefix) {
        for (int n = from; n <= to; ++n)
            gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum, Description) VALUES (?, ?)")
                             .arg(QString::fromLatin1(table)),
                         {Currency::fromTicks(whole * Currency::kScale + n * 100),
                          prefix + QString::number(n)});
    }
    // The change is refused with a message and the table stays as it was.
    template <typename Change>
    void ExpectRefused(const char* table, Change change, const QString& messagePart) {
        // The dump must be taken before the change runs. A change that does not throw is recorded
        // as a failure and the dumps are still compared; an exception other than EngineError
        // leaves the helper and fails the test.
        const QStringList before = TableDump(QString::fromLatin1(table));
        try {
            change();
            ADD_FAILURE() << "not refused";
        } catch (const EngineError& error) {
            EXPECT_TRUE(error.description().contains(messagePart))
                << error.description().toStdString();
        }
        EXPECT_EQ(TableDump(QString::fromLatin1(table)), before);
    }
};

TEST_F(LineChangesEF, EButtonsFollowTheSubLinesOfLine14) {
    EXPECT_EQ(LineButtonsE(L("6")), LineButtons{});
    EXPECT_EQ(LineButtonsE(L("14")), (LineButtons{true, false}));
    AddSubLines("E", 14, 1, 3, QStringLiteral("s"));
    for (const char* line : {"14", "14.01", "14.02", "14.03"})
        EXPECT_EQ(LineButtonsE(L(line)), (LineButtons{true, true})) << line;
    // With 14.01 to 14.03 already there this fills all 99 places up to 14.99: inserting ends,
    // deleting stays possible.
    AddSubLines("E", 14, 4, 99, QStringLiteral("s"));
    EXPECT_EQ(LineButtonsE(L("14.50")), (LineButtons{false, true}));
    ExpectRefused(
        "E", [] { InsertLineE(L("14.99")); }, QStringLiteral("No more sub-lines"));
}

TEST_F(LineChangesEF, EInsertAndDeleteKeepTheSubLinesWithoutGaps) {
    AddSubLines("E", 14, 1, 5, QStringLiteral("s"));
    // The new line takes 14.03, and s3 to s5 each move up one hundredth, to 14.04 to 14.06.
    EXPECT_EQ(InsertLineE(L("14.02")), L("14.03"));
    EXPECT_EQ(Rows("E", "14", "15"),
              QStringList({"14:Other adjustments (Specify)", "14.01:s1", "14.02:s2", "14.03:<null>",
                           "14.04:s3", "14.05:s4", "14.06:s5"}));
    // The first delete takes out the empty line and brings s3 to s5 back to 14.03 to 14.05. The
    // second then hits s4, which by now is at 14.04, and s5 closes the gap.
    DeleteLineE(L("14.03"));
    DeleteLineE(L("14.04"));
    EXPECT_EQ(Rows("E", "14", "15"), QStringList({"14:Other adjustments (Specify)", "14.01:s1",
                                                  "14.02:s2", "14.03:s3", "14.04:s5"}));
    // Shifting sub-lines must stop before the next whole line.
    EXPECT_EQ(Lines("E").contains(QStringLiteral("15")), true);

    // Deleting line 14 itself promotes its first sub-line with its own text.
    DeleteLineE(L("14"));
    EXPECT_EQ(Rows("E", "14", "15"), QStringList({"14:s1", "14.01:s2", "14.02:s3", "14.03:s5"}));
    ExpectRefused(
        "E", [] { DeleteLineE(L("6")); }, QStringLiteral("cannot be deleted"));
}

TEST_F(LineChangesEF, AFailedChangeLeavesTheTableAsItWas) {
    AddSubLines("E", 14, 1, 3, QStringLiteral("s"));
    // The trigger goes in after the sub-lines, since their own inserts would set it off too. ABORT
    // undoes only the statement that failed, so rows moved by earlier statements of the same
    // change come back only if the change is rolled back as a whole.
    AddFailingTrigger(*gDB,
                      QStringLiteral("CREATE TRIGGER NoInsert BEFORE INSERT ON E BEGIN SELECT "
                                     "RAISE(ABORT, 'disk I/O error'); END"));
    const QStringList before = TableDump(QStringLiteral("E"));
    EXPECT_THROW(InsertLineE(L("14.01")), DbError);
    EXPECT_EQ(TableDump(QStringLiteral("E")), before);
}

TEST_F(LineChangesEF, E1LinesGetTheirBlocksText) {
    const QString toProvider =
        QStringLiteral("Retroactive lump sums adjustment based on subsequent "
                       "revision of the interim rate - Program to Provider");
    const QString toProgram = QStringLiteral("Retroactive lump sums adjustment based on subsequent "
                                             "revision of the interim rate - Provider to Program");
    Set("E1", "3.03", "Amount", 30.0);
    EXPECT_EQ(InsertLineE1(L("3.02")), L("3.03"));
    EXPECT_EQ(Lines("E1").mid(2, 6), QStringList({"3.01", "3.02", "3.03", "3.04", "3.05", "3.06"}));
    EXPECT_EQ(Cell("E1", "3.03", "Description"), FieldValue(toProvider));
    EXPECT_EQ(Cell("E1", "3.03", "Amount"), FieldValue(0.0));
    EXPECT_TRUE(Cell("E1", "3.03", "Date").isNull());
    EXPECT_EQ(Cell("E1", "3.04", "Amount"), FieldValue(30.0));

    // Lines from 3.50 on form a second block with the opposite direction of payment, so the text
    // depends on the block the new line falls in.
    EXPECT_EQ(InsertLineE1(L("3.54")), L("3.55"));
    EXPECT_EQ(Cell("E1", "3.55", "Description"), FieldValue(toProgram));

    Set("E1", "3.52", "Amount", 52.0);
    DeleteLineE1(L("3.51"));
    EXPECT_EQ(Cell("E1", "3.51", "Amount"), FieldValue(52.0));
    EXPECT_EQ(Rows("E1", "3.5", "3.99").size(), 5);

    EXPECT_EQ(InsertLineE1(L("5.02")), L("5.03"));
    EXPECT_EQ(Cell("E1", "5.03", "Description"),
              FieldValue("Tentative settlement payment after desk review - Program to Provider"));
    EXPECT_EQ(Rows("E1", "5", "5.5").size(), 4);
}

TEST_F(LineChangesEF, E1ButtonsKeepEachBlockBetweenOneAnd49Lines) {
    for (const char* line : {"1", "2", "3.99", "4", "6.01", "6.02", "7"})
        EXPECT_EQ(LineButtonsE1(L(line)), LineButtons{}) << line;
    EXPECT_EQ(LineButtonsE1(L("3.52")), (LineButtons{true, true}));
    AddSubLines("E1", 3, 55, 98, QStringLiteral("p"));
    EXPECT_EQ(LineButtonsE1(L("3.98")), (LineButtons{false, true}));
    EXPECT_EQ(LineButtonsE1(L("3.5")), (LineButtons{false, true}));
    ExpectRefused(
        "E1", [] { InsertLineE1(L("3.60")); }, QStringLiteral("at most 49"));
    // Only 5.01 is left of its block, and a block keeps at least one line.
    gDB->Execute(QStringLiteral("DELETE FROM E1 WHERE LineNum > ? AND LineNum < ?"),
                 {Line("5.01"), Line("5.5")});
    EXPECT_EQ(LineButtonsE1(L("5.01")), (LineButtons{true, false}));
    ExpectRefused(
        "E1", [] { DeleteLineE1(L("5.01")); }, QStringLiteral("last line"));
}

TEST_F(LineChangesEF, F1InsertMovesWholeLinesAndSubLines) {
    Set("F1", "9", "Description", FieldValue("nine"));
    EXPECT_EQ(InsertLineF1(L("5")), L("6"));
    EXPECT_EQ(Lines("F1").mid(4, 7), QStringList({"5", "6", "7", "8", "9", "9.01", "10"}));
    EXPECT_TRUE(Cell("F1", "6", "Description").isNull());
    EXPECT_EQ(Cell("F1", "9.01", "Description"), FieldValue("nine"));

    AddSubLines("F1", 9, 2, 5, QStringLiteral("n"));
    EXPECT_EQ(InsertLineF1(L("9.03")), L("9.04"));
    EXPECT_EQ(Rows("F1", "9.01", "10"), QStringList({"9.01:nine", "9.02:n2", "9.03:n3",
                                                     "9.04:<null>", "9.05:n4", "9.06:n5"}));

    AddSubLines("F1", 31, 1, 2, QStringLiteral("r"));
    Set("F1", "30", "Description", FieldValue("thirty"));
    EXPECT_EQ(InsertLineF1(L("28")), L("29"));
    EXPECT_EQ(Rows("F1", "28", "32"),
              QStringList({"28:Other revenues (Specify)", "28.5:COVID-19 PHE Funding", "29:<null>",
                           "30:", "31:thirty", "31.01:", "31.02:r1", "31.03:r2"}));
}

TEST_F(LineChangesEF, F1DeleteClosesTheBlock) {
    AddSubLines("F1", 9, 1, 1, QStringLiteral("n"));
    Set("F1", "7", "Description", FieldValue("seven"));
    DeleteLineF1(L("6"));
    EXPECT_EQ(Rows("F1", "5", "10"), QStringList({"5:Additions to operating expenses (Specify)",
                                                  "6:seven", "7:", "8:", "9:n1"}));
    AddSubLines("F1", 31, 1, 3, QStringLiteral("r"));
    DeleteLineF1(L("31.01"));
    EXPECT_EQ(Rows("F1", "31", "32"), QStringList({"31:", "31.01:r2", "31.02:r3"}));
}

TEST_F(LineChangesEF, F1ButtonsByLine) {
    const struct {
        const char* line;
        LineButtons buttons;
    } cases[] = {{"5", {true, true}},
                 {"9", {true, true}},
                 {"28", {true, false}},
                 {"30", {true, true}},
                 {"31", {true, true}},
                 {"28.5", {}},
                 {"29", {}},
                 {"10", {}},
                 {"20", {}},
                 {"1", {}},
                 {"16", {}},
                 {"15", {true, true}}};
    for (const auto& c : cases)
        EXPECT_EQ(LineButtonsF1(L(c.line)), c.buttons) << c.line;

    // One row at 9.99 is enough to stop inserts in the whole block, though 9.01 to 9.98 are empty:
    // what counts is whether the last place is taken, not how many rows there are.
    gDB->Execute(QStringLiteral("INSERT INTO F1 (LineNum) VALUES (?)"), {Line("9.99")});
    for (const char* line : {"5", "7", "9", "9.99"})
        EXPECT_EQ(LineButtonsF1(L(line)), (LineButtons{false, true})) << line;

    // Line 28 adds into the other-revenue block, so 31.99 must be free.
    gDB->Execute(QStringLiteral("INSERT INTO F1 (LineNum) VALUES (?)"), {Line("31.99")});
    EXPECT_EQ(LineButtonsF1(L("28")), LineButtons{});
    ExpectRefused(
        "F1", [] { InsertLineF1(L("28")); }, QStringLiteral("line 31.99 is already"));
}

} // namespace
