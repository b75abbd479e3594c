// Report files: create, open, repair, compact, the schema catalogue and transactions.

#include "db_fixture.h"

#include "platform/db/transaction.h"

#include "raw_sqlite.h"
#include "tests/support/file_hash.h"

#include <QFile>
#include <functional>

namespace {

// Tests the report file as it lies on disk: what may be opened, what survives a reopen or a
// compaction, and how a cut-off change is taken back. The tests start from the fixture's open
// database, test.crf, and close it before its bytes are copied, hashed or replaced. Helpers that
// go round the layer play the part of another program or of a process that died while writing.
// Where an operation must refuse, the test compares bytes or hashes from before and after, so an
// error alone is not enough to pass.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(DbTest, ForeignFilesAreRefusedAndLeftUntouched) {
    // The length is passed because the data holds a zero byte, at which a plain C string would
    // end. The 16 counts the fifteen bytes written here and the literal's own terminator.
    const QByteArray random("\x8f\x01\x99\xfe garbage \x00\x13", 16);
    const QByteArray text("Provider,FYEnd\n12-3456,12/31/2023\n");
    // The header-only case begins with the genuine 16-byte SQLite signature and goes on with 200
    // bytes of filler, so looking at the signature alone would let it through.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"random.crf", random},
                 {"empty.crf", QByteArray()},
                 {"text.crf", text},
                 {"header-only.crf", QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'x')}};
    for (const Case& c : cases) {
        WriteFile(path(c.name), c.bytes);
        EXPECT_THROW(Database::Open(path(c.name)), DbError) << c.name;
        EXPECT_EQ(ReadFile(path(c.name)), c.bytes) << c.name;
        EXPECT_FALSE(QFile::exists(path(c.name) + "-journal")) << c.name;
    }
    EXPECT_THROW(Database::Open(path("missing.crf")), DbError);
    // The loop has already written text.crf, so Create meets an existing file and must refuse it
    // rather than overwrite it.
    EXPECT_THROW(Database::Create(path("text.crf")), DbError);
}

TEST_F(DbTest, NewFileReopensWithItsTablesAndRules) {
    db->CreateTable(
        TableDef("HeaderLines").integer("LineNum").text("LineText", 60).allowZeroLength());
    db->Close();
    EXPECT_FALSE(QFile::exists(path("test.crf-journal")));
    db = Database::Open(path("test.crf"));
    EXPECT_TRUE(db->TableExists("headerlines"));
    // The text rule and the collation come back with the file.
    EXPECT_THROW(db->Execute("INSERT INTO HeaderLines (LineText) VALUES (?)", {QString(61, 'x')}),
                 DbError);
    db->Execute("INSERT INTO HeaderLines (LineText) VALUES (?)", {"Abc"});
    // The row holds Abc and the query asks for ABC, so it is counted only if the column still
    // compares without regard to case.
    EXPECT_EQ(db->QueryValue("SELECT count(*) FROM HeaderLines WHERE LineText = 'ABC'").toDouble(),
              1);
}

// A table another program made: a column refuses zero-length text when the statement holds
// the check as this layer writes it, in any case; another form of check is not read as one.
TEST_F(DbTest, ZeroLengthChecksAreReadInAnyCase) {
    // A and AB differ from the layer's own form only in letter case and count as refusing empty
    // text. C leaves its name unquoted and D has a second space after the operator, so neither is
    // recognised, although SQLite itself enforces both checks. B has no check and must not be
    // given the one of AB.
    db->Execute("CREATE TABLE \"Other\" (\"A\" TEXT(5) check(\"a\" <> ''), \"B\" TEXT(5), "
                "\"AB\" TEXT(5) CHECK(\"ab\" <> ''), \"C\" TEXT(5) CHECK(C <> ''), "
                "\"D\" LONGTEXT CHECK(\"D\" <>  ''), \"E\" LONGTEXT CHECK(\"E\" <> ''))");
    const struct {
        const char* field;
        bool allowZeroLength;
    } cases[] = {{"A", false}, {"B", true}, {"AB", false}, {"C", true}, {"D", true}, {"E", false}};
    for (const auto& c : cases)
        EXPECT_EQ(db->FieldType("Other", c.field)->allowZeroLength, c.allowZeroLength) << c.field;
}

TEST_F(DbTest, CatalogueReadsTypesBackCaseInsensitively) {
    db->CreateTable(TableDef("Log")
                        .text("LogType", 1)
                        .date("DateTime")
                        .memo("Message")
                        .allowZeroLength()
                        .longInt("Count")
                        .dbl("Ratio")
                        .boolean("ReCalc")
                        .currency("LineNum")
                        .integer("Calc_Lvl")
                        .required());
    // The added column goes to the end of the table, which is why ESTitle comes last in the names
    // and types expected below.
    db->AddField("Log", FieldDef{"ESTitle", DaoType::Text, 255, false, false});
    const QList<FieldDef> fields = db->Fields("LOG");
    QStringList names;
    for (const FieldDef& f : fields)
        names << f.name;
    EXPECT_EQ(names.join(','),
              "LogType,DateTime,Message,Count,Ratio,ReCalc,LineNum,Calc_Lvl,ESTitle");
    const auto logType = db->FieldType("log", "LOGTYPE");
    ASSERT_TRUE(logType);
    EXPECT_EQ(logType->type, DaoType::Text);
    EXPECT_EQ(logType->size, 1);
    EXPECT_FALSE(logType->allowZeroLength);
    EXPECT_TRUE(db->FieldType("Log", "Message")->allowZeroLength);
    EXPECT_TRUE(db->FieldType("Log", "Calc_Lvl")->required);
    EXPECT_EQ(db->FieldType("Log", "ESTitle")->size, 255);
    // The types stand in the order in which the columns were made, because the loop below pairs
    // them with the fields by position.
    const DaoType expected[] = {DaoType::Text,     DaoType::Date,    DaoType::Memo,
                                DaoType::Long,     DaoType::Double,  DaoType::Boolean,
                                DaoType::Currency, DaoType::Integer, DaoType::Text};
    for (int i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].type, expected[i]) << fields[i].name.toStdString();
    EXPECT_TRUE(db->FieldExists("log", "recalc"));
    EXPECT_FALSE(db->FieldExists("Log", "Nope"));
    // A missing table is simply a no for FieldExists, while Fields throws for it.
    EXPECT_FALSE(db->FieldExists("Nope", "LogType"));
    EXPECT_THROW(db->Fields("Nope"), DbError);

    db->DropField("log", "ratio");
    EXPECT_FALSE(db->FieldExists("Log", "Ratio"));
    // The list was read before the drop and does not follow it, so it still has the old count to
    // compare with.
    EXPECT_EQ(db->Fields("Log").size(), fields.size() - 1);
    EXPECT_THROW(db->DropField("Log", "Ratio"), DbError) << "already gone";
}

TEST_F(DbTest, RenameCarriesTheIndexAndFreesTheOldNames) {
    makeWorksheet("S1p2r03", {1, 2});
    db->RenameTable("S1p2r03", "S1p2r02");
    EXPECT_FALSE(db->TableExists("S1p2r03"));
    // The index is named after its table, so the rename must carry it along. SQLite keeps index
    // names unique across the whole file, and a leftover ndxS1p2r03 would make the second
    // makeWorksheet below fail.
    const QList<IndexInfo> indexes = db->Indexes("S1p2r02");
    ASSERT_EQ(indexes.size(), 1);
    EXPECT_EQ(indexes[0].name, "ndxS1p2r02");
    EXPECT_TRUE(indexes[0].unique);
    EXPECT_THROW(db->Execute("INSERT INTO S1p2r02 (LineNum) VALUES (?)", {Cur("2")}), DbError);
    makeWorksheet("S1p2r03", {1}); // its index name is free again
    EXPECT_EQ(db->TableNames().join(','), "S1p2r02,S1p2r03");
    db->DropTable("s1p2r02");
    EXPECT_THROW(db->DropTable("S1p2r02"), DbError);
    EXPECT_EQ(db->TableNames().join(','), "S1p2r03");
}

// The file's first index columns in one read agree with Indexes table by table.
TEST_F(DbTest, FirstIndexColumnsAreThoseOfEachTablesFirstIndex) {
    makeWorksheet("A", {1});
    makeWorksheet("Bp1", {1});
    // This index is made after ndxBp1 but sorts before it, so the expected column is CostCenter
    // and not LineNum; the order of creation does not count.
    db->CreateIndex("Bp1", "aaBp1", {"CostCenter", "LineNum"}, false); // first by name
    makeWorksheet("S1p2r02", {1});
    // S1p2r02 has lost its index and Plain never had one. Both are absent from the hash, whose
    // value() then gives an empty string, the same as the loop expects for a table without
    // indexes.
    db->Execute("DROP INDEX ndxS1p2r02");
    db->Execute("CREATE TABLE Plain (x)");
    const QHash<QString, QString> firsts = db->FirstIndexColumns();
    // The keys are table names in lower case, so a caller must lower the name before looking it
    // up.
    EXPECT_EQ(firsts, (QHash<QString, QString>{{"a", "LineNum"}, {"bp1", "CostCenter"}}));
    for (const QString& table : db->TableNames()) {
        const QList<IndexInfo> indexes = db->Indexes(table);
        EXPECT_EQ(firsts.value(table.toLower()),
                  indexes.isEmpty() ? QString() : indexes.front().fields.front())
            << qPrintable(table);
    }
}

TEST_F(DbTest, TransactionsRollBackUnlessCommittedAndNest) {
    makeWorksheet("A", {1});
    // The count goes through the same connection, so it also sees rows that are not yet committed.
    auto count = [&] { return db->QueryValue("SELECT count(*) FROM A").toDouble(); };
    {
        Transaction outer(*db);
        db->Execute("INSERT INTO A (LineNum) VALUES (?)", {Cur("2")});
        {
            Transaction inner(*db);
            db->Execute("INSERT INTO A (LineNum) VALUES (?)", {Cur("3")});
        } // rolled back alone
        {
            Transaction inner(*db);
            db->Execute("INSERT INTO A (LineNum) VALUES (?)", {Cur("4")});
            inner.Commit();
        }
        EXPECT_EQ(count(), 3);
        outer.Commit();
    }
    EXPECT_EQ(count(), 3);
    try {
        Transaction t(*db);
        db->Execute("DELETE FROM A");
        // This throws before Commit is reached, so t is destroyed while the exception passes and
        // the DELETE is rolled back before the handler runs. The three rows must be there again
        // afterwards.
        db->Execute("INSERT INTO Nope VALUES (1)");
        t.Commit();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains("Nope"));
    }
    EXPECT_EQ(count(), 3);
    // The depth must come back to zero after the exception too, or the next transaction would be
    // taken for a nested one.
    EXPECT_EQ(db->TransactionDepth(), 0);
}

// The connection leaves out SQLite's locking between threads, never the file's locks: another
// program's connection still cannot write while a change is in progress, sees none of it until
// it is committed, and what it writes afterwards is seen.
TEST_F(DbTest, AnotherConnectionStillWaitsForAChangeInProgress) {
    makeWorksheet("A", {1});
    const QString file = path("test.crf");
    // SQLite gives a null mutex for a connection opened without its locking between threads.
    EXPECT_EQ(sqlite3_db_mutex(db->Handle()), nullptr);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &other, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    {
        Transaction change(*db);
        db->Execute("INSERT INTO A (LineNum) VALUES (?)", {Cur("2")});
        EXPECT_EQ(sqlite3_exec(other, "INSERT INTO A (LineNum) VALUES (30000)", nullptr, nullptr,
                               nullptr),
                  SQLITE_BUSY);
        EXPECT_EQ(StockQuery(file, "SELECT count(*) FROM A"), QStringList{"1"});
        change.Commit();
    }
    EXPECT_EQ(StockQuery(file, "SELECT count(*) FROM A"), QStringList{"2"});
    EXPECT_EQ(
        sqlite3_exec(other, "INSERT INTO A (LineNum) VALUES (30000)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close_v2(other);
    EXPECT_EQ(db->QueryValue("SELECT count(*) FROM A").toDouble(), 3);
}

TEST_F(DbTest, CompactionPutsOnlyAWholeCheckedCopyInPlace) {
    makeWorksheet("A", {1, 2, 3});
    db->Execute("DELETE FROM A WHERE LineNum = ?", {Cur("2")});
    db->Close();
    const QString report = path("test.crf");
    const QString temporary = path("KSITemp.CRF");
    // Makes the check that CompactInPlace runs on the finished copy before it replaces the report;
    // the check refuses by throwing. After the delete two rows are left, so rowsAre(3) refuses and
    // rowsAre(2) accepts.
    const auto rowsAre = [](int expected) {
        return [expected](Database& copy) {
            if (copy.QueryValue("SELECT count(*) FROM A").toDouble() != expected)
                throw DbError("not the report");
        };
    };

    // A check that refuses the copy, or a journal beside the report: nothing changes.
    const QByteArray before = FileHash(report);
    EXPECT_THROW(Database::CompactInPlace(report, temporary, rowsAre(3)), DbError);
    WriteFile(Database::JournalPath(report), "left over");
    // The check would pass this time, so the refusal can come only from the journal beside the
    // report.
    EXPECT_THROW(Database::CompactInPlace(report, temporary, rowsAre(2)), DbError);
    QFile::remove(Database::JournalPath(report));
    EXPECT_EQ(FileHash(report), before);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"test.crf"});

    // Leftovers of a compaction that was killed are removed first.
    WriteFile(temporary, "half a copy");
    WriteFile(Database::JournalPath(temporary), "its journal");
    Database::CompactInPlace(report, temporary, rowsAre(2));
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"test.crf"});
    db = Database::Open(report);
    EXPECT_EQ(db->QueryCurrency("SELECT SUM(LineNum) FROM A"), Currency::fromWhole(4));
    EXPECT_EQ(db->Indexes("A").size(), 1);
    db->Close();

    // A page of the file overwritten: the checks report it.
    QByteArray bytes = ReadFile(report);
    // With pages of 4096 bytes, a larger file has at least a second page. Overwriting the last
    // 4000 bytes then leaves the first page and its header whole, so the file still opens and it
    // takes the checks to find the damage.
    ASSERT_GT(bytes.size(), 4096);
    for (qsizetype i = bytes.size() - 4000; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteFile(path("broken.crf"), bytes);
    EXPECT_THROW(Database::CheckIntegrity(path("broken.crf")), DbError);
    EXPECT_FALSE(Database::Open(path("broken.crf"), true)->QuickCheck().isEmpty());
    EXPECT_THROW(Database::CheckIntegrity(path("missing.crf")), DbError);
}

TEST_F(DbTest, ReadingOnlyChangesNoByteAndLeavesNoFileBeside) {
    makeWorksheet("A", {1, 2});
    db->Close();
    QFile::copy(path("test.crf"), path("wal.crf"));
    // WAL mode is recorded in the file itself, and an ordinary connection to such a file makes
    // -wal and -shm files beside it. The reader must manage without them.
    StockExecute(path("wal.crf"), "PRAGMA journal_mode = WAL");
    CopyMidWrite(path("test.crf"), path("interrupted.crf"));
    // Listed after all three files are made, so the journal that belongs to interrupted.crf is
    // expected to stay as well.
    const QStringList files = FolderEntries(dir.path());
    for (const char* name : {"test.crf", "wal.crf", "interrupted.crf"}) {
        SCOPED_TRACE(name);
        const QByteArray before = FileHash(path(name));
        bool stopped = false;
        try {
            const std::unique_ptr<Database> reader = Database::Open(path(name), true);
            EXPECT_EQ(reader->QueryValue("SELECT count(*) FROM A").toDouble(), 2);
            EXPECT_EQ(reader->QuickCheck(), "");
            EXPECT_THROW(reader->Execute("DELETE FROM A"), DbError);
        } catch (const DbError& error) {
            // The message is tested so that another error on interrupted.crf is not taken for the
            // expected stop.
            stopped = error.description().contains("middle of a change");
        }
        // Only a change cut off in the middle stops a reader.
        EXPECT_EQ(stopped, QString(name) == "interrupted.crf");
        EXPECT_EQ(FileHash(path(name)), before);
        EXPECT_EQ(FolderEntries(dir.path()), files);
    }

    // The cut-off change is rolled back once, and the committed rows are there.
    EXPECT_EQ(Database::RollBackInterruptedWrite(path("test.crf")).change, CutOffChange::None);
    EXPECT_EQ(Database::RollBackInterruptedWrite(path("interrupted.crf")).change,
              CutOffChange::Undone);
    // The first call used up the journal, so a second one finds nothing to do and can be made
    // without harm.
    EXPECT_EQ(Database::RollBackInterruptedWrite(path("interrupted.crf")).change,
              CutOffChange::None);
    db = Database::Open(path("interrupted.crf"), true);
    EXPECT_EQ(db->QueryValue("SELECT count(*) FROM A").toDouble(), 2);
    EXPECT_FALSE(db->TableExists("Unfinished"));
}

// A journal is played back only when it is the file's own, whatever the change left in the
// file and whatever the file holds; one of another database, of another page size, of the
// file's own past or no journal at all would write pages that are not the file's: refused,
// both files kept.
TEST_F(DbTest, OnlyTheFilesOwnJournalIsPlayedBack) {
    makeWorksheet("A", {1, 2});
    db->Close();
    const QString report = path("test.crf");
    // Two thousand blobs of 500 bytes fill more than 240 pages of 4096 bytes, so a change to Big
    // reaches far beyond the first page. The zero bytes also make it easy to tell restored rows
    // from the random ones written over them.
    StockExecute(report, "CREATE TABLE Big (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                         "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO Big SELECT "
                         "zeroblob(500) FROM n;");
    const QString other = path("other.db");
    // Makes a separate database from the given statements, cuts off a change in it and puts only
    // the resulting journal beside the target. The target's own content is not touched, so the
    // journal is the one thing that does not match.
    const auto journalOf = [&](const char* setUp, const QString& target) {
        QFile::remove(other);
        StockExecute(other, QString::fromLatin1(setUp));
        CopyMidWrite(other, other + ".copy");
        QFile::remove(target + "-journal");
        ASSERT_TRUE(QFile::copy(other + ".copy-journal", target + "-journal"));
    };
    struct Case {
        const char* name;
        std::function<void(const QString& copy)> leave;
        bool own;
        CutOffChange played = CutOffChange::Undone; // own: what the rollback came to
    } cases[] = {
        {"cut off in the middle, its first page saved",
         [&](const QString& copy) { CopyMidWrite(report, copy); }, true},
        {"cut off in the middle, its first page never changed",
         [&](const QString& copy) {
             CopyMidWrite(report, copy, "UPDATE Big SET x = randomblob(500);");
         },
         true},
        {"cut off in its commit",
         [&](const QString& copy) {
             ASSERT_TRUE(QFile::copy(report, copy));
             LeaveCutOffChange(copy, "UPDATE A SET LineNum = LineNum + 10;");
         },
         true},
        // A page the change never touched was overwritten: the rollback is done, but not
        // called undone.
        {"cut off in its commit, another page of the file damaged",
         [&](const QString& copy) {
             ASSERT_TRUE(QFile::copy(report, copy));
             // The page is looked up before the change is cut off, because an ordinary SQLite
             // connection that met the journal afterwards would play it back itself.
             const int page = StockQuery(copy, "SELECT rootpage FROM sqlite_schema WHERE name = "
                                               "'A'")
                                  .value(0)
                                  .toInt();
             LeaveCutOffChange(copy, "UPDATE Big SET x = randomblob(500) WHERE rowid < 10;");
             QFile file(copy);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // SQLite numbers its pages from 1, so page 2 begins at byte 4096. The change touched
             // only Big, so the journal holds no earlier copy of this page and playing it back
             // cannot mend it.
             ASSERT_TRUE(file.seek((page - 1) * 4096));
             file.write(QByteArray(4096, '\xa5'));
         },
         true, CutOffChange::Damaged},
        {"another database's",
         [&](const QString& copy) {
             ASSERT_TRUE(QFile::copy(report, copy));
             journalOf("CREATE TABLE Other (x); INSERT INTO Other VALUES (1);", copy);
         },
         false},
        {"another page size",
         [&](const QString& copy) {
             ASSERT_TRUE(QFile::copy(report, copy));
             journalOf("PRAGMA page_size = 1024; CREATE TABLE Big (x);", copy);
         },
         false},
        {"the file's own, two changes ago",
         [&](const QString& copy) {
             ASSERT_TRUE(QFile::copy(report, copy));
             LeaveCutOffChange(copy, "UPDATE A SET LineNum = LineNum + 10;");
             // The journal is set aside so that the next two changes run on the file as it stands,
             // without SQLite playing it back or replacing it. Once returned, it holds pages from
             // before both commits, and restoring them would mix old content into the newer file.
             ASSERT_TRUE(QFile::rename(copy + "-journal", copy + ".old"));
             StockExecute(copy, "UPDATE A SET LineNum = LineNum + 20;");
             StockExecute(copy, "UPDATE A SET LineNum = LineNum + 30;");
             ASSERT_TRUE(QFile::rename(copy + ".old", copy + "-journal"));
         },
         false},
        {"no journal at all",
         [&](const QString& copy) {
             ASSERT_TRUE(QFile::copy(report, copy));
             WriteFile(copy + "-journal", QByteArray(4096, 'x'));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = path("copy.crf");
        // QFile::copy does not overwrite, so the copy of the case before must be gone first.
        QFile::remove(copy);
        c.leave(copy);
        const QString journal = Database::JournalPath(copy);
        const QByteArray fileBefore = FileHash(copy);
        const QByteArray journalBefore = FileHash(journal);
        if (c.own) {
            EXPECT_EQ(Database::RollBackInterruptedWrite(copy).change, c.played);
            EXPECT_FALSE(QFile::exists(journal));
            // The overwritten page is the root of A, so the rows read below cannot be expected
            // from this copy.
            if (c.played != CutOffChange::Undone)
                continue;
            const std::unique_ptr<Database> restored = Database::Open(copy, true);
            EXPECT_EQ(restored->QueryValue("SELECT sum(LineNum) FROM A").toDouble(), 30000);
            EXPECT_EQ(
                restored->QueryValue("SELECT count(*) FROM Big WHERE x = zeroblob(500)").toDouble(),
                2000);
            EXPECT_FALSE(restored->TableExists("Unfinished"));
        } else {
            try {
                Database::RollBackInterruptedWrite(copy);
                // This records a failure without throwing, so the hashes below are still compared
                // and show whether either file was altered.
                ADD_FAILURE() << "played back";
            } catch (const DbError& error) {
                EXPECT_TRUE(error.description().contains("does not belong to it"))
                    << error.description().toStdString();
            }
            EXPECT_EQ(FileHash(copy), fileBefore);
            EXPECT_EQ(FileHash(journal), journalBefore);
        }
        // A refused journal is still there and would otherwise lie beside the next case's copy.
        QFile::remove(journal);
    }
}
