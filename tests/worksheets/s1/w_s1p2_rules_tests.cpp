/*
 * Checks the rules, layouts and edits of a site report directly, with no window open. Typed
 * entries run through RunAll, which builds an S1p2CellEntry, passes it to CheckS1p2Cell and
 * compares the message boxes, the cancel flag and the resulting text. The layout tests ask
 * EditLayoutS1p2 and ViewLayoutS1p2 which columns, buttons and commands are open, and the edit
 * tests change S1p2r00 or S1p1 and read the rows back. The fixture's period dates and tables are
 * shared state, so a test that needs another period or extra rows sets them before calling the
 * rules.
 */
#include "tests/support/test_responder.h"
#include "tests/worksheets/s1/s1_fixture.h"
#include "worksheets/s1/w_s1p2_cell_rules.h"
#include "worksheets/s1/w_s1p2_edits.h"
#include "worksheets/s1/w_s1p2_layout.h"

#include <stdexcept>

namespace {

// A report for the calendar year 2017 with S-1 Part I and site report 00.
class S1p2RulesTest : public S1Fixture {
protected:
    void SetUp() override {
        S1Fixture::SetUp();
        // The grant date cases depend on this period: 01/01/2017 and 12/31/2017 are accepted,
        // 01/01/2018 is refused.
        gFYStart = ToDateValue(QDateTime(QDate(2017, 1, 1), QTime(0, 0)));
        SetPeriodEnd(2017, 12, 31);
        MakeTableS1p1();
        MakeTableS1p2(0);
    }

    const QString kTable = QStringLiteral("S1p2r00");

    // The column number is formatted into the SQL because a column name cannot be a bound
    // parameter; the value and the line are bound. It is an UPDATE, so a line that is not in the
    // table stays absent.
    void SetCell(const char* line, int col, const FieldValue& value) {
        gDB->Execute(QStringLiteral("UPDATE S1p2r00 SET Col_%1 = ? WHERE LineNum = ?").arg(col),
                     {value, L(line)});
    }
    // Inserts a line with a fixed description, so a test can tell whether a later Add copied it.
    // Columns other than these three are left out of the INSERT.
    void AddRow(const char* line, const char* col1) {
        gDB->Execute(QStringLiteral("INSERT INTO S1p2r00 (LineNum, Description, Col_1) VALUES "
                                    "(?, 'grant', ?)"),
                     {L(line), QString::fromLatin1(col1)});
    }
    // Heading columns count grid columns, one higher than the worksheet column a case names:
    // column 2 is found at gridColumn 3. A line without a heading for that column gives a null
    // string.
    static QString HeadingOf(const Currency& line, int column) {
        for (const S1p1Heading& heading : HeadingsS1p2(line))
            if (heading.gridColumn == column + 1)
                return heading.caption;
        return QString();
    }

    struct Case {
        const char* line;
        int column;
        const char* typed;
        bool cancel;
        const char* stored; // the cell's text once accepted
        // The expected box texts in the order they appear; an empty list means that no box may be
        // shown.
        QStringList boxes;
        const char* column1 = "";
    };
    void RunAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.line) + " col " + std::to_string(c.column) + " " + c.typed);
            // A new responder for each case, so the count of shown boxes starts at zero and a
            // failure does not spill into the next case.
            ScriptedMessageBoxes boxes;
            for (const QString& box : c.boxes)
                boxes.expect(box);
            S1p2CellEntry entry;
            entry.line = L(c.line).toCurrency();
            entry.column = c.column;
            // The heading is looked up from the line and not written in the case, so a case also
            // fails if the line carries the wrong heading.
            entry.heading = HeadingOf(entry.line, c.column);
            entry.cellText = QString::fromLatin1(c.typed);
            entry.rowColumn1 = QString::fromLatin1(c.column1);
            const S1p2CellResult result = CheckS1p2Cell(entry);
            EXPECT_EQ(boxes.shown().size(), size_t(c.boxes.size()));
            EXPECT_EQ(result.cancel, c.cancel);
            // A cancelled entry has no accepted text to compare, so the stored value of such a
            // case is not used.
            if (!c.cancel) {
                EXPECT_EQ(result.cellText, QString::fromLatin1(c.stored));
            }
        }
    }
};

const QString kCut = QStringLiteral("Too many characters. This field will be truncated.");

TEST_F(S1p2RulesTest, HeadingRulesTakeYesNoAnswersAndDates) {
    RunAll({
        {"5", 1, "Y", false, "Y", {}},
        {"5", 1, "n", false, "n", {}},
        {"16", 1, "Yes", false, "Yes", {}},
        {"7", 1, "No", false, "No", {}},
        {"13", 1, "Maybe", true, "", {kCut, "only accepts Yes or No."}},
        {"6.02",
         2,
         "01/01/2018",
         true,
         "",
         {"must be within the fiscal year (01/01/2017 - 12/31/2017)."}},
        {"6.02", 2, "01/01/2017", false, "01/01/2017", {}},
        {"6", 2, "12/31/2017", false, "12/31/2017", {}},
        {"1", 4, "13/45/2017", true, "", {"only accepts a valid date."}},
        {"1", 6, "01/01/2019", false, "01/01/2019", {}}, // only grant dates keep to the period
        {"7", 2, "02/03/2017", false, "02/03/2017", {}},
    });
}

TEST_F(S1p2RulesTest, ColumnRules) {
    // The placeholder is the upper limit, so between.arg(3) expects "between 1 and 3."
    const QString between = QStringLiteral("only accepts a number between 1 and %1.");
    RunAll({
        {"4", 1, "3", false, "3", {}},
        {"4", 1, "4", true, "", {between.arg(3)}},
        {"6", 1, "5", false, "5", {}},
        {"6.01", 1, "6", true, "", {between.arg(5)}},
        {"9", 1, "x", true, "", {between.arg(2)}},
        {"15", 1, "3", false, "3", {}},
        {"10", 1, "-5", true, "", {"only accepts numeric data greater than zero."}},
        {"13", 2, "1,234", false, "1234", {}},
        {"1", 3, "12", true, "", {between.arg(11)}},
        {"1", 3, "11", false, "11", {}},
        {"3", 3, "12345-6789", false, "12345-6789", {}},
        {"3", 3, "1234", true, "", {"only accepts a five or nine character numeric zip code."}},
        {"4", 2, "A", true, "", {"When Column 1 is 2, no entry is allowed in Column 3."}, "2"},
        {"4", 2, "a, b", false, "AB", {}, "1"},
        {"1", 5, "v", false, "V", {}},
        {"1", 5, "N", true, "", {"only accepts the letter V or I."}},
        {"3", 5, "urban", false, "Urban", {}},
        {"3", 5, "x", true, "", {"only accepts 'Rural' or 'Urban'."}},
        {"2", 4, "anything", false, "anything", {}},
    });
}

TEST_F(S1p2RulesTest, OwnedLeasedThirdAnswerFollowsThePeriodEnd) {
    // One day earlier than the period end of the fixture. With 12/31/2017 answer 3 is accepted in
    // ColumnRules; with 12/30/2017 the limit falls to 2.
    SetPeriodEnd(2017, 12, 30);
    RunAll({{"15", 1, "3", true, "", {"only accepts a number between 1 and 2."}}});
}

// The state of the site address belongs to the site's own CCN on S-1 Part I.
TEST_F(S1p2RulesTest, StateIsCheckedAgainstTheSitesOwnCCN) {
    // S1p1 has no CCN for site 00 yet, so even a well-formed state is refused and the message
    // names an unknown CCN. A single letter fails on its length and raises just that one box.
    RunAll({{"3", 2, "TX", true, "", {"The state (TX) does not match the unknown CCN -xxxx"}},
            {"3", 2, "T", true, "", {"only accepts a two character state code."}}});
    gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum, Col_2) VALUES (?, '45-1001')"),
                 {S1Line(14, 1)});
    RunAll({{"3", 2, "tx", false, "TX", {}},
            {"3", 2, "OK", true, "", {"The state (OK) does not match the CCN 45-xxxx"}}});
}

TEST_F(S1p2RulesTest, LocksFollowTheAnswers) {
    struct LockCase {
        const char* line;
        int gridColumn;
        const char* answer;
        bool cellEmpty;
        bool locked;
    };
    for (const LockCase& c : std::initializer_list<LockCase>{{"15", 3, "1", true, true},
                                                             {"15", 3, "2", true, false},
                                                             {"15", 3, "1", false, false},
                                                             {"7", 3, "No", true, true},
                                                             {"7", 3, "Yes", true, false},
                                                             {"13", 4, "N", true, true},
                                                             {"13", 2, "N", true, false}}) {
        SCOPED_TRACE(std::string(c.line) + " " + c.answer);
        const S1p2Layout layout =
            EditLayoutS1p2(kTable, {L(c.line).toCurrency(), c.gridColumn,
                                    QString::fromLatin1(c.answer), c.cellEmpty});
        EXPECT_EQ(!layout.unlockedColumns.contains(c.gridColumn), c.locked);
    }
    // Grid column 5 is the county. It carries a list button although the column itself is locked,
    // so the list is the way to fill it in.
    const S1p2Layout line3 = EditLayoutS1p2(kTable, {S1Line(3), 5, QString(), true});
    EXPECT_EQ(line3.unlockedColumns, (QList<int>{2, 4})) << "City and Zip only";
    EXPECT_TRUE(line3.buttonOnCurrentCell) << "the county list";
    // Grid column 3 is the state: the edit layout gives it no button, the view layout does.
    EXPECT_FALSE(EditLayoutS1p2(kTable, {S1Line(3), 3, QString(), true}).buttonOnCurrentCell);
    EXPECT_TRUE(ViewLayoutS1p2(S1Line(3), 3).buttonOnCurrentCell) << "the view's state list";
    EXPECT_TRUE(ViewLayoutS1p2(S1Line(16), 2).buttonOnCurrentCell);
    EXPECT_TRUE(ViewLayoutS1p2(S1Line(6, 2), 2).buttonOnCurrentCell);
    EXPECT_TRUE(ViewLayoutS1p2(S1Line(1), 2).unlockedColumns.isEmpty());
}

TEST_F(S1p2RulesTest, AddAndDeleteFollowLine5AndTheGrantRows) {
    AddRow("6.01", "1");
    AddRow("6.02", "2");
    // Asks for a new layout on each call, so changes made to the table between two calls show up
    // in the result. The pair holds Add first and Delete second.
    const auto buttons = [&](const char* line) {
        const S1p2Layout layout = EditLayoutS1p2(kTable, {L(line).toCurrency(), 2, "1", false});
        return std::pair{layout.addEnabled, layout.deleteEnabled};
    };
    EXPECT_EQ(buttons("6.01"), std::pair(false, true)) << "line 5 answered No";
    SetCell("5", 1, "yes");
    EXPECT_EQ(buttons("6.01"), std::pair(true, true));
    EXPECT_EQ(buttons("5"), std::pair(false, false));
    AddRow("6.98", "");
    EXPECT_EQ(buttons("6"), std::pair(true, true)) << "6.98 leaves room for one more";
    AddRow("6.99", "");
    EXPECT_EQ(buttons("6"), std::pair(false, true));
    gDB->Execute(QStringLiteral("DELETE FROM S1p2r00 WHERE LineNum > ? AND LineNum < ?"),
                 {S1Line(6), S1Line(7)});
    EXPECT_EQ(buttons("6"), std::pair(true, false)) << "line 6 alone";
}

TEST_F(S1p2RulesTest, GrantLinesAreAddedAndDeletedInPlace) {
    AddRow("6.01", "1");
    AddRow("6.02", "2");
    // The new line goes directly after the given one and its number is returned. The old 6.02
    // moves to 6.03 and takes its answer 2 along, while the new 6.02 copies the description of
    // 6.01 and starts with an empty column 1.
    EXPECT_EQ(AddSiteGrantLine(kTable, S1Line(6, 1)), S1Line(6, 2));
    EXPECT_EQ(Lines(kTable).mid(5, 5), (QStringList{"6", "6.01", "6.02", "6.03", "7"}));
    EXPECT_EQ(Cell(kTable, "6.02", QStringLiteral("Description")).toText(),
              Cell(kTable, "6.01", QStringLiteral("Description")).toText());
    EXPECT_EQ(Cell(kTable, "6.02", QStringLiteral("Col_1")).toText(), QString());
    EXPECT_FALSE(Cell(kTable, "6.02", QStringLiteral("Col_6")).isNull());
    EXPECT_EQ(Cell(kTable, "6.03", QStringLiteral("Col_1")).toText(), QStringLiteral("2"));

    gDB->Execute(QStringLiteral("DELETE FROM S1p2r00 WHERE LineNum > ? AND LineNum < ?"),
                 {S1Line(6, 1), S1Line(7)});
    SetCell("6", 1, "4");
    DeleteSiteGrantLine(kTable, S1Line(6));
    EXPECT_EQ(Lines(kTable).mid(5, 2), (QStringList{"6", "7"}));
    EXPECT_EQ(Cell(kTable, "6", QStringLiteral("Col_1")).toText(), QStringLiteral("1"));

    // A table name that is more than a site report's name must throw.
    EXPECT_THROW(AddSiteGrantLine(QStringLiteral("S1p1; DROP TABLE S1p1"), S1Line(6)),
                 std::invalid_argument);
}

TEST_F(S1p2RulesTest, SiteNameAndCbsaReachTheSiteLine) {
    gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum) VALUES (?)"), {S1Line(14, 8)});
    CopySiteReportName(7, QStringLiteral("St. Mary's"));
    EXPECT_EQ(S1("14.08", 1), QStringLiteral("St. Mary's"));
    // An empty name must clear the column to null and not leave an empty text.
    CopySiteReportName(7, QString());
    EXPECT_TRUE(Cell(QStringLiteral("S1p1"), "14.08", QStringLiteral("Col_1")).isNull());
    StoreSiteReportCbsa(7, 26420);
    EXPECT_EQ(S1("14.08", 3), QStringLiteral("26420"));
}

} // namespace
