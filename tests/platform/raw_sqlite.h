#pragma once
// Report files as other programs and crashes leave them: queries through a connection
// without the program's own registrations (what the stock sqlite3 tool sees), and copies
// of a file taken in the middle of a write.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

// The first column of every row of sql, run on a plain SQLite connection; a failure is a
// test failure and gives the error text as the only row.
inline QStringList StockQuery(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    QStringList rows;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    bool failed = true;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            rows << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        failed = rc != SQLITE_DONE;
    }
    if (failed)
        rows = QStringList{QString::fromUtf8(sqlite3_errmsg(db))};
    EXPECT_FALSE(failed) << sql.toStdString() << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return rows;
}

// Runs sql (several statements) on a plain SQLite connection, making the file if need be.
inline void StockExecute(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close_v2(db);
}

// Copies source and its journal to target as a kill in the middle of a large write leaves
// them: pages of the uncommitted change already in the file, the journal still beside it.
// The change (by default a new table of a megabyte) is then rolled back in source.
inline void CopyMidWrite(const QString& source, const QString& target,
                         const char* change = "CREATE TABLE Unfinished (x); WITH RECURSIVE n(i) "
                                              "AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                              "i < 2000) INSERT INTO Unfinished SELECT "
                                              "zeroblob(500) FROM n;") {
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(source).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    const QByteArray sql = QByteArray("PRAGMA cache_size = 10; BEGIN; ") + change;
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    QFile::remove(target);
    QFile::remove(target + "-journal");
    ASSERT_TRUE(QFile::copy(source, target));
    ASSERT_TRUE(QFile::copy(source + "-journal", target + "-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

// Runs sql (several statements) as one change on a plain SQLite connection and leaves it as a
// kill in the middle of its commit does: every page of the change already in the file, the
// journal that rolls it back (the first page with it) still beside it. The journal is kept
// after the commit (journal_mode PERSIST) and its header, which the commit clears, written
// back; written without syncs, its header counts its records to its end.
inline void LeaveCutOffChange(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    const QByteArray change =
        "PRAGMA journal_mode = PERSIST; PRAGMA synchronous = OFF; BEGIN; " + sql.toUtf8();
    ASSERT_EQ(sqlite3_exec(db, change.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    QFile journal(path + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::ReadWrite));
    const QByteArray header = journal.read(28);
    ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);
    ASSERT_TRUE(journal.seek(0));
    ASSERT_EQ(journal.write(header), 28);
}

inline QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
