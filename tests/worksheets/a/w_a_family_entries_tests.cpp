// The cell checks and the line rules of the and A-2-1 edit windows, with the
// boxes they show and the line numbers Add and Delete leave.

#include "platform/engine_error.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/w_a_family_entries.h"

namespace {

// Follows rows through Add and Delete. Fill writes rows whose text remembers their first number,
// and Lines shows number and text together, so "16|t15" reads as the row that was 15 and is now
// 16.
class FamilyEntries : public FamilyAFixture {
protected:
    QStringList Lines(const char* table) {
        QStringList lines;
        // A Null text is read as empty and the bar left at the end is cut off, so a row that Add
        // has just made shows as its bare number, like "15".
        for (const QString& row :
             Rows(QStringLiteral("SELECT LineNum, IFNULL(%1, '') FROM %2 ORDER BY LineNum")
                      .arg(QString::fromLatin1(TagColumn(table)), QString::fromLatin1(table))))
            lines << row.chopped(row.endsWith(u'|') ? 1 : 0);
        return lines;
    }
    // Each row tagged with its first line number, so moves can be followed.
    void Fill(const char* table, const QStringList& lines) {
        // Clears the entry lines first, so a test can call Fill several times and start anew each
        // time; an empty list leaves just the totals line, where the table has one.
        gDB->Execute(
            QStringLiteral("DELETE FROM %1 WHERE LineNum < ?").arg(QString::fromLatin1(table)),
            {Line(KeptFrom(table))});
        for (const QString& line : lines)
            gDB->Execute(
                QStringLiteral("INSERT INTO %1 (LineNum, %2) VALUES (?, ?)")
                    .arg(QString::fromLatin1(table), QString::fromLatin1(TagColumn(table))),
                {*Currency::parse(line), QStringLiteral("t") + line});
    }
    // The first line Fill keeps: the totals lines stay.
    static const char* KeptFrom(const char* table) {
        const std::string name(table);
        // Part II has no totals line, and 100 lies above the numbers it uses here, so Fill empties
        // it.
        return name == "A21p1" ? "5" : name == "A2" ? "50" : "100";
    }
    static const char* TagColumn(const char* table) {
        const std::string name(table);
        // The text column of each table. It is also where a totals line has its name, which is why
        // Lines shows "50|TOTAL" untagged.
        if (name == "A1")
            return "Explanation";
        if (name == "A2")
            return "Description";
        return "Col_2";
    }
    static Currency L(const char* text) { return Line(text).toCurrency(); }
    // Stands in for the message boxes: a test announces the text it expects before the call that
    // shows the box, and can look at the shown boxes afterwards.
    ScriptedMessageBoxes boxes_;
};

TEST_F(FamilyEntries, CostCenterLinesAreRefusedByTheirNumber) {
    struct Case {
        FieldValue entered;
        bool zeroAllowed;
        const char* box; // "" when none
        FieldValue name; // of an accepted line
    };
    // Zero means no cost center: accepted with a Null name where the caller allows it, refused as
    // an invalid number where not. A total line gets a message different from that of a line that
    // does not exist.
    const Case cases[] = {
        {Line("23"), true, "", "Physician"},
        {13.0, true, "Invalid Cost Center number, Subtotal - Total Overhead is not allowed.", {}},
        {Line("100"), false, " is not allowed.", {}},
        {Line("999"), true, "Invalid Cost Center number", {}},
        {0.0, true, "", FieldValue::null()},
        {0.0, false, "Invalid Cost Center number", {}},
        // A number beyond Currency's range names no line.
        {1e300, true, "Invalid Cost Center number", {}},
        {"-1e300", true, "Invalid Cost Center number", {}},
    };
    for (const Case& c : cases) {
        if (*c.box)
            boxes_.expect(QString::fromLatin1(c.box));
        const CostCenterLineEntry entry = CheckCostCenterLineEntry(c.entered, c.zeroAllowed);
        // An entry is accepted exactly when the case names no box.
        EXPECT_EQ(entry.accepted, !*c.box) << c.entered.toText().toStdString();
        if (entry.accepted) {
            EXPECT_EQ(entry.name, c.name) << c.entered.toText().toStdString();
        }
    }
    // All but the first case and the allowed zero show a box, which makes six of eight.
    ASSERT_EQ(boxes_.shown().size(), 6u);
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Entry Error"));
    EXPECT_EQ(boxes_.shown()[0].icon(), vb::Critical);
}

TEST_F(FamilyEntries, LetterAndTextCells) {
    struct Case {
        // The check to call is part of the case, so one loop covers the four cell checks that
        // share this signature.
        CheckedEntry (*check)(const FieldValue&);
        const char* typed;
        bool accepted;
        const char* stored;
        const char* box;
    };
    const QString longText = QString(40, u'd');
    // Accepted letters are stored in upper case, and a basis entry keeps just its first letter, so
    // "a-cost" becomes "A". A refused entry comes back as typed. A description that fits keeps its
    // outer blanks.
    const Case cases[] = {
        {CheckReclassificationCode, "ab", true, "AB", ""},
        {CheckReclassificationCode, "", true, "", ""},
        {CheckReclassificationCode, "abc", false, "abc", "either one or two letters"},
        {CheckBasisEntry, "b", true, "B", ""},
        {CheckBasisEntry, "a-cost", true, "A", ""},
        {CheckBasisEntry, " ", true, " ", ""},
        {CheckBasisEntry, "x", false, "x", "Basis/Code may only 'A' or 'B'"},
        {CheckSymbolEntry, "g", true, "G", ""},
        {CheckSymbolEntry, "H", false, "H", "letters 'A' through 'G'"},
        {CheckSymbolEntry, "AB", false, "AB", "letters 'A' through 'G'"},
        {CheckSymbolEntry, "1", false, "1", "letters 'A' through 'G'"},
        {CheckRelatedDescription, "  Family  ", true, "  Family  ", ""},
    };
    BeepCounter beeps;
    int refused = 0;
    for (const Case& c : cases) {
        if (*c.box)
            boxes_.expect(QString::fromLatin1(c.box));
        const CheckedEntry entry = c.check(FieldValue(c.typed));
        EXPECT_EQ(entry.accepted, c.accepted) << c.typed;
        EXPECT_EQ(entry.value.toText(), QString::fromLatin1(c.stored)) << c.typed;
        refused += c.accepted ? 0 : 1;
    }
    // One beep for each refusal and none for an accepted entry. It is compared before the cut
    // below, so that entry does not enter the count.
    EXPECT_EQ(beeps.count(), refused);

    boxes_.expect(QStringLiteral("This field may only be 36 characters long, entry truncated."));
    // A blank and 40 letters, 41 characters in all. The result is 36 letters, so the blank goes
    // before the text is cut; cutting first would leave at most 35 letters.
    const CheckedEntry cut = CheckRelatedDescription(FieldValue(QStringLiteral(" ") + longText));
    EXPECT_TRUE(cut.accepted);
    EXPECT_EQ(cut.value.toText(), QString(36, u'd'));
}

TEST_F(FamilyEntries, A2DescriptionFollowsTheFirstAmountOfAFreeLine) {
    const FieldValue none = FieldValue::null();
    const FieldValue placeholder14("Other adjustments (specify)");
    // A Null result means that the description is to be cleared, which differs from no result at
    // all, meaning it stays as it is.
    EXPECT_EQ(DescriptionAfterAmountA2(L("14"), none, 10.0, placeholder14), none);
    EXPECT_EQ(DescriptionAfterAmountA2(L("14"), 10.0, 0.0, "Parking"), placeholder14);
    EXPECT_EQ(DescriptionAfterAmountA2(L("20"), 0.0, 5.0, "(Specify)"), none);
    EXPECT_FALSE(DescriptionAfterAmountA2(L("20"), 0.0, 5.0, "Parking"));
    EXPECT_FALSE(DescriptionAfterAmountA2(L("20"), 5.0, 0.0, "Parking"));
    EXPECT_FALSE(DescriptionAfterAmountA2(L("5"), 0.0, 5.0, "(Specify)"));
}

TEST_F(FamilyEntries, A2AddsAndDeletesAmongTheFreeLines) {
    // Add on line 3 goes after 14; the later lines move one place, those from 49 by 0.01.
    Fill("A2", {"1", "2", "3", "14", "15", "48.5", "49", "49.01"});
    EXPECT_EQ(AddLineA2(L("3")), L("15"));
    EXPECT_EQ(Lines("A2"), QStringList({"1|t1", "2|t2", "3|t3", "14|t14", "15", "16|t15",
                                        "49.01|t49", "49.02|t49.01", "49.5|t48.5", "50|TOTAL"}));
    Fill("A2", {"14", "49", "49.01"});
    // From 49 on the next free place is 0.01 further, so the new row takes 49.01 and the old 49.01
    // becomes 49.02.
    EXPECT_EQ(AddLineA2(L("49")), L("49.01"));
    EXPECT_EQ(Lines("A2"), QStringList({"14|t14", "49|t49", "49.01", "49.02|t49.01", "50|TOTAL"}));
    // Delete moves every later line below 50 down by 1, sub-lines too.
    DeleteLineA2(L("49"));
    // With 49 gone, the untagged 49.01 becomes 48.01 and 49.02 becomes 48.02; the total stays at
    // 50.
    EXPECT_EQ(Lines("A2"), QStringList({"14|t14", "48.01", "48.02|t49.01", "50|TOTAL"}));

    // With line 49.99 in use nothing can be added: it would move onto the total.
    Fill("A2", {"14", "49.99"});
    EXPECT_FALSE(CanAddLineA2());
    // The state before the refused call, to show that no row has moved when the exception arrives.
    const QStringList before = Lines("A2");
    EXPECT_THROW(AddLineA2(L("14")), EngineError);
    EXPECT_EQ(Lines("A2"), before);
}

TEST_F(FamilyEntries, A21RowsMoveAlongTheirSequence) {
    Fill("A21p1", {"1", "2", "3", "4", "4.01"});
    EXPECT_EQ(AddRowA21p1(L("2")), L("3"));
    EXPECT_EQ(Lines("A21p1"),
              QStringList({"1|t1", "2|t2", "3", "4|t3", "4.01|t4", "4.02|t4.01", "5|TOTALS"}));
    Fill("A21p1", {"1", "2", "3", "4", "4.01"});
    // Deleting goes back along the same sequence, so 4.01 becomes 4 and no gap is left.
    DeleteRowA21p1(L("2"));
    EXPECT_EQ(Lines("A21p1"), QStringList({"1|t1", "2|t3", "3|t4", "4|t4.01", "5|TOTALS"}));
    Fill("A21p1", {});
    EXPECT_EQ(AddRowA21p1(L("0")), L("1"));
    Fill("A21p1", {"4.99"});
    EXPECT_TRUE(HasLastRowA21p1());

    Fill("A21p2", {"6", "7", "8", "9", "10"});
    // Part II counts from 6 to 10 and then in hundredths, so the row at 10 moves to 10.01 to make
    // room.
    EXPECT_EQ(AddRowA21p2(L("7")), L("8"));
    EXPECT_EQ(Lines("A21p2"), QStringList({"6|t6", "7|t7", "8", "9|t8", "10|t9", "10.01|t10"}));
    EXPECT_EQ(AddRowA21p2(L("10.01")), L("10.02"));
    DeleteRowA21p2(L("6"));
    // Each row moves back one place, the two untagged ones too: 8 becomes 7, 10.01 becomes 10 and
    // 10.02 becomes 10.01.
    EXPECT_EQ(Lines("A21p2"), QStringList({"6|t7", "7", "8|t8", "9|t9", "10|t10", "10.01"}));
    Fill("A21p2", {});
    EXPECT_EQ(AddRowA21p2(L("5")), L("6"));
}

TEST_F(FamilyEntries, A1AddsAfterTheSelectedLineOrAtTheEnd) {
    Fill("A1", {"1", "2", "3", "4", "5"});
    // The first argument is the selected line and the second the last one in use. A-1 counts in
    // whole numbers, so 4 and 5 move to 5 and 6 while the total stays at 100.
    EXPECT_EQ(AddLineA1(L("3"), L("5")), L("4"));
    EXPECT_EQ(Lines("A1"), QStringList({"1|t1", "2|t2", "3|t3", "4", "5|t4", "6|t5",
                                        "100|TOTAL RECLASSIFICATIONS"}));
    // Without a selected line the new one goes behind the last, 6, and nothing else moves.
    EXPECT_EQ(AddLineA1(std::nullopt, L("6")), L("7"));
    DeleteLineA1(L("3"));
    EXPECT_EQ(Lines("A1"), QStringList({"1|t1", "2|t2", "3", "4|t4", "5|t5", "6",
                                        "100|TOTAL RECLASSIFICATIONS"}));
    EXPECT_EQ(CountEntryLinesA1(), 6);
    Fill("A1", {});
    // Neither a selected nor a last line means an empty worksheet, whose first line is 1.
    EXPECT_EQ(AddLineA1(std::nullopt, std::nullopt), L("1"));
}

} // namespace
