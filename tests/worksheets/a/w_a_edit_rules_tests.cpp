/*
 * Checks the rules behind the worksheet A edit window: which cells and buttons a line opens, how
 * typed amounts and names are accepted, rounded or cut, and when a cost-center name changes with
 * its amount. The rule functions take plain values and hand back what to store and which box to
 * show, so most tests are tables of cases that need no report. The last test runs against a new
 * report, because there the size of a line's group and the list of rows to edit come from the
 * database.
 */
#include "platform/msgbox.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/w_a_edit_rules.h"

namespace {

// The text must be a valid number, since the parse result is used without a check.
Currency L(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

TEST(EditRulesA, CurrentLineOpensCellsAndButtons) {
    struct Case {
        const char* line;
        int linesInGroup;
        LineRulesA expected; // nameLocked, salariesLocked, add, delete
    };
    for (const Case& c :
         {Case{"1", 1, {true, true, false, false}}, Case{"2.01", 2, {true, true, false, false}},
          Case{"23", 1, {true, false, false, false}}, Case{"12", 1, {false, false, true, false}},
          Case{"12", 2, {false, false, true, true}}, Case{"69.04", 9, {false, false, true, true}},
          Case{"79.09", 10, {false, false, false, true}}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LineRulesForA(L(c.line), c.linesInGroup), c.expected);
    }
}

TEST(EditRulesA, Placeholders) {
    EXPECT_EQ(PlaceholderNameA(L("12")), QStringLiteral("Other General Service (specify)"));
    EXPECT_EQ(PlaceholderNameA(L("69")), QStringLiteral("Other (Specify)"));
    EXPECT_EQ(PlaceholderNameA(L("79")), QStringLiteral("Other Nonreimbursable (Specify)"));
    EXPECT_EQ(PlaceholderNameA(L("79.03")), QStringLiteral("(Specify)"));
    EXPECT_EQ(PlaceholderNameA(L("23")), QString());
}

TEST(EditRulesA, AmountEntries) {
    struct Case {
        const char* typed;
        bool accepted;
        double stored;
        const char* title; // "" when no box
        int icon;
    };
    // The cell holds 77 before each entry. A fraction is rounded to 1235 and reported, text that
    // is no number is refused and leaves the 77, and an empty entry counts as 0 without a box.
    for (const Case& c : {Case{"1234.56", true, 1235, "Entry Warning", vb::Information},
                          Case{"abc", false, 77, "Entry Error", vb::Critical},
                          Case{"", true, 0, "", 0}, Case{"-40", true, -40, "", 0}}) {
        SCOPED_TRACE(c.typed);
        const AmountEntryA entry = CheckAmountEntryA(L("23"), QString::fromLatin1(c.typed), 77.0,
                                                     QStringLiteral("Physician"));
        EXPECT_EQ(entry.accepted, c.accepted);
        EXPECT_EQ(entry.value.toDouble(), c.stored);
        EXPECT_EQ(entry.message.has_value(), *c.title != 0);
        if (entry.message) {
            EXPECT_EQ(entry.message->title, QString::fromLatin1(c.title));
            EXPECT_EQ(entry.message->style, c.icon | vb::OKOnly);
            // The box repeats what the user typed, not the rounded or the kept value.
            EXPECT_TRUE(entry.message->text.contains(QString::fromLatin1(c.typed)));
        }
        EXPECT_FALSE(entry.newName.has_value());
    }
}

TEST(EditRulesA, AmountsStartAndEndANamedCostCenterOnPlaceholderLines) {
    struct Case {
        const char* line;
        FieldValue previous;
        const char* typed;
        const char* name;
        // Three outcomes: no value keeps the name, an empty text clears it for the user to fill
        // in, and a placeholder text puts the placeholder back.
        std::optional<QString> newName;
    };
    const FieldValue empty;
    for (const Case& c : {
             Case{"69", 0.0, "500", "Other (Specify)", QStringLiteral("")},
             Case{"69", empty, "500", "Other (Specify)", QStringLiteral("")},
             Case{"69", 500.0, "0", "Podiatry", QStringLiteral("Other (Specify)")},
             Case{"69", 500.0, "", "Podiatry", QStringLiteral("Other (Specify)")},
             Case{"69.01", 0.0, "500", "(Specify)", QStringLiteral("")},
             Case{"69.01", 500.0, "0", "Podiatry", std::nullopt}, // sub-lines keep their name
             Case{"69", 0.0, "500", "Podiatry", std::nullopt},    // already named
             Case{"12", 0.0, "500", "Other General Service (Specify)", std::nullopt}, // case
             Case{"79", 300.0, "500", "Other Nonreimbursable (Specify)", std::nullopt},
             Case{"23", 0.0, "500", "(Specify)", std::nullopt},
         }) {
        SCOPED_TRACE(std::string(c.line) + " " + c.typed + " " + c.name);
        const AmountEntryA entry = CheckAmountEntryA(L(c.line), QString::fromLatin1(c.typed),
                                                     c.previous, QString::fromLatin1(c.name));
        EXPECT_EQ(entry.newName, c.newName);
    }
    // A refused entry changes no name.
    EXPECT_FALSE(
        CheckAmountEntryA(L("69"), QStringLiteral("abc"), 0.0, QStringLiteral("Other (Specify)"))
            .newName);
}

TEST(EditRulesA, CostCenterNames) {
    const NameEntryA trimmed = CheckCostCenterEntryA(QStringLiteral("  Podiatry  "));
    EXPECT_EQ(trimmed.name, QStringLiteral("Podiatry"));
    EXPECT_FALSE(trimmed.message);
    EXPECT_EQ(CheckCostCenterEntryA(FieldValue::null()).name, QString());

    // 40 characters against a limit of 36: the entry is not refused but cut to its first 36, and
    // the box tells the user.
    const QString forty = QStringLiteral("0123456789").repeated(4);
    const NameEntryA cut = CheckCostCenterEntryA(forty);
    EXPECT_EQ(cut.name, forty.left(36));
    ASSERT_TRUE(cut.message);
    EXPECT_EQ(*cut.message,
              (EntryMessageA{QStringLiteral("Descriptions must be 36 characters or less."),
                             vb::Critical | vb::OKOnly, QStringLiteral("Entry Error")}));
}

// Gives the tests that need a report in the database a suite of their own, apart from the plain
// ones above.
class EditRulesOnReport : public FamilyAFixture {};

TEST_F(EditRulesOnReport, GroupsAreCountedAndTotalLinesLeftOut) {
    EXPECT_EQ(CurrentLineRulesA(L("12")), (LineRulesA{false, false, true, false}));
    gDB->Execute(QStringLiteral("INSERT INTO A (LineNum, CCGroup) VALUES (?, 1201)"), {L("12.01")});
    EXPECT_EQ(CountGroupLinesA(L("12.01")), 2);
    EXPECT_EQ(CurrentLineRulesA(L("12.01")), (LineRulesA{false, false, true, true}));

    const RecordSourceA source = EditRecordSourceA();
    // Runs the window's own query with its parameters, so the order checked below is the one the
    // query itself gives.
    Recordset rows = gDB->OpenSnapshot(source.sql, source.params);
    QStringList lines;
    for (; !rows.Eof(); rows.MoveNext())
        lines << rows.Field(QStringLiteral("LineNum")).toText();
    EXPECT_EQ(lines.size(), 50 + 1 - 7); // a 2023 report's lines, one sub-line, no totals
    EXPECT_EQ(lines.first(), QStringLiteral("1"));
    EXPECT_EQ(lines.mid(10, 3), QStringList({"12", "12.01", "23"}));
    for (const char* total : {"8", "13", "37", "50", "70", "80", "100"})
        EXPECT_FALSE(lines.contains(QString::fromLatin1(total))) << total;
    EXPECT_EQ(rows.FieldCount(), 10);
}

} // namespace
