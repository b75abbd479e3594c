/*
 * Checks the upgrade of tables A and A-1: each test uses plain SQL to put the fixture's rows into
 * an older or partial state, runs UpgradeTableA or CloseGapsInA1, and reads the rows back. The
 * period end sits in the global gFYEnd, so it has to be set before the upgrade, whose dated lines
 * depend on it. The table A tests end by running both upgrade steps again on their own result,
 * because an upgrade must leave a file alone that is already up to date.
 */
#include "store/upgrade_driver.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/w_a_upgrade.h"

#include <QDate>

namespace {

// Table A made for a period ending 2023-12-31 (with 49.10 and 49.11, without 31.10 and
// 31.11) and table A-1 with its total line.
class UpgradeFamilyA : public FamilyAFixture {
protected:
    void SetPeriodEnd(int year, int month, int day) {
        gFYEnd = ToDateValue(QDateTime(QDate(year, month, day), QTime(0, 0)));
    }
    FieldValue CellA(const char* line, const char* column) {
        return Cell(QStringLiteral("A"), line, QString::fromLatin1(column));
    }
    // Asks for a count of exactly 1, so a line inserted twice reads as missing and fails the test
    // that expects it.
    bool HasLineA(const char* line) {
        return gDB->QueryValue(QStringLiteral("SELECT Count(*) FROM A WHERE LineNum = ?"),
                               {Line(line)})
                   .toDouble() == 1;
    }
    void Run(const char* sql, const SqlParams& params = {}) {
        gDB->Execute(QString::fromLatin1(sql), params);
    }
    // Runs both steps again and expects no change.
    void ExpectSecondRunChangesNothing() {
        // The callers run just UpgradeTableA themselves, so for A-1 this also demands that its
        // rows need no change to begin with.
        const QStringList a = TableDump(QStringLiteral("A"));
        const QStringList a1 = TableDump(QStringLiteral("A1"));
        UpgradeTableA();
        UpgradeTableA1();
        EXPECT_EQ(TableDump(QStringLiteral("A")), a);
        EXPECT_EQ(TableDump(QStringLiteral("A1")), a1);
    }
};

TEST_F(UpgradeFamilyA, OlderLayoutGetsChronicCareManagementOnLine68) {
    // The older layout: "Other (Specify)" on 68 and the group's subtotal on 69, no line 70.
    Run("DELETE FROM A WHERE LineNum = ?", {Line("68")});
    // Each row moves into the number freed just before: 68 is deleted, 69 goes to 68, then 70 to
    // 69. Moving 70 first would put two rows on 69. The 250 marks the "Other" row so that it can
    // be found again after the upgrade.
    Run("UPDATE A SET LineNum = ?, CCGroup = 6800, Col_1 = 250 WHERE LineNum = ?",
        {Line("68"), Line("69")});
    Run("UPDATE A SET LineNum = ? WHERE LineNum = ?", {Line("69"), Line("70")});
    Run("UPDATE A SET CostCenter = 'TOTAL (sum of lines 13,37,50,69 and 80)' WHERE LineNum = ?",
        {Line("100")});
    Run("UPDATE A SET CostCenter = 'old name' WHERE LineNum IN (?, ?)", {Line("1"), Line("5")});
    // An amount on the total line shows that correcting its name leaves its figures alone.
    SetA("100", 1, 999);

    UpgradeTableA();

    const struct {
        const char* line;
        FieldValue group;
        const char* costCenter;
        FieldValue salaries;
    } expected[] = {
        {"68", FieldValue::integer(6800), "Chronic Care Management", FieldValue::null()},
        {"69", FieldValue::integer(6900), "Other (Specify)", 250.0},
        {"70", FieldValue::null(), "Subtotal - Other FQHC Services", FieldValue::null()},
        {"100", FieldValue::null(), "TOTAL (sum of lines 13,37,50,70 and 80)", 999.0},
        {"1", FieldValue::integer(100), "Cap Rel Costs-Bldg & Fix", FieldValue::null()},
        {"5", FieldValue::integer(500), "Plant Operation & Maintenance", FieldValue::null()},
    };
    for (const auto& line : expected) {
        SCOPED_TRACE(line.line);
        EXPECT_EQ(CellA(line.line, "CCGroup"), line.group);
        EXPECT_EQ(CellA(line.line, "CostCenter"), FieldValue(line.costCenter));
        EXPECT_EQ(CellA(line.line, "Col_1"), line.salaries);
    }
    // One row was deleted above and the upgrade adds one; another count would reveal a lost or
    // doubled line that the list does not look at.
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT Count(*) FROM A")).toDouble(), 50);
    ExpectSecondRunChangesNothing();
}

TEST_F(UpgradeFamilyA, DatedLinesFollowThePeriodEnd) {
    // The two pairs follow different rules: 49.10 and 49.11 are taken away when the period ends
    // before 2020-04-30, but 31.10 and 31.11 survive a period end that would not have added them.
    const struct {
        QDate periodEnd;
        bool startWithCovidLines, startWithMentalHealthLines;
        bool covidLines, mentalHealthLines;
    } cases[] = {
        {QDate(2020, 4, 29), true, false, false, false}, // removed, amounts and all
        {QDate(2020, 4, 30), false, false, true, false}, // the boundary day adds them
        {QDate(2023, 12, 31), true, true, true, true},   // 31.10 and 31.11 stay once made
        {QDate(2024, 1, 1), true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodEnd.toString(Qt::ISODate).toStdString());
        // The table carries over from case to case, so the lines left by the previous upgrade must
        // go before this case's start state is built.
        Run("DELETE FROM A WHERE LineNum IN (?, ?, ?, ?)",
            {Line("31.10"), Line("31.11"), Line("49.10"), Line("49.11")});
        // The wrong names and the amounts 10 and 11 tell a line corrected in place from one
        // deleted and inserted afresh.
        if (c.startWithCovidLines)
            Run("INSERT INTO A (LineNum, CCGroup, CostCenter, Col_1) VALUES (?, 4910, 'COVID', "
                "10), "
                "(?, 4911, 'renamed by hand', 11)",
                {Line("49.10"), Line("49.11")});
        if (c.startWithMentalHealthLines)
            Run("INSERT INTO A (LineNum, CCGroup, CostCenter, Col_1) VALUES (?, 3110, 'MFT', 31), "
                "(?, 3111, 'MHC', 32)",
                {Line("31.10"), Line("31.11")});
        SetPeriodEnd(c.periodEnd.year(), c.periodEnd.month(), c.periodEnd.day());

        UpgradeTableA();

        EXPECT_EQ(HasLineA("49.10"), c.covidLines);
        EXPECT_EQ(HasLineA("49.11"), c.covidLines);
        EXPECT_EQ(HasLineA("31.10"), c.mentalHealthLines);
        EXPECT_EQ(HasLineA("31.11"), c.mentalHealthLines);
        if (c.covidLines) {
            EXPECT_EQ(CellA("49.11", "CostCenter"), FieldValue("Monoclonal Antibody Products"));
            EXPECT_EQ(CellA("49.11", "CCGroup"), FieldValue::integer(4911));
            // An existing line keeps its amounts; a new one has none.
            EXPECT_EQ(CellA("49.10", "Col_1"),
                      c.startWithCovidLines ? FieldValue(10.0) : FieldValue::null());
        }
        if (c.mentalHealthLines && !c.startWithMentalHealthLines) {
            EXPECT_EQ(CellA("31.10", "CostCenter"), FieldValue("Marriage and Family Therapist"));
            EXPECT_EQ(CellA("31.11", "CCGroup"), FieldValue::integer(3111));
        }
        ExpectSecondRunChangesNothing();
    }
}

// The lines above a gap once went with their amounts; they close up instead, in their order.
TEST_F(UpgradeFamilyA, ReclassificationLinesCloseTheirGapsKeepingTheirAmounts) {
    // Covers gaps in the middle, no gap, a gap before the first line, and no lines at all; the
    // second and the last must report that nothing moved.
    const struct {
        QList<int> before;
        bool moved;
    } cases[] = {
        {{1, 2, 3, 5, 6, 9}, true},
        {{1, 2, 3, 4, 5, 6}, false},
        {{2, 3, 7}, true},
        {{}, false},
    };
    for (const auto& c : cases) {
        Run("DELETE FROM A1 WHERE LineNum < ?", {Line("100")});
        // Each row's amount is its old line number.
        for (int line : c.before)
            AddA1(line, QStringLiteral("A"), Line("23"), line, Line("24"), line);

        EXPECT_EQ(CloseGapsInA1(), c.moved);

        QList<int> lines, amounts;
        Recordset rs =
            gDB->OpenSnapshot(QStringLiteral("SELECT LineNum, Col_4 FROM A1 ORDER BY LineNum"));
        for (; !rs.Eof(); rs.MoveNext()) {
            lines << static_cast<int>(rs.Field(0).toCurrency().wholePart());
            amounts << static_cast<int>(rs.Field(1).toDouble());
        }
        QList<int> numbered;
        for (int line = 1; line <= c.before.size(); ++line)
            numbered << line;
        EXPECT_EQ(lines, numbered + QList<int>{100});
        EXPECT_EQ(amounts.mid(0, c.before.size()), c.before);
    }
}

} // namespace
