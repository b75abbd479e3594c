// Recordsets: moving, writing, seeking and finding, and a set that stays put while its
// rows change.

#include "db_fixture.h"

namespace {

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
    rs.MovePrevious();
    EXPECT_EQ(rs.Field("LineNum").toText(), "11");
    EXPECT_EQ(rs.RecordCount(), 2);
}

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
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    // Added at Eof: the set stays at Eof.
    rs.MoveLast();
    rs.MoveNext();
    rs.AddNew();
    rs.SetField("LineNum", 20);
    rs.Update();
    EXPECT_TRUE(rs.Eof());
}

TEST_F(DbTest, UpdateChecksFieldRulesAndKeepsTheEditPending) {
    db->CreateTable(TableDef("Master")
                        .text("ProviderName", 36)
                        .text("FormNum", 8)
                        .required()
                        .currency("Amount"));
    Recordset rs = db->OpenTable("Master");
    struct Case {
        const char* field;
        FieldValue value;
    } refused[] = {
        {"ProviderName", QString(37, 'N')}, {"ProviderName", ""}, {"FormNum", FieldValue::null()}};
    for (const Case& c : refused) {
        rs.AddNew();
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
    db->CreateIndex("Worksheets", "ndxWorksheets", {"Item"}, true, true);
    Recordset rs = db->OpenTable("Worksheets");
    rs.SetIndex("NDXWORKSHEETS");
    rs.Seek("=", {"log"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Field("Item").toText(), "Log");
    rs.Seek("=", {"B"});
    EXPECT_TRUE(rs.NoMatch());
    rs.Seek(">=", {"B"});
    EXPECT_EQ(rs.Field("Item").toText(), "Log");
    rs.Seek("<", {"B"});
    EXPECT_EQ(rs.Field("Item").toText(), "A");
    db->Execute("INSERT INTO Worksheets (Item) VALUES (?)", {"HeaderLines"});
    rs.Seek("=", {"HeaderLines"});
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_THROW(rs.Seek("~", {"A"}), DbError);
    // The index refuses Nulls as Jet's DISALLOW NULL does.
    EXPECT_THROW(db->Execute("INSERT INTO Worksheets (Calc_Lvl) VALUES (1)"), DbError);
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
    EXPECT_EQ(rs.FieldDefinition(0)->type, DaoType::Currency);
    EXPECT_FALSE(rs.FieldDefinition(1).has_value());
    Recordset none = db->OpenDynaset("SELECT * FROM A WHERE LineNum > ?", {Cur("5")});
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Bof());
    EXPECT_THROW(none.Field("LineNum"), DbError);
    EXPECT_THROW(none.MoveNext(), DbError);
    EXPECT_THROW(db->OpenDynaset("SELECT DISTINCT LineNum FROM A"), DbError);
}
