// Damaged copies made by hand with a stock SQLite tool: line numbers no window makes, amounts
// that are no numbers, a file left in write-ahead-log mode or with another database's log
// beside it, table definitions the program does not make, files SQLite cannot read, a
// worksheet table dropped. None opens silently, changes on refusal or shows the database's
// own words.

#include "tests/filing/damaged_report_fixture.h"

#include "shell/missing_worksheet_message.h"
#include "shell/worksheet_forms.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// A log of another database left beside the report under the report's log name: its pages,
// read with the report, would replace the report's.
void PlaceForeignLog(const QString& report) {
    const QString other = report + QStringLiteral(".other");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE "
                           "TABLE Master (FormNum TEXT); INSERT INTO Master VALUES ('2552');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copied while the other database is open, its log not yet written into it.
    ASSERT_TRUE(QFile::copy(other + QStringLiteral("-wal"), report + QStringLiteral("-wal")));
    sqlite3_close(db);
    QFile::remove(other);
}

// Bytes 16 and 17 hold the page size; 3 is none SQLite knows.
void OverwritePageSize(const QString& report) {
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(16);
    file.write(QByteArray("\x00\x03", 2));
}

void E1WindowNamesTheMissingTable(DamagedReport&) {
    try {
        OpenWorksheetForm(QStringLiteral("Edit"), QStringLiteral("E1"));
        ADD_FAILURE() << "the window opened on a missing table";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.description(), MissingWorksheetMessage(QStringLiteral("E1")));
    }
}

const DamagedReportRow kHandEdits[] = {
    // Line numbers no window makes.
    {"ALineOfFourDecimalsBesideLine4",
     Sql("INSERT INTO A (LineNum, CCGroup, CostCenter, Col_1) VALUES (40001, 400, 'Twin', "
         "777001);"),
     true,
     "Worksheet A (table A) has line 4.0001, a line number of more than two decimals, which no "
     "window of this program makes."},
    {"ALine49_10MovedToLine0", Sql("UPDATE A SET LineNum = 0 WHERE LineNum = 491000;"), true,
     "Worksheet A (table A) has line 0, below its first line 1."},
    {"A2Line1MovedAfterItsTotal", Sql("UPDATE A2 SET LineNum = 9990000 WHERE LineNum = 10000;"),
     true, "(table A2) has line 999, after its total line 50."},
    {"F1LineAfterItsTotal",
     Sql("INSERT INTO F1 (LineNum, Description, Col_1) VALUES (330100, 'Late', 5);"), true,
     "(table F1) has line 33.01, after its total line 33."},
    // An amount no number: SQLite reads 9e999 as an infinity.
    {"InfinityInAOther", Sql("UPDATE A SET Col_2 = 9e999 WHERE LineNum = 40000;"), true,
     "Worksheet A (table A) has an infinite amount in column Col_2 of line 4, where a number "
     "belongs."},
    // The row is named by its line whatever its rowid.
    {"TextInARowBeyondDoubles",
     Sql("UPDATE A SET rowid = 9007199254740993, Col_1 = 'abc' WHERE LineNum = 40000;"), true,
     "Worksheet A (table A) has the text \"abc\" in column Col_1 of line 4, where a number "
     "belongs."},
    // Write-ahead logs: the program never writes one.
    {"ForeignLogBesideTheReport", PlaceForeignLog, true,
     "-wal) that a database program keeps while it writes through a write-ahead log"},
    {"LogModeReportRefusedKeepsItsHeader",
     Sql("PRAGMA journal_mode = WAL; UPDATE A SET Col_1 = 'abc' WHERE LineNum = 40000;"), true,
     "has the text \"abc\" in column Col_1 of line 4"},
    {"LogModeReportOpens", Sql("PRAGMA journal_mode = WAL;"), false},
    // Table definitions the program does not make.
    {"S2WithoutRowids",
     Sql("ALTER TABLE S2 RENAME TO S2Old; CREATE TABLE S2 (LineNum INTEGER PRIMARY KEY, "
         "Description TEXT, Col_1 TEXT, Col_2 TEXT, Col_3 TEXT, Col_4 TEXT) WITHOUT ROWID; INSERT "
         "INTO S2 SELECT LineNum, Description, Col_1, Col_2, Col_3, Col_4 FROM S2Old; DROP TABLE "
         "S2Old;"),
     true, "(table S2) is made without row numbers (WITHOUT ROWID)"},
    {"ACheckAddedByHand",
     Sql("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = substr(sql, 1, length(sql) "
         "- 1) || ', CHECK (Col_2 < 100000))' WHERE name = 'A';"),
     true,
     "Worksheet A (table A) has a rule the program does not make, which would refuse its "
     "changes: CHECK (Col_2 < 100000)."},
    {"IndexInAnUnknownOrder",
     Sql("CREATE INDEX Mine ON A (CostCenter COLLATE NOCASE); PRAGMA writable_schema = ON; "
         "UPDATE sqlite_schema SET sql = replace(sql, 'NOCASE', 'mycoll') WHERE name = 'Mine';"),
     false,
     "Worksheet A (table A) had an index the program does not make (Mine); it held no entry and "
     "is removed."},
    // Files SQLite cannot read, told in the program's words.
    {"PageSizeOverwritten", OverwritePageSize, true,
     "cannot be read as a database: its first page was overwritten"},
    {"TwoTablesOfOneName",
     Sql("PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('table', 'e', 'e', 0, "
         "'CREATE TABLE e (x)');"),
     true, "is damaged: the entry e of its list of tables cannot be read."},
    // A worksheet table dropped: its window names it as Calculate does.
    {"E1DroppedNamedByItsWindow",
     Sql("DROP TABLE E1;"),
     false,
     "",
     {},
     E1WindowNamesTheMissingTable},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(HandEdits, DamagedReport, ::testing::ValuesIn(kHandEdits), RowName);
