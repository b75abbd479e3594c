// How values are stored, compared and converted: Currency exactness, the text and
// numeric column rules, the text order and the row-skipping statements.

#include "db_fixture.h"
#include "raw_sqlite.h"

#include "platform/db/transaction.h"
#include "platform/engine_error.h"

#include <limits>

// Amounts are whole ten-thousandths, so the detour leaves no rounding behind: 40000 + 10000100 =
// 10040100, less 10000000 = 40100, which is 4.01 and can be found by equality.
TEST_F(DbTest, LineMovedAboveAThousandAndBackIsExactAndSeekable) {
    makeWorksheet("A", {1, 2, 3, 4, 5});
    EXPECT_EQ(db->Execute("UPDATE A SET LineNum = LineNum + ? WHERE LineNum = ?",
                          {Cur("1000.01"), Cur("4")}),
              1);
    EXPECT_EQ(db->Execute("UPDATE A SET LineNum = LineNum - ? WHERE LineNum > ?",
                          {Cur("1000"), Cur("1000")}),
              1);
    EXPECT_EQ(db->QueryValue("SELECT LineNum FROM A WHERE LineNum = ?", {Cur("4.01")}),
              FieldValue(*Currency::parse(u"4.01")));

    Recordset rs = db->OpenTable("A");
    rs.SetIndex("ndxA");
    rs.Seek("=", {4.01}); // a double key is converted by the column's type
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Field("LineNum").toText(), "4.01");
    rs.Seek("=", {4.0});
    EXPECT_TRUE(rs.NoMatch());
}

TEST_F(DbTest, SiteNumberOfEverySubLineIsExact) {
    QList<double> lines;
    // A double cannot hold 14.07 exactly; makeWorksheet passes each value through
    // Currency::fromDouble, which rounds it to whole ten-thousandths.
    for (int site = 1; site <= 99; ++site)
        lines << 14 + site / 100.0;
    makeWorksheet("S1p1", lines);
    Recordset rs =
        db->OpenSnapshot("SELECT LineNum, (LineNum - ?) / 100 AS Site, FIX((LineNum - ?) / 100.0) "
                         "AS FixSite FROM S1p1 ORDER BY LineNum",
                         {Cur("14"), Cur("14")});
    int expected = 1;
    for (; !rs.Eof(); rs.MoveNext(), ++expected) {
        EXPECT_EQ(rs.Field("Site").toDouble(), expected)
            << rs.Field("LineNum").toText().toStdString();
        EXPECT_EQ(rs.Field("FixSite").toDouble(), expected);
    }
    // Guards against a set that is empty or ends early, which the loop alone would pass: 99 rows
    // take the counter from 1 to 100.
    EXPECT_EQ(expected, 100);
}

// The total is 9223372036854775 + 9 * 1000 = 9223372036863775 ten-thousandths, an odd number above
// 2^53, where a double can hold even numbers only. A sum made in doubles would miss it.
TEST_F(DbTest, CurrencySumIsExact) {
    makeWorksheet("A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    db->Execute("UPDATE A SET Col_1 = ?", {Cur("0.1")});
    // Must follow the update of all rows, which would overwrite it; the other nine keep 0.1.
    db->Execute("UPDATE A SET Col_1 = ? WHERE LineNum = ?", {Cur("922337203685.4775"), Cur("1")});
    const Currency expected = *Currency::parse(u"922337203686.3775");
    EXPECT_EQ(db->QueryCurrency("SELECT SUM(Col_1) FROM A"), expected);
    Recordset rs = db->OpenSnapshot("SELECT SUM(Col_1) AS Total, MAX(Col_1) AS Top FROM A");
    EXPECT_EQ(rs.CurrencyField("total"), expected);
    // SUM over no rows is Null in SQL, and it comes back as no value, not as an amount of zero.
    EXPECT_EQ(db->QueryCurrency("SELECT SUM(Col_1) FROM A WHERE LineNum > ?", {Cur("99")}),
              std::nullopt);
}

TEST_F(DbTest, ColumnValueConvertsAsAnAssignment) {
    db->CreateTable(
        TableDef("T").currency("C").integer("I").longInt("L").dbl("D").date("Dt").boolean("B").text(
            "X", 10));
    // Zero-length text becomes Null in the number and date columns, and so do two spaces in the
    // integer one. 2.5 becomes 2, the even neighbour; the date 0.0 is a real date and not Null; 5
    // becomes True.
    struct Case {
        const char* field;
        FieldValue in;
        FieldValue out;
    } cases[] = {
        {"C", 14.01, Cur("14.01")},           {"C", "14.01", Cur("14.01")},
        {"C", int32_t(3), Cur("3")},          {"C", "", FieldValue::null()},
        {"I", 2.5, FieldValue::integer(2)},   {"I", "  ", FieldValue::null()},
        {"L", "12", FieldValue(int32_t(12))}, {"D", "", FieldValue::null()},
        {"Dt", "", FieldValue::null()},       {"Dt", 0.0, FieldValue(DateValue{0})},
        {"B", int32_t(5), FieldValue(true)},  {"X", Cur("1.5"), FieldValue("1.5")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->ColumnValue("T", c.field, c.in), c.out) << c.field;
    // Jet's Integer has 16 bits and ends at 32767, so 40000 does not fit.
    EXPECT_THROW(db->ColumnValue("T", "I", 40000), DbError);
    EXPECT_THROW(db->ColumnValue("T", "C", "abc"), DbError);
    EXPECT_THROW(db->ColumnValue("T", "Nope", 1), DbError);
}

// A double becomes an amount rounded to four decimals, halves to even; one whose amount lies
// beyond Currency's range (an infinity, NaN) is none, and taking it anyway is an overflow.
TEST(Currency, DoublesBeyondItsRangeAreNoAmount) {
    const double inf = std::numeric_limits<double>::infinity();
    // An entry without ticks has no amount. For the halves, 0.00025 is 2.5 ticks and gives 2,
    // while 0.00135 is 13.5 and gives 14. Ticks are a 64-bit integer, so the largest amount is
    // 922337203685477.5807.
    const struct {
        double value;
        std::optional<int64_t> ticks;
    } cases[] = {
        {14.01, 140100},
        {0.00025, 2},
        {0.00135, 14},
        {-0.00025, -2},
        // The largest double within range: its product with 10000 as a double reads it.
        {922337203685477.5, 9223372036854774784},
        {-922337203685477.5, -9223372036854774784},
        {922337203685477.5808, std::nullopt}, // one tick beyond; the double is .625
        {-922337203685477.7, std::nullopt},
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<Currency> amount = Currency::fromDoubleChecked(c.value);
        EXPECT_EQ(amount.has_value(), c.ticks.has_value());
        // There is no amount to look into here, and the unchecked conversions below would throw.
        if (!c.ticks)
            continue;
        EXPECT_EQ(amount->ticks(), *c.ticks);
        // The three ways from a double to an amount must round alike, or a value stored by one
        // could be missed when looked up by another.
        EXPECT_EQ(Currency::fromDouble(c.value).ticks(), *c.ticks);
        EXPECT_EQ(FieldValue(c.value).toCurrency().ticks(), *c.ticks);
    }
    for (const double beyond : {1e300, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(beyond);
        EXPECT_THROW(FieldValue(beyond).toCurrency(), EngineError);
        EXPECT_THROW(Currency::fromDouble(beyond), EngineError);
    }
}

TEST_F(DbTest, AnAmountBeyondCurrencysRangeIsNotStored) {
    db->CreateTable(TableDef("T").currency("C"));
    for (const FieldValue& beyond : {FieldValue(1e300), FieldValue(-1e19),
                                     FieldValue(std::numeric_limits<double>::infinity())}) {
        // The description has to be checked as well as the type, so this catches the error itself.
        // ADD_FAILURE records a missing throw and lets the loop go on to the next value.
        try {
            db->ColumnValue("T", "C", beyond);
            ADD_FAILURE() << beyond.toText().toStdString() << " was converted";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), QStringLiteral("Overflow."));
        }
    }
}

// A stored number is read as ten-thousandths; one beyond Currency's range, as a stock tool
// writes it (1e300 into a Currency column) or a sum of reals makes it, is an overflow, never a
// made-up amount.
TEST_F(DbTest, StoredTicksBeyondCurrencysRangeAreAnOverflow) {
    // Each entry is an SQL literal: an integer, a real or a text. The range is not symmetric:
    // -2^63 is the lowest tick count and passes, while +2^63 is one too many, and the next real
    // below it is 1024 less.
    const struct {
        const char* stored;
        std::optional<int64_t> ticks; // none: Overflow.
    } cases[] = {
        {"140100", 140100},
        {"2.5", 2}, // halves to even, as before
        {"-3.5", -4},
        {"' 7.5 '", 8},
        {"9223372036854774784.0", 9223372036854774784}, // the largest real within range
        {"-9223372036854775808.0", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808.0", std::nullopt},
        {"-9223372036854777856.0", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e19", std::nullopt},
        {"'1e300'", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The literal is written into the statement and not bound, so it has the type SQLite gives
        // it and no FieldValue conversion comes first.
        const QString sql = QStringLiteral("SELECT %1").arg(QString::fromLatin1(c.stored));
        if (c.ticks) {
            EXPECT_EQ(db->QueryCurrency(sql), Currency::fromTicks(*c.ticks));
            continue;
        }
        try {
            db->QueryCurrency(sql);
            ADD_FAILURE() << "read as an amount";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), QStringLiteral("Overflow."));
        }
    }
    // A Currency cell, read by its column's type and as a recordset's amount.
    db->CreateTable(TableDef("T").currency("C"));
    // A literal in the SQL does not pass through ColumnValue, so the number gets into the Currency
    // column and the overflow is left to the reading side.
    db->Execute("INSERT INTO T (C) VALUES (1e300)");
    EXPECT_THROW(db->QueryValue("SELECT C FROM T"), DbError);
    // Opening the set succeeds; the overflow appears when the cell is read, by CurrencyField and
    // by Field alike.
    Recordset rs = db->OpenSnapshot("SELECT C FROM T");
    EXPECT_THROW(rs.CurrencyField("C"), DbError);
    EXPECT_THROW(rs.Field("C"), DbError);
}

TEST_F(DbTest, StoredFormsReadBackByColumnType) {
    db->CreateTable(
        TableDef("T").currency("C").date("Dt").boolean("B").memo("M").allowZeroLength().dbl("D"));
    // Execute takes these values without the column conversion that ColumnValue makes, which is
    // how "" reaches the numeric column D.
    db->Execute("INSERT INTO T (C, Dt, B, M, D) VALUES (?, ?, ?, ?, ?)",
                {Cur("-0.0001"), FieldValue(DateValue{0}), true, "007", ""});
    // True is stored as -1, the zero date as 0 (not Null), the memo keeps its zeros.
    EXPECT_EQ(db->QueryValue("SELECT B FROM T WHERE B = -1"), FieldValue(true));
    EXPECT_EQ(db->QueryValue("SELECT Dt FROM T"), FieldValue(DateValue{0}));
    EXPECT_EQ(db->QueryValue("SELECT M FROM T"), FieldValue("007"));
    EXPECT_EQ(db->QueryValue("SELECT C FROM T"), Cur("-0.0001"));
    // "" that bypassed the conversion still reads as Null.
    EXPECT_TRUE(db->QueryValue("SELECT D FROM T").isNull());
}

TEST_F(DbTest, TextRulesFailAPlainStatementAndSkipRowsUnderOrIgnore) {
    // The rules hold for plain SQL given to Execute, with no Recordset in between to check them.
    // Severity takes 1 to 7 characters; Note may be empty.
    db->CreateTable(TableDef("Log").text("Severity", 7).text("Note", 5).allowZeroLength());
    // Eight characters, one over the limit.
    EXPECT_THROW(db->Execute("INSERT INTO Log (Severity) VALUES (?)", {"F.Y.I.!!"}), DbError);
    EXPECT_THROW(db->Execute("INSERT INTO Log (Severity) VALUES (?)", {""}), DbError);
    EXPECT_EQ(db->Execute("INSERT INTO Log (Severity, Note) VALUES (?, ?)", {"F.Y.I.", ""}), 1);
    // The row that can grow in the update below: Fatal with xx is 7 characters and fits, while
    // F.Y.I. with xx is 8 and is skipped, so one row changes.
    db->Execute("INSERT INTO Log (Severity) VALUES (?)", {"Fatal"});
    // Jet's row-skipping update: the row that would break a rule is left, the others change.
    EXPECT_EQ(db->Execute("UPDATE OR IGNORE Log SET Severity = Severity || ?", {"xx"}), 1);
    EXPECT_EQ(db->QueryValue("SELECT count(*) FROM Log WHERE Severity = ?", {"fatalXX"}).toDouble(),
              1);
}

TEST_F(DbTest, DuplicateLineNumbersAreSkippedAndRenumberingMovesLinesInOrder) {
    makeWorksheet("A", {1, 2, 3});
    EXPECT_EQ(db->Execute("INSERT OR IGNORE INTO A (LineNum) VALUES (?)", {Cur("2")}), 0);
    EXPECT_EQ(
        db->Execute("UPDATE OR IGNORE A SET LineNum = ? WHERE LineNum = ?", {Cur("3"), Cur("1")}),
        0);
    // Make room for a new line 2 by moving lines 2 and up one place, through the range
    // above 1000, highest first so no number is ever taken twice.
    Transaction t(*db);
    // A snapshot, so the updates in the loop do not disturb the rows still to be walked.
    Recordset rs = db->OpenSnapshot(
        "SELECT LineNum FROM A WHERE LineNum >= ? ORDER BY LineNum DESC", {Cur("2")});
    // Adds the one place and the thousand together: 3 becomes 1004, then 2 becomes 1003.
    for (; !rs.Eof(); rs.MoveNext())
        db->Execute(
            "UPDATE A SET LineNum = ? WHERE LineNum = ?",
            {rs.Field("LineNum").toCurrency() + Currency::fromWhole(1001), rs.Field("LineNum")});
    // Brings 1003 and 1004 back as 3 and 4. Every line from 2 up has already been moved away, so
    // those numbers are free and so is 2 for the insert that follows.
    db->Execute("UPDATE A SET LineNum = LineNum - ? WHERE LineNum > ?", {Cur("1000"), Cur("1000")});
    db->Execute("INSERT INTO A (LineNum) VALUES (?)", {Cur("2")});
    t.Commit();
    Recordset all = db->OpenSnapshot("SELECT LineNum FROM A ORDER BY LineNum");
    QStringList lines;
    for (; !all.Eof(); all.MoveNext())
        lines << all.Field(0).toText();
    EXPECT_EQ(lines.join(' '), "1 2 3 4");
}

// Space and punctuation come first, then digits compared as characters, so 10 is before 2, then
// letters without case. The accented é falls between e and f.
TEST_F(DbTest, TextComparesAndSortsInJetsGeneralOrder) {
    db->CreateTable(TableDef("W").text("Item", 16).allowZeroLength());
    for (const char* item : {"b", "Zeta", "a1", "10", "-x", " ", "2", "A", "é", "f", "e"})
        db->Execute("INSERT INTO W (Item) VALUES (?)", {FieldValue(QString::fromUtf8(item))});
    // The collation is named here because the table's schema does not carry it; rowid settles the
    // order of texts that compare equal.
    Recordset rs = db->OpenSnapshot("SELECT Item FROM W ORDER BY Item COLLATE JETTEXT, rowid");
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext())
        order << rs.Field(0).toText();
    EXPECT_EQ(order.join('|'), QString::fromUtf8(" |-x|10|2|A|a1|b|e|é|f|Zeta"));
    EXPECT_EQ(db->QueryValue("SELECT count(*) FROM W WHERE Item = ?", {"ZETA"}).toDouble(), 1);
    EXPECT_EQ(db->QueryValue("SELECT count(*) FROM W WHERE Item LIKE ?", {"ZE%"}).toDouble(), 1);

    db->CreateTable(TableDef("K").text("Item", 16));
    db->CreateIndex("K", "ndxK", {"Item"}, true);
    db->Execute("INSERT INTO K (Item) VALUES (?)", {"S1p2r00"});
    // The two texts differ in case only, so the unique index takes them for one key.
    EXPECT_THROW(db->Execute("INSERT INTO K (Item) VALUES (?)", {"s1P2R00"}), DbError);

    // An index over text seeks and orders in Jet's order.
    Recordset w = db->OpenTable("W");
    // Created after w was opened, and SetIndex must still find it.
    db->CreateIndex("W", "ndxW", {"Item"}, false);
    w.SetIndex("ndxW");
    // SetIndex by itself puts the set on the first row in index order, the single space.
    EXPECT_EQ(w.Field("Item").toText(), " ");
    // 10 and 2 both sort below 3, so the first key from there on is A.
    w.Seek(">=", {"3"});
    EXPECT_EQ(w.Field("Item").toText(), "A");
}

TEST_F(DbTest, SchemaNamesOnlyCollationsEverySQLiteToolHas) {
    makeWorksheet("A", {1, 2, 3});
    db->Execute("UPDATE A SET CostCenter = ? WHERE LineNum = ?", {"Physician", Cur("1")});
    db->Execute("UPDATE A SET CostCenter = ? WHERE LineNum = ?", {"phys. assistant", Cur("2")});
    db->Execute("UPDATE A SET CostCenter = ? WHERE LineNum = ?", {"Nurse", Cur("3")});
    // Run without the program's own collations. Case is ignored and the full stop sorts before i,
    // so "phys. assistant" leads; by bare character codes the capital P would put Physician first.
    const QString stock = "SELECT CostCenter FROM A WHERE CostCenter LIKE 'Phys%' ORDER BY "
                          "CostCenter";
    EXPECT_EQ(StockQuery(path("test.crf"), stock), QStringList({"phys. assistant", "Physician"}));
    StockExecute(path("test.crf"), "UPDATE A SET CostCenter = 'NURSE' WHERE LineNum = 3");
    EXPECT_EQ(db->QueryValue("SELECT count(*) FROM A WHERE CostCenter = 'nurse'").toDouble(), 1);
    EXPECT_EQ(db->QueryValue("PRAGMA integrity_check").toText(), "ok");

    // A file written while the schema named JETTEXT is rebuilt once, keeping rows, rowids,
    // indexes and triggers, after which the stock tool reads it.
    db->Execute("CREATE TABLE \"Old\" (\"Item\" TEXT(16) COLLATE JETTEXT NOT NULL, \"Note\" "
                "LONGTEXT COLLATE JETTEXT CHECK(\"Note\" <> ''))");
    // An index that names no collation takes that of its column, so this one depends on JETTEXT
    // too and must be rebuilt with the table.
    db->Execute("CREATE UNIQUE INDEX \"ndxOld\" ON \"Old\" (\"Item\")");
    db->Execute("CREATE TRIGGER \"ndxOld_nonull_insert\" BEFORE INSERT ON \"Old\" WHEN "
                "NEW.\"Note\" IS NULL BEGIN SELECT RAISE(ABORT, 'no note'); END");
    // Rowids with a gap: rows copied without them would be numbered anew, and the lookup that
    // expects 9 would fail.
    db->Execute("INSERT INTO Old (rowid, Item, Note) VALUES (5, 'b', 'x'), (9, 'A', 'y')");
    // Old is the one table that names JETTEXT, so the count is 1; the second call finds nothing
    // left to do.
    EXPECT_EQ(db->UseBuiltInCollations(), 1);
    EXPECT_EQ(db->UseBuiltInCollations(), 0);
    EXPECT_EQ(
        db->QueryValue("SELECT count(*) FROM sqlite_schema WHERE sql LIKE '%JETTEXT%'").toDouble(),
        0);
    EXPECT_EQ(db->QueryValue("SELECT rowid FROM Old WHERE Item = 'a'").toDouble(), 9);
    EXPECT_THROW(db->Execute("INSERT INTO Old (Item, Note) VALUES ('B', 'z')"), DbError);
    // SQLite drops a table's triggers and indexes together with the table, so a rebuild has to put
    // them back under the old table name.
    EXPECT_EQ(db->QueryValue("SELECT tbl_name FROM sqlite_schema WHERE type = 'trigger' AND "
                             "name = 'ndxOld_nonull_insert'")
                  .toText(),
              "Old");
    EXPECT_EQ(db->Indexes("Old").size(), 1);
    EXPECT_EQ(StockQuery(path("test.crf"), "SELECT Item FROM Old ORDER BY Item"),
              QStringList({"A", "b"}));
}

// What another program put into the file never runs inside the program's statements: a
// trigger neither deletes nor refuses, a view is not read, and the schema is not written
// around SQLite.
TEST_F(DbTest, TriggersAndViewsTheFileBringsNeverRun) {
    makeWorksheet("A", {1, 2});
    // Either trigger would show if it ran: Empties would clear Kept on the update, and Refuses
    // would stop the insert.
    StockExecute(path("test.crf"),
                 "CREATE TABLE Kept (x); INSERT INTO Kept VALUES (1); CREATE TRIGGER Empties "
                 "AFTER UPDATE ON A BEGIN DELETE FROM Kept; END; CREATE TRIGGER Refuses BEFORE "
                 "INSERT ON A BEGIN SELECT RAISE(ABORT, 'no'); END; CREATE VIEW Lines AS SELECT "
                 "LineNum FROM A;");
    // A second connection to the same file, opened when the triggers and the view are already in
    // it.
    const std::unique_ptr<Database> reopened = Database::Open(path("test.crf"));
    reopened->Execute("UPDATE A SET Col_1 = 5");
    reopened->Execute("INSERT INTO A (LineNum) VALUES (?)", {Cur("3")});
    EXPECT_EQ(reopened->QueryValue("SELECT count(*) FROM Kept").toDouble(), 1);
    EXPECT_EQ(reopened->QueryValue("SELECT count(*) FROM A").toDouble(), 3);
    EXPECT_THROW(reopened->QueryValue("SELECT count(*) FROM Lines"), DbError);
    reopened->Execute("PRAGMA writable_schema = ON");
    EXPECT_THROW(reopened->Execute("UPDATE sqlite_schema SET sql = sql"), DbError);
}

// -2.7 gives -2, where rounding down would give -3. Text is read as a number first, and Null stays
// Null.
TEST_F(DbTest, FixTruncatesTowardZero) {
    struct Case {
        FieldValue in;
        FieldValue out;
    } cases[] = {{2.7, int32_t(2)},
                 {-2.7, int32_t(-2)},
                 {int32_t(5), int32_t(5)},
                 {"3.9", int32_t(3)},
                 {FieldValue::null(), FieldValue::null()}};
    for (const Case& c : cases)
        EXPECT_EQ(db->QueryValue("SELECT FIX(?)", {c.in}), c.out) << c.in.toText().toStdString();
}

// SQL cannot take a table or column name as a parameter, so names go into the statement text. One
// that is not plain is refused, not escaped: digits may follow the first character but not lead,
// and an empty name fails.
TEST(QuoteIdentifier, AcceptsOnlyPlainNames) {
    EXPECT_EQ(Database::QuoteIdentifier("S1p2r07"), "\"S1p2r07\"");
    EXPECT_EQ(Database::QuoteIdentifier("Col_1001"), "\"Col_1001\"");
    EXPECT_EQ(Database::QuoteIdentifier("_"), "\"_\"");
    EXPECT_EQ(Database::QuoteIdentifier(QString(64, 'a')), '"' + QString(64, 'a') + '"');
    // A name never ends in a line break: it would reach the statement inside the quotes.
    for (const char* odd :
         {"", "A; DROP TABLE A", "A\"", "1A", "A B", "A-1", "[A]", "A\n", "\nA", "\xc3\x84"})
        EXPECT_THROW(Database::QuoteIdentifier(QString::fromUtf8(odd)), DbError) << odd;
    // 64 characters pass above; 65 is the first length refused.
    EXPECT_THROW(Database::QuoteIdentifier(QString(65, 'a')), DbError);
}
