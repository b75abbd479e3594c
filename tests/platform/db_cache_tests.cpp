// What a connection keeps between statements: each table's columns and its prepared
// statements. Both must follow every change of the schema, and a statement kept for reuse
// must come back clean whatever its last run left.

#include "db_fixture.h"

#include "platform/db/statement_count.h"
#include "platform/db/transaction.h"

#include "raw_sqlite.h"

#include <functional>

namespace {

QStringList FieldNames(Database& db, const QString& table) {
    QStringList names;
    for (const FieldDef& f : db.Fields(table))
        names << f.name;
    return names;
}

QStringList RecordsetNames(const Recordset& rs) {
    QStringList names;
    for (int c = 0; c < rs.FieldCount(); ++c)
        names << rs.FieldName(c);
    return names;
}

// Reads the table in every way the layer has, so that its columns and statements are kept.
void ReadEveryWay(Database& db, const QString& table) {
    db.Fields(table);
    Recordset rs = db.OpenTable(table);
    rs.MoveNext();
    rs.Edit();
    rs.SetField("LineNum", rs.Field("LineNum"));
    rs.Update();
    db.OpenDynaset("SELECT * FROM " + table).MoveLast();
    db.OpenSnapshot("SELECT * FROM " + table);
}

} // namespace

// Each way the columns of a table change, through the layer or by another program, after
// its columns and the statements over it have been read and kept.
TEST_F(DbTest, ATableChangedOrMadeAgainIsReadWithItsNewColumns) {
    const QString file = path("test.crf");
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList columns; // the last one is written
        FieldValue written;
    } cases[] = {
        {"added through the layer",
         [&] {
             db->AddField("W", FieldDef{"Col_2", DaoType::Currency});
         },
         {"LineNum", "CostCenter", "Col_1", "Col_2"},
         Cur("12.5")},
        {"dropped through the layer",
         [&] { db->DropField("W", "Col_1"); },
         {"LineNum", "CostCenter"},
         FieldValue("abc")},
        {"made again through the layer",
         [&] {
             db->DropTable("W");
             db->CreateTable(TableDef("W").currency("LineNum").text("Item", 8).currency("Col_9"));
         },
         {"LineNum", "Item", "Col_9"},
         Cur("0.0001")},
        {"added by another program",
         [&] { StockExecute(file, "ALTER TABLE W ADD COLUMN Col_2 CURRENCY"); },
         {"LineNum", "CostCenter", "Col_1", "Col_2"},
         Cur("7")},
        {"made again by another program",
         [&] {
             StockExecute(file, "DROP TABLE W; CREATE TABLE W (LineNum CURRENCY, Note TEXT(20) "
                                "COLLATE NOCASE CHECK(length(Note) <= 20) CHECK(Note <> ''))");
         },
         {"LineNum", "Note"},
         FieldValue("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (db->TableExists("W"))
            db->DropTable("W");
        makeWorksheet("W", {1, 2});
        ReadEveryWay(*db, "W");
        c.change();
        // The kept statements first: reading the columns would notice the change.
        EXPECT_EQ(RecordsetNames(db->OpenTable("W")), c.columns);
        EXPECT_EQ(RecordsetNames(db->OpenDynaset("SELECT * FROM W")), c.columns);
        EXPECT_EQ(RecordsetNames(db->OpenSnapshot("SELECT * FROM W")), c.columns);
        EXPECT_EQ(FieldNames(*db, "W"), c.columns);
        Recordset rs = db->OpenTable("W");
        rs.AddNew();
        rs.SetField(c.columns.last(), c.written);
        rs.Update();
        rs.SetBookmark(rs.LastModified());
        EXPECT_EQ(rs.Field(c.columns.last()), c.written);
    }
    // The rules of the table made again are the new ones: Note takes no zero-length text.
    Recordset rs = db->OpenTable("W");
    rs.AddNew();
    rs.SetField("Note", "");
    EXPECT_THROW(rs.Update(), DbError);
}

// A set kept open while its table is made again with its columns in another order: its kept
// write and search statements name their columns, so each value goes to the column of its
// name and a search reads that column, never the one at the old place.
TEST_F(DbTest, ASetKeptOverItsTableMadeAgainWritesAndSearchesItsColumnsByName) {
    const QString file = path("test.crf");
    struct Case {
        const char* name;
        std::function<void()> remake;
    } cases[] = {
        {"through the layer",
         [&] {
             db->DropTable("W");
             db->CreateTable(TableDef("W")
                                 .currency("Col_1")
                                 .currency("Spare")
                                 .currency("LineNum")
                                 .text("CostCenter", 40)
                                 .allowZeroLength());
             db->Execute("INSERT INTO W (rowid, Col_1, LineNum) VALUES (1, ?, ?), (2, NULL, ?)",
                         {Cur("5"), Cur("1"), Cur("2")});
         }},
        {"by another program",
         [&] {
             StockExecute(file, "DROP TABLE W; CREATE TABLE W (Col_1 CURRENCY, Spare CURRENCY, "
                                "LineNum CURRENCY, CostCenter TEXT(40)); INSERT INTO W (rowid, "
                                "Col_1, LineNum) VALUES (1, 50000, 10000), (2, NULL, 20000)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (db->TableExists("W"))
            db->DropTable("W");
        makeWorksheet("W", {1, 2});
        Recordset rs = db->OpenTable("W");
        rs.Edit();
        rs.SetField("Col_1", Cur("5"));
        rs.Update();
        rs.FindFirst("Col_1 = ?", {Cur("5")});
        ASSERT_FALSE(rs.NoMatch());
        c.remake();
        rs.MoveNext();
        rs.Edit();
        rs.SetField("col_1", Cur("7"));
        rs.Update();
        EXPECT_EQ(db->QueryValue("SELECT Col_1 FROM W WHERE rowid = 2"), Cur("7"));
        EXPECT_TRUE(db->QueryValue("SELECT Spare FROM W WHERE rowid = 2").isNull());
        EXPECT_EQ(db->QueryValue("SELECT LineNum FROM W WHERE rowid = 2"), Cur("2"));
        rs.FindFirst("Col_1 = ?", {Cur("7")});
        EXPECT_FALSE(rs.NoMatch());
        rs.AddNew();
        rs.SetField("LineNum", Cur("3"));
        rs.SetField("Col_1", Cur("9"));
        rs.Update();
        const FieldValue added(static_cast<double>(rs.LastModified()));
        EXPECT_EQ(db->QueryValue("SELECT Col_1 FROM W WHERE rowid = ?", {added}), Cur("9"));
        EXPECT_EQ(db->QueryValue("SELECT LineNum FROM W WHERE rowid = ?", {added}), Cur("3"));
        EXPECT_TRUE(db->QueryValue("SELECT Spare FROM W WHERE rowid = ?", {added}).isNull());
    }
}

// A schema change undone by a rollback returns the schema version to an earlier number, at
// which the columns and table names of the undone change may have been read.
TEST_F(DbTest, ColumnsReadInsideAnUndoneChangeAreForgotten) {
    makeWorksheet("W", {1});
    {
        Transaction undone(*db);
        db->AddField("W", FieldDef{"Col_2", DaoType::Currency});
        EXPECT_EQ(FieldNames(*db, "W").size(), 4);
        db->CreateTable(TableDef("Undone").currency("LineNum"));
        EXPECT_TRUE(db->TableExists("Undone"));
    }
    EXPECT_FALSE(db->TableExists("Undone"));
    // The next change takes the schema version to the number of the undone one.
    db->AddField("W", FieldDef{"Note", DaoType::Text, 10});
    EXPECT_EQ(FieldNames(*db, "W"), QStringList({"LineNum", "CostCenter", "Col_1", "Note"}));
    EXPECT_EQ(db->FieldType("W", "Note")->type, DaoType::Text);
}

// A transaction sees one state of the file: the columns and table names are checked against
// its schema once, and again only after the layer's own change of a schema, which they then
// follow.
TEST_F(DbTest, InsideATransactionTheSchemaIsReadOnceAndFollowsTheLayersOwnChanges) {
    makeWorksheet("W", {1});
    makeWorksheet("V", {1});
    const QString file = path("test.crf");
    {
        Transaction run(*db);
        FieldNames(*db, "W");
        FieldNames(*db, "V");
        db->TableExists("W");
        const uint64_t before = StatementsRun();
        FieldNames(*db, "W");
        FieldNames(*db, "V");
        EXPECT_TRUE(db->TableExists("v"));
        EXPECT_FALSE(db->TableExists("U"));
        EXPECT_EQ(StatementsRun(), before)
            << "kept columns and table names read without a schema check";
        db->AddField("W", FieldDef{"Col_2", DaoType::Currency});
        EXPECT_EQ(FieldNames(*db, "W"), QStringList({"LineNum", "CostCenter", "Col_1", "Col_2"}));
        db->Execute("  drop table V");
        EXPECT_THROW(db->Fields("V"), MissingTableError);
        EXPECT_FALSE(db->TableExists("V"));
        db->Execute("\ncreate TABLE V (LineNum CURRENCY, Note TEXT(5))");
        EXPECT_EQ(FieldNames(*db, "V"), QStringList({"LineNum", "Note"}));
        EXPECT_TRUE(db->TableExists("V"));
        run.Commit();
    }
    // Outside a transaction another program's change is seen at the next read.
    StockExecute(file, "ALTER TABLE V ADD COLUMN Col_3 CURRENCY");
    EXPECT_EQ(FieldNames(*db, "V"), QStringList({"LineNum", "Note", "Col_3"}));
    StockExecute(file, "CREATE TABLE Other (x)");
    EXPECT_TRUE(db->TableExists("OTHER"));
    {
        // And at the first read of the next transaction.
        StockExecute(file, "ALTER TABLE V ADD COLUMN Col_4 CURRENCY; DROP TABLE Other");
        Transaction next(*db);
        EXPECT_EQ(FieldNames(*db, "V").size(), 4);
        EXPECT_FALSE(db->TableExists("Other"));
    }
}

// A kept statement is given back reset and with its bindings cleared, however its last run
// ended: a failure, a refused binding, or a caller that read only its first row.
TEST_F(DbTest, AKeptStatementRunsAgainAfterAFailureOrAnUnfinishedRun) {
    makeWorksheet("W", {1, 2, 3});
    const QString insert = "INSERT INTO W (LineNum, Col_1) VALUES (?, ?)";
    EXPECT_THROW(db->Execute(insert, {Cur("1"), Cur("5")}), DbError); // a duplicate line
    EXPECT_THROW(db->Execute(insert, {Cur("4")}), DbError);           // one value short
    EXPECT_EQ(db->Execute(insert, {Cur("4"), Cur("5")}), 1);

    // A failure part-way through the rows: abs() of the smallest integer overflows.
    db->Execute("UPDATE W SET Col_1 = -9223372036854775807 - 1 WHERE LineNum = ?", {Cur("3")});
    const QString update = "UPDATE W SET Col_1 = abs(Col_1)";
    EXPECT_THROW(db->Execute(update), DbError);
    db->Execute("UPDATE W SET Col_1 = -1 WHERE LineNum = ?", {Cur("3")});
    EXPECT_EQ(db->Execute(update), 4);

    // QueryValue reads one row of many; the statement must not go on from the second, nor
    // hold the table against a drop.
    const QString lines = "SELECT LineNum FROM W ORDER BY LineNum";
    EXPECT_EQ(db->QueryValue(lines), Cur("1"));
    EXPECT_EQ(db->QueryValue(lines), Cur("1"));
    db->DropTable("W");
    EXPECT_THROW(db->QueryValue(lines), MissingTableError);
}

// Two recordsets over one table each re-read their rows with a statement of the same text;
// each has its own, and both go back to the cache (one of them finalized) when done.
TEST_F(DbTest, RecordsetsOverOneTableEachHaveTheirOwnStatements) {
    makeWorksheet("W", {1, 2, 3});
    {
        Recordset first = db->OpenTable("W");
        Recordset second = db->OpenTable("W");
        second.MoveLast();
        first.MoveNext();
        second.MovePrevious();
        EXPECT_EQ(first.Field("LineNum"), Cur("2"));
        EXPECT_EQ(second.Field("LineNum"), Cur("2"));
        first.MoveNext();
        second.MoveFirst();
        EXPECT_EQ(first.Field("LineNum"), Cur("3"));
        EXPECT_EQ(second.Field("LineNum"), Cur("1"));
    }
    Recordset again = db->OpenTable("W");
    again.MoveLast();
    EXPECT_EQ(again.Field("LineNum"), Cur("3"));
}

// More statements than the cache keeps: the least recently used are finalized, and every
// statement still gives its own result.
TEST_F(DbTest, StatementsBeyondTheCacheStillGiveTheirOwnResults) {
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < 300; ++n)
            ASSERT_EQ(db->QueryValue(QStringLiteral("SELECT %1").arg(n)).toDouble(), n);
}

// Closing finalizes the kept statements; a recordset still open at the close ends without
// harm afterwards, and the file opens again with its columns read afresh.
TEST_F(DbTest, AReportClosedAndOpenedAgainReadsItsTablesAfresh) {
    makeWorksheet("W", {1, 2});
    ReadEveryWay(*db, "W");
    std::optional<Recordset> leftOpen = db->OpenTable("W");
    leftOpen->MoveNext();
    db->Close();
    leftOpen.reset();
    EXPECT_THROW(db->Execute("SELECT 1"), DbError);
    StockExecute(path("test.crf"), "ALTER TABLE W ADD COLUMN Col_2 CURRENCY");
    db = Database::Open(path("test.crf"));
    EXPECT_EQ(FieldNames(*db, "W"), QStringList({"LineNum", "CostCenter", "Col_1", "Col_2"}));
    Recordset rs = db->OpenTable("W");
    rs.MoveLast();
    EXPECT_EQ(rs.Field("LineNum"), Cur("2"));

    // Another connection keeps its own: the same text over a table of other columns.
    const std::unique_ptr<Database> other = Database::Create(path("other.crf"));
    other->CreateTable(TableDef("W").currency("LineNum"));
    EXPECT_EQ(FieldNames(*other, "W"), QStringList({"LineNum"}));
    EXPECT_EQ(RecordsetNames(other->OpenTable("W")), QStringList({"LineNum"}));
    EXPECT_EQ(RecordsetNames(db->OpenTable("W")).size(), 4);
}
