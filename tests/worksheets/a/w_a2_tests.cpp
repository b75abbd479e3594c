// Worksheets A-2 and A-2-1: the tables a new report gets, their calculations and how they
// reach worksheet A, and the cost-center names the windows copy from A.

#include "platform/db/database.h"
#include "platform/engine_error.h"
#include "shell/globals.h"
#include "tests/worksheets/a/family_a_fixture.h"

namespace {

class AdjustmentWorksheets : public FamilyAFixture {
protected:
    // Gives each field as name:type, with +zl where an empty text may be stored, in the table's
    // own order. One list comparison thus covers names, types, sizes and order, for example
    // "Col_1:TEXT(5)+zl".
    QStringList Fields(const QString& table) {
        QStringList fields;
        for (const FieldDef& field : gDB->Fields(table))
            fields << field.name + u':' + DeclaredType(field.type, field.size) +
                          (field.allowZeroLength ? QStringLiteral("+zl") : QString());
        return fields;
    }
    int Level(const char* item) {
        return static_cast<int>(
            gDB->QueryValue(QStringLiteral("SELECT Calc_Lvl FROM Worksheets WHERE Item = ?"),
                            {QString::fromLatin1(item)})
                .toDouble());
    }
    // Leaves column 6 out, so whatever stands there after a calculation was put there by it.
    void AddA21p1(const char* line, const char* costCenterLine, FieldValue allowable,
                  FieldValue included) {
        gDB->Execute(QStringLiteral("INSERT INTO A21p1 (LineNum, Col_1, Col_4, Col_5) VALUES (?, "
                                    "?, ?, ?)"),
                     {Line(line), Line(costCenterLine), allowable, included});
    }
    void CalculateFamily() {
        CalcWorksheetA21p1();
        CalcWorksheetA21p2();
        CalcWorksheetA2();
        CalcWorksheetA();
    }
};

TEST_F(AdjustmentWorksheets, NewTablesHoldTheirDefaultLines) {
    EXPECT_EQ(Fields("A2"),
              QStringList({"LineNum:CURRENCY", "Description:TEXT(75)+zl", "Col_1:TEXT(5)+zl",
                           "Col_2:DOUBLE", "Col_3:TEXT(40)+zl", "Col_4:CURRENCY"}));
    EXPECT_EQ(Rows("SELECT LineNum FROM A2 ORDER BY LineNum"),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                           "14", "50"}));
    EXPECT_EQ(Rows("SELECT Description FROM A2 WHERE LineNum = ?", {Line("13")}),
              QStringList{"RCE adjustment to teaching physician's cost"});
    EXPECT_EQ(Rows("SELECT Col_1, Col_2, Col_3, Col_4 FROM A2 WHERE LineNum = ?", {Line("7")}),
              QStringList{"A-2-1|~|~|~"});
    EXPECT_EQ(Rows("SELECT LineNum, Col_3, Col_4 FROM A2 WHERE Col_4 IS NOT NULL ORDER BY LineNum"),
              QStringList({"1|Buildings and Fixtures|1", "2|Movable Equipment|2",
                           "11|Buildings and Fixtures|1", "12|Movable Equipment|2",
                           "13|Allowable GME Costs|47"}));

    EXPECT_EQ(Fields("A21p1"),
              QStringList({"LineNum:CURRENCY", "Col_1:CURRENCY", "Col_2:TEXT(255)+zl",
                           "Col_3:TEXT(255)+zl", "Col_4:DOUBLE", "Col_5:DOUBLE", "Col_6:DOUBLE"}));
    EXPECT_EQ(Rows("SELECT * FROM A21p1"), QStringList{"5|~|TOTALS|~|~|~|~"});
    EXPECT_EQ(Fields("A21p2"),
              QStringList({"LineNum:CURRENCY", "Col_0:TEXT(36)+zl", "Col_1:TEXT(255)+zl",
                           "Col_2:TEXT(255)+zl", "Col_3:DOUBLE", "Col_4:TEXT(255)+zl",
                           "Col_5:DOUBLE", "Col_6:TEXT(255)+zl"}));
    EXPECT_TRUE(Rows("SELECT LineNum FROM A21p2").isEmpty());

    for (const char* table : {"A2", "A21p1", "A21p2"}) {
        const QList<IndexInfo> indexes = gDB->Indexes(QString::fromLatin1(table));
        // The size is asserted because element 0 is read next.
        ASSERT_EQ(indexes.size(), 1) << table;
        EXPECT_EQ(indexes[0].name, QStringLiteral("ndx") + QString::fromLatin1(table));
        EXPECT_TRUE(indexes[0].unique);
    }
    EXPECT_EQ(Level("A2"), 12);
    EXPECT_EQ(Level("A21p1"), 0);
    EXPECT_EQ(Level("A21p2"), 11);
}

TEST_F(AdjustmentWorksheets, RelatedOrganizationsReachA2AndWorksheetA) {
    // One row with only an allowable amount, one with only an included amount and one with neither
    // show how Null counts in column 6: 1500 - 0 = 1500, 0 - 200 = -200 and 0 - 0 = 0. The totals
    // line gets 1500, 200 and 1300.
    AddA21p1("1", "23", 1500.0, FieldValue::null());
    AddA21p1("2", "24", FieldValue::null(), 200.0);
    AddA21p1("4.01", "26", FieldValue::null(), FieldValue::null());
    gDB->Execute("UPDATE A2 SET Col_2 = ?, Col_4 = ? WHERE LineNum = ?",
                 {-300.5, Line("23"), Line("3")});
    gDB->Execute("UPDATE A2 SET Col_2 = ? WHERE LineNum = ?", {1000.25, Line("14")});
    gDB->Execute("INSERT INTO A2 (LineNum, Col_2, Col_4) VALUES (?, ?, ?)",
                 {Line("49.01"), 40.0, Line("25")});
    CalculateFamily();

    EXPECT_EQ(Rows("SELECT LineNum, Col_4, Col_5, Col_6 FROM A21p1 ORDER BY LineNum"),
              QStringList({"1|1500|~|1500", "2|~|200|-200", "4.01|~|~|0", "5|1500|200|1300"}));
    EXPECT_EQ(Rows("SELECT Col_2 FROM A2 WHERE LineNum IN (?, ?) ORDER BY LineNum",
                   {Line("7"), Line("50")}),
              QStringList({"1300", "2039.75"})); // the plain sum, line 7 included
    EXPECT_EQ(A("23", 6), 1500 - 300.5);
    EXPECT_EQ(A("24", 6), -200);
    EXPECT_EQ(A("25", 6), 40);
    EXPECT_EQ(A("26", 6), 0);

    // Without entry rows or amounts the totals are 0, not Null.
    gDB->Execute("DELETE FROM A21p1 WHERE LineNum < ?", {Line("5")});
    gDB->Execute("UPDATE A2 SET Col_2 = NULL");
    CalculateFamily();
    EXPECT_EQ(Rows("SELECT Col_4, Col_5, Col_6 FROM A21p1"), QStringList{"0|0|0"});
    EXPECT_EQ(Rows("SELECT LineNum, Col_2 FROM A2 WHERE Col_2 IS NOT NULL ORDER BY LineNum"),
              QStringList({"7|0", "50|0"}));
}

TEST_F(AdjustmentWorksheets, PartIIKeepsADescriptionOnlyForSymbolGOrNone) {
    // The null pointer stands for a row without a symbol, which is stored as Null and not as an
    // empty text. Of the three rows only the one with B loses its text.
    for (const auto& [line, symbol] : {std::pair{"6", "B"}, {"7", "G"}, {"8", nullptr}})
        gDB->Execute("INSERT INTO A21p2 (LineNum, Col_0, Col_1) VALUES (?, 'text', ?)",
                     {Line(line), symbol ? FieldValue(symbol) : FieldValue::null()});
    CalcWorksheetA21p2();
    EXPECT_EQ(Rows("SELECT Col_0 FROM A21p2 ORDER BY LineNum"), QStringList({"~", "text", "text"}));
}

TEST_F(AdjustmentWorksheets, CostCenterNameOfALine) {
    // An existing line with a Null name must give an empty text, to be told apart from a line that
    // does not exist.
    gDB->Execute("INSERT INTO A (LineNum, CostCenter) VALUES (?, NULL)", {Line("12.01")});
    struct Case {
        FieldValue line;
        QString name;
    };
    const Case cases[] = {
        {Line("23"), "Physician"},
        {FieldValue("23"), "Physician"},
        {FieldValue(" 23.00 "), "Physician"},
        {Line("12.01"), ""}, // a line the user left unnamed
        {Line("999"), "< Invalid Cost Center >"},
        {FieldValue("23; DROP TABLE A"), "< Invalid Cost Center >"},
        {FieldValue::null(), "< Invalid Cost Center >"},
        {FieldValue(1e300), "< Invalid Cost Center >"},
        {FieldValue("-1e300"), "< Invalid Cost Center >"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCostCenterName(c.line), c.name) << c.line.toText().toStdString();
}

TEST_F(AdjustmentWorksheets, CalculationStopsWhenPartIIsMissing) {
    gDB->DropTable(QStringLiteral("A21p1"));
    EXPECT_THROW(CalcWorksheetA2(), EngineError);
    EXPECT_EQ(Rows("SELECT Col_2 FROM A2 WHERE Col_2 IS NOT NULL"), QStringList());
}

} // namespace
