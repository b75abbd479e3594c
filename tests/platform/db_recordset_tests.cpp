// Recordsets: moving, writing, seeking and finding, and a set that stays put while its
// rows change.

#include "db_fixture.h"

namespace {

// Leaves the set at Eof, so a caller that needs a current row must move it again, as the first
// test does with MoveLast.
QStringList Lines(Recordset& rs) {
    QStringList lines;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        lines << rs.Field("LineNum").toText();
    return lines;
}

} // namespace

TEST_F(DbTest, IterationVisitsEachRowOnceWhileRowsChange) {
    makeWorksheet("A", {1, 2, 3, 4});
    Recordset rs = db->OpenDynaset("SELECT * FROM A ORDER BY LineNum");
    int visits = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++visits) {
        // Read before any write, because the value picks the branch and is the base for the number
        // expected after Update. Field names match without case.
        const Currency line = rs.Field("linenum").toCurrency();
        if (line == Currency::fromWhole(2)) {
            rs.Delete();
            continue;
        }
        rs.Edit();
        rs.SetField("LineNum", line + Currency::fromWhole(10)); // would move it to the end
        rs.Update();
        EXPECT_EQ(rs.Field("LineNum").toCurrency(), line + Currency::fromWhole(10));
    }
    EXPECT_EQ(visits, 4);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(Lines(rs).join(' '), "11 13 14");
    // A row deleted by another statement is passed over; a moved row shows its new value.
    db->Execute("DELETE FROM A WHERE LineNum = ?", {Cur("13")});
    db->Execute("UPDATE A SET Col_1 = ? WHERE LineNum = ?", {Cur("5.5"), Cur("14")});
    rs.MoveLast();
    EXPECT_EQ(rs.Field("Col_1").toText(), "5.5");
    // The step back from 14 lands on 11, although 13 was deleted by a statement and not through
    // the set; the count drops from 3 to 2 for the same reason.
    rs.MovePrevious();
    EXPECT_EQ(rs.Field("LineNum").toText(), "11");
    EXPECT_EQ(rs.RecordCount(), 2);
}

// AddNew fills a pending row. Update stores it at the end of the set but does not make it current,
// so LastModified is the bookmark used to reach it.
TEST_F(DbTest, AddNewAppendsAndKeepsTheCurrentRow) {
    makeWorksheet("A", {1, 2});
    Recordset rs =
        db->OpenDynaset("SELECT LineNum, CostCenter FROM A WHERE LineNum > ?", {Cur("0")});
    EXPECT_EQ(rs.TableName(), "A");
    rs.AddNew();
    rs.SetField("LineNum", "14.01");
    rs.SetField("CostCenter", "Site");
    EXPECT_EQ(rs.Field("CostCenter").toText(), "Site");
    rs.Update();
    EXPECT_EQ(rs.Field("LineNum").toText(), "1");
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.SetBookmark(rs.LastModified());
    EXPECT_EQ(rs.Field("LineNum").toCurrency(), *Currency::parse(u"14.01"));
    // Positions count from zero: 1, 2 and 14.01 stand at 0, 1 and 2.
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    // Added at Eof: the set stays at Eof.
    rs.MoveLast();
    rs.MoveNext();
    rs.AddNew();
    rs.SetField("LineNum", 20);
    rs.Update();
    EXPECT_TRUE(rs.Eof());
}

// The rules are checked by Update, not by SetField: a refused value is taken into the pending row
// and fails only when the row is written.
TEST_F(DbTest, UpdateChecksFieldRulesAndKeepsTheEditPending) {
    db->CreateTable(TableDef("Master")
                        .text("ProviderName", 36)
                        .text("FormNum", 8)
                        .required()
                        .currency("Amount"));
    Recordset rs = db->OpenTable("Master");
    // One value for each rule: 37 characters in a column of 36, zero-length text where
    // allowZeroLength() was not given, and Null in a required column.
    struct Case {
        const char* field;
        FieldValue value;
    } refused[] = {
        {"ProviderName", QString(37, 'N')}, {"ProviderName", ""}, {"FormNum", FieldValue::null()}};
    for (const Case& c : refused) {
        rs.AddNew();
        // A valid FormNum goes in first, so that the case's own value is the only broken rule. In
        // the last case the second SetField overwrites it with Null.
        rs.SetField("FormNum", "224");
        rs.SetField(c.field, c.value);
        EXPECT_THROW(rs.Update(), DbError) << c.field;
        EXPECT_TRUE(rs.EditPending());
        rs.CancelUpdate();
    }
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.AddNew();
    rs.SetField("FormNum", "224");
    rs.SetField("ProviderName", QString(36, 'N'));
    rs.SetField("Amount", ""); // "" to a numeric column is Null
    rs.Update();
    // The set was opened on an empty table and Update does not make the added row current, so the
    // set has to be moved before the row can be read.
    rs.MoveFirst();
    EXPECT_TRUE(rs.Field("Amount").isNull());
    EXPECT_EQ(rs.Field("ProviderName").toText().size(), 36);
    EXPECT_THROW(rs.SetField("Amount", "x"), DbError);
    EXPECT_THROW(rs.Field("Nope"), DbError);
}

TEST_F(DbTest, SeekFindsByIndexAndSeesNewRows) {
    db->CreateTable(TableDef("Worksheets").text("Item", 16).allowZeroLength().integer("Calc_Lvl"));
    for (const char* item : {"Worksheets", "Log", "A"})
        db->Execute("INSERT INTO Worksheets (Item, Calc_Lvl) VALUES (?, ?)", {item, 999});
    // The last two arguments make the index unique and forbid Null in it; the Null rule is what
    // brings the two triggers counted at the end.
    db->CreateIndex("Worksheets", "ndxWorksheets", {"Item"}, true, true);
    Recordset rs = db->OpenTable("Worksheets");
    rs.SetIndex("NDXWORKSHEETS");
    rs.Seek("=", {"log"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Field("Item").toText(), "Log");
    rs.Seek("=", {"B"});
    EXPECT_TRUE(rs.NoMatch());
    // No key equals B, so the operator picks the neighbour in the order A, Log, Worksheets: >=
    // takes the first key after B, < the last one before it.
    rs.Seek(">=", {"B"});
    EXPECT_EQ(rs.Field("Item").toText(), "Log");
    rs.Seek("<", {"B"});
    EXPECT_EQ(rs.Field("Item").toText(), "A");
    // Inserted after the table was opened: Seek uses the index as it is now, not a list of rows
    // taken at opening.
    db->Execute("INSERT INTO Worksheets (Item) VALUES (?)", {"HeaderLines"});
    rs.Seek("=", {"HeaderLines"});
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_THROW(rs.Seek("~", {"A"}), DbError);
    // The index refuses Nulls as Jet's DISALLOW NULL does, by triggers that other SQLite tools
    // run; the program's own connections run no trigger and write no Null item.
    EXPECT_EQ(db->QueryValue("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND "
                             "tbl_name = 'Worksheets'")
                  .toDouble(),
              2);
}

TEST_F(DbTest, FindMovesAmongTheSetsRows) {
    makeWorksheet("A", {1, 2, 3, 4});
    db->Execute("UPDATE A SET CostCenter = ? WHERE LineNum IN (?, ?)",
                {"Rent", Cur("2"), Cur("4")});
    for (RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        const QString sql = "SELECT * FROM A ORDER BY LineNum";
        Recordset rs =
            type == RecordsetType::Dynaset ? db->OpenDynaset(sql) : db->OpenSnapshot(sql);
        rs.FindFirst("CostCenter = ?", {"RENT"});
        EXPECT_EQ(rs.Field("LineNum").toText(), "2");
        rs.FindNext("CostCenter = ?", {"rent"});
        EXPECT_EQ(rs.Field("LineNum").toText(), "4");
        rs.FindNext("CostCenter = ?", {"rent"});
        EXPECT_TRUE(rs.NoMatch());
        EXPECT_EQ(rs.Field("LineNum").toText(), "4");
        rs.FindLast("LineNum < ?", {Cur("4")});
        EXPECT_EQ(rs.Field("LineNum").toText(), "3");
        rs.FindPrevious("CostCenter IS NULL");
        EXPECT_EQ(rs.Field("LineNum").toText(), "1");
    }
}

TEST_F(DbTest, SnapshotIsReadOnlyAndEmptySetIsAtBothEnds) {
    makeWorksheet("A", {1});
    Recordset rs = db->OpenSnapshot("SELECT LineNum, LineNum * 2 AS Twice FROM A");
    EXPECT_THROW(rs.Edit(), DbError);
    EXPECT_THROW(rs.AddNew(), DbError);
    // LineNum comes straight from a table column and keeps its definition; LineNum * 2 belongs to
    // no column and has none.
    EXPECT_EQ(rs.FieldDefinition(0)->type, DaoType::Currency);
    EXPECT_FALSE(rs.FieldDefinition(1).has_value());
    Recordset none = db->OpenDynaset("SELECT * FROM A WHERE LineNum > ?", {Cur("5")});
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Bof());
    EXPECT_THROW(none.Field("LineNum"), DbError);
    EXPECT_THROW(none.MoveNext(), DbError);
    // One row of a DISTINCT result can stand for several table rows, so it names no single row to
    // edit; the dynaset is refused when it is opened.
    EXPECT_THROW(db->OpenDynaset("SELECT DISTINCT LineNum FROM A"), DbError);
}

namespace {

// Compares exact amounts. FAIL() returns from the function it is in, so this must be void, and the
// calling test goes on with the set at Eof.
void MoveToLine(Recordset& rs, const char* line) {
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (rs.Field("LineNum").toCurrency() == *Currency::parse(QString::fromLatin1(line)))
            return;
    FAIL() << "line " << line << " is not in the set";
}

} // namespace

// A search sees the rows of the set as they are now: changed rows by their new values,
// deleted rows passed over, rows added to the table or outside the set never found; text
// compares in Jet's order without case or accent case, and a value is never converted to
// the column's type.
TEST_F(DbTest, FindComparesTheSetsCurrentRowsAsJetDoes) {
    makeWorksheet("A", {1, 2, 3, 4, 5, 6, 7, 8});
    const char* centers[] = {"Rent", "rent", "CAFÉ", "Rent", nullptr, "~Misc", "Admin", "Rent"};
    for (int line = 1; line <= 8; ++line)
        db->Execute("UPDATE A SET CostCenter = ?, Col_1 = ? WHERE LineNum = ?",
                    {centers[line - 1] ? FieldValue(centers[line - 1]) : FieldValue::null(),
                     line == 5 ? FieldValue::null() : FieldValue(Currency::fromWhole(line * 100)),
                     Currency::fromWhole(line)});
    Recordset rs =
        db->OpenDynaset("SELECT * FROM A WHERE LineNum <> ? ORDER BY LineNum DESC", {Cur("8")});
    // The set is 7 6 5 4 3 2 1; then other statements change the table under it.
    db->Execute("UPDATE A SET CostCenter = 'Lease' WHERE LineNum = ?", {Cur("1")});
    db->Execute("DELETE FROM A WHERE LineNum = ?", {Cur("4")});
    db->Execute("UPDATE A SET LineNum = ? WHERE LineNum = ?", {Cur("5.5"), Cur("5")});
    db->Execute("UPDATE A SET CostCenter = 'RENT', Col_1 = ? WHERE LineNum = ?",
                {Cur("750"), Cur("7")});
    db->Execute("INSERT INTO A (LineNum, CostCenter) VALUES (?, 'Rent')", {Cur("9")});

    enum Direction { First, Last, Next, Previous };
    struct Case {
        const char* from;
        Direction direction;
        const char* criteria;
        std::vector<FieldValue> params;
        const char* found; // nullptr: no match, the position stays at from
    } cases[] = {
        {"7", First, "CostCenter = ?", {"rent"}, "7"},
        {"7", Last, "CostCenter = ?", {"RENT"}, "2"},
        {"7", Next, "CostCenter = ?", {"Rent"}, "2"},
        {"3", Previous, "CostCenter = ?", {"rent"}, "7"},
        {"2", Next, "CostCenter = ?", {"rent"}, nullptr},
        {"7", Previous, "CostCenter = ?", {"rent"}, nullptr},
        {"7", First, "CostCenter = ?", {"café"}, "3"},
        {"7", First, "CostCenter = ?", {"CAFE"}, nullptr},
        {"7", First, "CostCenter < ?", {"A"}, "6"},
        {"7", First, "CostCenter LIKE ?", {"ca%"}, "3"},
        {"7", First, "CostCenter IS NULL", {}, "5.5"},
        {"7", First, "LineNum = ?", {Cur("3")}, "3"},
        {"7", First, "LineNum = ?", {"30000"}, nullptr},
        {"7", First, "LineNum = ?", {3.0}, nullptr},
        {"7", First, "linenum = ?", {Cur("5.5")}, "5.5"},
        {"7", First, "LineNum = ?", {Cur("5")}, nullptr},
        {"7", First, "LineNum = ?", {Cur("4")}, nullptr},
        {"7", First, "LineNum = ?", {Cur("8")}, nullptr},
        {"7", First, "LineNum = ?", {Cur("9")}, nullptr},
        {"7", First, "LineNum = ?", {FieldValue::null()}, nullptr},
        {"7", First, "LineNum >= ?", {Cur("4")}, "7"},
        {"7", Last, "LineNum > ?", {Cur("4")}, "5.5"},
        {"6", Next, "LineNum <= ?", {Cur("3")}, "3"},
        {"1", Previous, "LineNum <> ?", {Cur("1")}, "2"},
        {"7", First, "Col_1 = ?", {Cur("700")}, nullptr},
        {"7", First, "Col_1 = ?", {Cur("750")}, "7"},
        {"7", First, "Col_1 > ? AND CostCenter = ?", {Cur("150"), "rent"}, "7"},
        {"3", Next, "Col_1 > ? AND CostCenter = ?", {Cur("150"), "rent"}, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("from %1, %2 %3")
                         .arg(c.from)
                         .arg(c.direction)
                         .arg(c.criteria)
                         .toStdString());
        // The cases share one set, so each returns to its own line first; FindNext and
        // FindPrevious search from there, and a failed search must stay there.
        MoveToLine(rs, c.from);
        switch (c.direction) {
        case First:
            rs.FindFirst(c.criteria, c.params);
            break;
        case Last:
            rs.FindLast(c.criteria, c.params);
            break;
        case Next:
            rs.FindNext(c.criteria, c.params);
            break;
        case Previous:
            rs.FindPrevious(c.criteria, c.params);
            break;
        }
        EXPECT_EQ(rs.NoMatch(), c.found == nullptr);
        EXPECT_EQ(rs.Field("LineNum").toText(), c.found ? c.found : c.from);
    }
    // The row found shows its values as they are now.
    rs.FindFirst("LineNum = ?", {Cur("7")});
    EXPECT_EQ(rs.Field("CostCenter").toText(), "RENT");
    EXPECT_EQ(rs.Field("Col_1").toText(), "750");
    // A row deleted through the set is passed over as well.
    rs.FindFirst("CostCenter = ?", {"rent"});
    rs.Delete();
    rs.FindFirst("CostCenter = ?", {"rent"});
    EXPECT_EQ(rs.Field("LineNum").toText(), "2");
    EXPECT_THROW(rs.FindFirst("NoSuchColumn = ?", {Cur("1")}), DbError);
}

// A column named by an alias is searched by that name; a column computed by the set's own
// statement keeps the value it had when the set was read.
TEST_F(DbTest, FindUsesTheSetsColumnNamesAndComputedValues) {
    makeWorksheet("A", {1, 2, 3});
    db->Execute("UPDATE A SET Col_1 = LineNum");
    Recordset rs = db->OpenDynaset("SELECT LineNum AS Line, Col_1 * 2 AS Twice, CostCenter "
                                   "FROM A ORDER BY LineNum");
    // Changes the table only; Twice keeps 20000, 40000 and 60000 for the three lines.
    db->Execute("UPDATE A SET Col_1 = 0");
    // Col_1 holds ten-thousandths, so line 2 was read as Twice = 40000.
    rs.FindFirst("Twice = ?", {FieldValue(int32_t{0})});
    EXPECT_TRUE(rs.NoMatch());
    rs.FindFirst("Twice = ?", {FieldValue(int32_t{40000})});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Field("Line").toText(), "2");
    // Line is an alias, but it leads to the column LineNum and so compares with an amount.
    rs.FindNext("Line > ?", {Cur("2")});
    EXPECT_EQ(rs.Field("Line").toText(), "3");
    Recordset table = db->OpenTable("A");
    db->Execute("UPDATE A SET CostCenter = 'X' WHERE LineNum = ?", {Cur("2")});
    table.FindLast("CostCenter = ?", {"x"});
    EXPECT_EQ(table.Field("LineNum").toText(), "2");
}
