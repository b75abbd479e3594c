#include "tests/support/failing_trigger.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/w_a_line_changes.h"

#include <QStringList>

namespace {

// This text and the next contain the number of the deleted line as it was before the renumbering,
// so a test that expects them has to delete 12.01.
const QString kA1Message =
    QStringLiteral("One or more lines refering to Cost Center 12.01 have been modified in "
                   "Worksheet A-1");
const QString kA2Message =
    QStringLiteral("One or more lines refering to Cost Center 12.01 have been modified in "
                   "Worksheet A-2");
// Speaks of removal because a delete drops the A21p1 rows that refer to the line, while A1 and A2
// keep their rows and only lose the reference.
const QString kA21p1Message =
    QStringLiteral("One or more lines refering to this Cost Center have been removed from "
                   "Worksheet A-2-1 Part II");

// Group 12 split into named sub-lines, with references to it from and A-2-1
// Part I. Each reference carries its line's name, so a moved reference shows whether its
// name still matches.
class LineChanges : public FamilyAFixture {
protected:
    void SetUp() override {
        FamilyAFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the UPDATE would run even though the setup had failed.
        if (HasFatalFailure())
            return;
        gDB->Execute(QStringLiteral("UPDATE A SET CostCenter = 'Dental' WHERE LineNum = ?"),
                     {Line("12")});
    }

    // The count may be at most 3, the number of names in the array.
    void AddSubLines(int count) {
        static const char* const names[] = {"Laundry", "Security", "Parking"};
        for (int i = 1; i <= count; ++i) {
            // A tick is a ten-thousandth, so 100 ticks are 0.01. For i = 2 the line is 12.02,
            // which is 120200 ticks and gives CCGroup 1202.
            const Currency line = Currency::fromWhole(12) + Currency::fromTicks(100 * i);
            gDB->Execute(
                QStringLiteral("INSERT INTO A (LineNum, CCGroup, CostCenter) VALUES (?, ?, ?)"),
                {line, static_cast<int32_t>(line.ticks() / 100),
                 QString::fromLatin1(names[i - 1])});
        }
    }
    // One A-1 entry, named after the lines it refers to.
    void Reclassify(int entry, const char* increase, const char* decrease) {
        // Col_2 to Col_4 hold the name, line and amount of the increase side, Col_5 to Col_7 those
        // of the decrease side. Both amounts are 10, so a cleared side is easy to see in the dump.
        gDB->Execute(
            QStringLiteral("INSERT INTO A1 (LineNum, Col_1, Col_2, Col_3, Col_4, Col_5, Col_6, "
                           "Col_7) VALUES (?, 'A', ?, ?, 10, ?, ?, 10)"),
            {Currency::fromWhole(entry), NameOf(increase), Line(increase), NameOf(decrease),
             Line(decrease)});
    }
    void Adjust(int a2Line, const char* line) {
        gDB->Execute(QStringLiteral("UPDATE A2 SET Col_3 = ?, Col_4 = ? WHERE LineNum = ?"),
                     {NameOf(line), Line(line), Currency::fromWhole(a2Line)});
    }
    // A-2-1 Part I row; the amount in column 4 tells the rows apart after they move.
    void AddRelated(const char* row, const char* line, double amount) {
        gDB->Execute(
            QStringLiteral("INSERT INTO A21p1 (LineNum, Col_1, Col_2, Col_4) VALUES (?, ?, ?, ?)"),
            {Line(row), Line(line), NameOf(line), amount});
    }
    // Reads the name as it stands at the time of the call, so a reference added after a rename
    // would get the new name. Returning the FieldValue keeps Null apart from empty text.
    FieldValue NameOf(const char* line) {
        return gDB->QueryValue(QStringLiteral("SELECT CostCenter FROM A WHERE LineNum = ?"),
                               {Line(line)});
    }

    // The upper bound leaves 13 out and takes in every 12.xx, so a sub-line with an unexpected
    // number would show up too. In the dumps a cell without a value appears as ~.
    static QStringList Group12() {
        return Rows(QStringLiteral("SELECT LineNum, CCGroup, CostCenter FROM A WHERE LineNum "
                                   ">= ? AND LineNum < ? ORDER BY LineNum"),
                    {Line("12"), Line("13")});
    }
    static QStringList A1Entries() {
        return Rows(QStringLiteral("SELECT LineNum, Col_2, Col_3, Col_4, Col_5, Col_6, Col_7 "
                                   "FROM A1 WHERE LineNum < ? ORDER BY LineNum"),
                    {Line("100")});
    }
    static QStringList A2Lines() {
        return Rows(QStringLiteral(
                        "SELECT LineNum, Col_3, Col_4 FROM A2 WHERE LineNum <= ? ORDER BY LineNum"),
                    {Line("4")});
    }
    static QStringList A21p1Rows() {
        return Rows(
            QStringLiteral("SELECT LineNum, Col_1, Col_2, Col_4 FROM A21p1 ORDER BY LineNum"));
    }
    // Takes in the whole of A, not just group 12, so a change that strays into another group is
    // noticed. The amount columns of A and the A2 lines after 4 are not part of it.
    static QStringList Everything() {
        return Rows(QStringLiteral("SELECT LineNum, CCGroup, CostCenter FROM A ORDER BY LineNum")) +
               A1Entries() + A2Lines() + A21p1Rows();
    }

    // The hook captures the fixture by pointer, so it must not be called after the test has ended.
    // An entry is added even for an empty argument, so the list also counts the calls.
    RefreshWorksheetFormsHook Recorder() {
        return [this](const QString& skip) { refreshes_ << skip; };
    }
    QStringList refreshes_;
};

TEST_F(LineChanges, InsertMovesTheLaterLinesOfTheGroupAndTheirReferences) {
    AddSubLines(2);
    Reclassify(1, "12.01", "12.02");
    // Neither side may change here: 12 lies before the insertion point and 69 is in another group.
    Reclassify(2, "12", "69");
    Adjust(3, "12.02");
    Adjust(4, "12");
    AddRelated("1", "12.01", 1);
    AddRelated("2", "12", 2);

    EXPECT_EQ(InsertSubLineA(*Currency::parse(u"12"), Recorder()), Line("12.01").toCurrency());

    // The new line gets its number and CCGroup but no name; the names of the moved lines travel
    // with them.
    EXPECT_EQ(Group12(), QStringList({"12|1200|Dental", "12.01|1201|~", "12.02|1202|Laundry",
                                      "12.03|1203|Security"}));
    // Laundry keeps its name while its number goes from 12.01 to 12.02, so the entry still means
    // the same cost center.
    EXPECT_EQ(A1Entries(), QStringList({"1|Laundry|12.02|10|Security|12.03|10",
                                        "2|Dental|12|10|Other (Specify)|69|10"}));
    EXPECT_EQ(A2Lines(), QStringList({"1|Buildings and Fixtures|1", "2|Movable Equipment|2",
                                      "3|Security|12.03", "4|Dental|12"}));
    EXPECT_EQ(A21p1Rows(), QStringList({"1|12.02|Laundry|1", "2|12|Dental|2", "5|~|TOTALS|~"}));
    EXPECT_EQ(refreshes_, QStringList({QString()}));
    // The amounts of a new table are Null, and an insert must leave them so instead of storing 0
    // in the new or moved lines.
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM A WHERE Col_1 IS NOT NULL OR "
                                             "Col_2 IS NOT NULL"))
                  .toDouble(),
              0);
}

// With 12.02 as the last line of the group nothing has to move, so the new 12.03 must be the only
// difference.
TEST_F(LineChanges, InsertAfterTheLastLineChangesNothingElse) {
    AddSubLines(2);
    Reclassify(1, "12.01", "12.02");
    AddRelated("1", "12.02", 1);
    QStringList before = Everything();

    EXPECT_EQ(InsertSubLineA(*Currency::parse(u"12.02")), Line("12.03").toCurrency());

    QStringList after = Everything();
    // Returns true only if the new row was found, and takes it out so that the rest can be
    // compared with the earlier dump.
    EXPECT_TRUE(after.removeOne(QStringLiteral("12.03|1203|~")));
    EXPECT_EQ(after, before);
}

TEST_F(LineChanges, InsertAndDeleteAreRefusedOutsideTheGroupRules) {
    for (int i = 1; i <= 9; ++i)
        gDB->Execute(QStringLiteral("INSERT INTO A (LineNum, CCGroup) VALUES (?, ?)"),
                     {Currency::fromWhole(79) + Currency::fromTicks(100 * i), 7900 + i});
    const QStringList before = Everything();
    struct Case {
        const char* line;
        bool insert;
    };
    for (const Case& c : {Case{"23", true}, Case{"23", false}, Case{"13", true},
                          Case{"79", true},    // ten lines already
                          Case{"69", false},   // a group's only line
                          Case{"12.05", true}, // no such line
                          Case{"12.05", false}}) {
        SCOPED_TRACE(std::string(c.line) + (c.insert ? " insert" : " delete"));
        const Currency line = Line(c.line).toCurrency();
        if (c.insert)
            EXPECT_FALSE(InsertSubLineA(line, Recorder()).has_value());
        else
            EXPECT_FALSE(DeleteLineA(line, Recorder()));
    }
    // Compared once after the whole loop, so a mismatch here does not tell which case caused it.
    EXPECT_EQ(Everything(), before);
    EXPECT_TRUE(refreshes_.isEmpty());
}

// Deleting 12.01 takes Laundry away; Security moves from 12.02 to 12.01 and Parking from 12.03 to
// 12.02. References to the deleted line must be dealt with before that renumbering, or they would
// be mistaken for references to Security.
TEST_F(LineChanges, DeleteClearsOrRemovesTheReferencesAndClosesTheGap) {
    AddSubLines(3);
    Reclassify(1, "12.01", "69");    // increase side names the deleted line
    Reclassify(2, "12.03", "12.01"); // decrease side does, the other side moves down
    Reclassify(3, "12.02", "12");
    Adjust(3, "12.01");
    Adjust(4, "12.03");
    AddRelated("1", "12.02", 1);
    AddRelated("2", "12.01", 2);
    AddRelated("3", "12", 3);
    AddRelated("4", "12.01", 4);
    // 4.01 and 4.02 sort between row 4 and the totals row 5, which gives six rows to close up
    // after two are removed.
    AddRelated("4.01", "12.03", 5);
    AddRelated("4.02", "12.02", 6);

    ScriptedMessageBoxes boxes;
    // There is one message for each table, not for each reference: two A21p1 rows go, yet their
    // message is expected once.
    boxes.expect(kA1Message).expect(kA2Message).expect(kA21p1Message);
    EXPECT_TRUE(DeleteLineA(*Currency::parse(u"12.01"), Recorder()));

    EXPECT_EQ(Group12(),
              QStringList({"12|1200|Dental", "12.01|1201|Security", "12.02|1202|Parking"}));
    // Only the side that names the deleted line is emptied, with its amount. The other side keeps
    // its amount of 10 and follows its line to the new number.
    EXPECT_EQ(A1Entries(), QStringList({"1|~|~|~|Other (Specify)|69|10", "2|Parking|12.02|10|~|~|~",
                                        "3|Security|12.01|10|Dental|12|10"}));
    EXPECT_EQ(A2Lines(), QStringList({"1|Buildings and Fixtures|1", "2|Movable Equipment|2",
                                      "3|~|~", "4|Parking|12.02"}));
    // Rows 2 and 4 are gone; the later rows close up to 1 to 4 with no gap.
    EXPECT_EQ(A21p1Rows(), QStringList({"1|12.01|Security|1", "2|12|Dental|3", "3|12.02|Parking|5",
                                        "4|12.01|Security|6", "5|~|TOTALS|~"}));
    // Fatal on purpose, since the next lines index into the list.
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].style, vb::OKOnly);
    EXPECT_EQ(boxes.shown()[0].title, kProgramTitle);
    // One refresh covers the whole delete, although four tables have changed.
    EXPECT_EQ(refreshes_, QStringList({QString()}));
}

TEST_F(LineChanges, DeleteClearsBothSidesOfAnEntryThatNamesTheLineTwice) {
    AddSubLines(2);
    Reclassify(1, "12.01", "12.01");
    ScriptedMessageBoxes boxes;
    // Both sides of the entry are cleared, but the A1 message comes only once.
    boxes.expect(kA1Message);

    DeleteLineA(*Currency::parse(u"12.01"));

    // Neither side may be left pointing at 12.01, which is now the former 12.02.
    EXPECT_EQ(A1Entries(), QStringList({"1|~|~|~|~|~|~"}));
}

TEST_F(LineChanges, DeletingTheFirstLineGivesItsNumberToTheNextWithoutAMessage) {
    AddSubLines(1);
    ScriptedMessageBoxes boxes; // any box fails the test

    EXPECT_TRUE(DeleteLineA(*Currency::parse(u"12")));

    EXPECT_EQ(Group12(), QStringList({"12|1200|Laundry"}));
}

// A statement that fails part-way must leave every table as it was: no line parked above
// 1000, no half-moved references, no message.
TEST_F(LineChanges, AFailingChangeLeavesEveryTableAsItWas) {
    AddSubLines(2);
    Reclassify(1, "12.01", "12.02");
    // Each of the three changes has to update this A2 row, or the trigger would not fire: insert
    // and delete renumber 12.02, and rename rewrites its name. It must be written before the
    // trigger exists, because Adjust is itself an UPDATE on A2.
    Adjust(3, "12.02");
    AddRelated("1", "12.01", 1);
    AddRelated("2", "12.02", 2);
    const QStringList before = Everything();
    // ABORT undoes only the statement that failed. What earlier statements did to the other tables
    // comes back only if the whole change is rolled back, which the dumps verify.
    AddFailingTrigger(*gDB, QStringLiteral("CREATE TRIGGER refuse_a2 BEFORE UPDATE ON A2 BEGIN "
                                           "SELECT RAISE(ABORT, 'refused'); END"));
    ScriptedMessageBoxes boxes; // the messages of a rolled-back delete are not shown

    EXPECT_THROW(InsertSubLineA(*Currency::parse(u"12"), Recorder()), DbError);
    EXPECT_EQ(Everything(), before);
    EXPECT_THROW(DeleteLineA(*Currency::parse(u"12.01"), Recorder()), DbError);
    EXPECT_EQ(Everything(), before);
    EXPECT_THROW(
        RenameCostCenterA(*Currency::parse(u"12.02"), QStringLiteral("Gift Shop"), Recorder()),
        DbError);
    EXPECT_EQ(Everything(), before);
    // The hook may run only after a change has succeeded, so three failed changes leave the list
    // empty.
    EXPECT_TRUE(refreshes_.isEmpty());
}

TEST_F(LineChanges, RenameStoresTheNameAsTypedInEveryCopy) {
    AddSubLines(2);
    Reclassify(1, "12.01", "12.02");
    Reclassify(2, "12.02", "12.01");
    Adjust(3, "12.01");
    AddRelated("1", "12.01", 1);
    AddRelated("2", "12.02", 2);
    // The two kinds of quote and the semicolon would break a statement that had the name pasted
    // into its text; they must come back unaltered from all four tables.
    const QString name = QStringLiteral("Mom's \"Helper\"; DROP");

    RenameCostCenterA(*Currency::parse(u"12.01"), name, Recorder());

    const QString& n = name;
    EXPECT_EQ(Group12(), QStringList({"12|1200|Dental", "12.01|1201|" + n, "12.02|1202|Security"}));
    EXPECT_EQ(A1Entries(), QStringList({"1|" + n + "|12.01|10|Security|12.02|10",
                                        "2|Security|12.02|10|" + n + "|12.01|10"}));
    EXPECT_EQ(A2Lines(), QStringList({"1|Buildings and Fixtures|1", "2|Movable Equipment|2",
                                      "3|" + n + "|12.01", "4|~|~"}));
    EXPECT_EQ(A21p1Rows(),
              QStringList({"1|12.01|" + n + "|1", "2|12.02|Security|2", "5|~|TOTALS|~"}));
    // A rename hands "A" to the hook, where insert and delete hand over an empty string.
    EXPECT_EQ(refreshes_, QStringList({QStringLiteral("A")}));

    // A cleared name is an empty text, not Null.
    RenameCostCenterA(*Currency::parse(u"12.01"), QString());
    // In SQL a comparison with Null is not true, so Col_2 = '' counts only a stored empty text.
    // The 1 is the single row that refers to 12.01.
    EXPECT_EQ(
        gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM A21p1 WHERE Col_2 = ''")).toDouble(),
        1);
    EXPECT_EQ(NameOf("12.01"), FieldValue(QStringLiteral("")));
}

} // namespace
