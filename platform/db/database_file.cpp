// The report file as a file: creating and opening it, checking it, rolling back a change
// that was cut off, and compacting it so that a kill at any moment loses nothing.
#include "platform/db/database.h"

#include "platform/db/compaction_hook.h"
#include "platform/db/durable_files.h"
#include "platform/db/hot_journal.h"
#include "platform/db/sqlite_support.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace {

CompactedCopyHook& CompactedCopyHookSlot() {
    static CompactedCopyHook hook;
    return hook;
}

struct FileHeader {
    bool writeAheadLog = false; // the file is in write-ahead-log mode
};

// A report file is an SQLite database: its first 16 bytes say so. Checked before SQLite
// sees the file, because SQLite takes an empty file for a new database and would write
// to it.
FileHeader ReadDatabaseHeader(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(
            QStringLiteral("The file '%1' cannot be opened: %2.").arg(path, file.errorString()));
    static const QByteArray kHeader("SQLite format 3\0", 16);
    const QByteArray header = file.read(20);
    if (!header.startsWith(kHeader))
        throw DbError(QStringLiteral("Unrecognized database format '%1'.").arg(path));
    // Bytes 18 and 19: the file format versions for writing and reading, 2 for the log.
    return FileHeader{header.size() == 20 && (header[18] == 2 || header[19] == 2)};
}

// Each connection is used by the thread that opened it alone, so SQLite's locks around every
// call (each column read of each row) and around each of its allocations are left out. The
// file's locks, which other programs see, stay as they are.
// A reading connection meets an index with a collation another program defined (quick_check
// reads every index's definition): a stand-in in byte order lets the file be read and
// judged. No statement of the program names such a collation.
void StandInCollation(void*, sqlite3* db, int, const char* name) {
    sqlite3_create_collation(
        db, name, SQLITE_UTF8, nullptr,
        [](void*, int leftSize, const void* left, int rightSize, const void* right) {
            const int common = std::min(leftSize, rightSize);
            const int order = common > 0 ? std::memcmp(left, right, common) : 0;
            return order != 0 ? order : leftSize - rightSize;
        });
}

sqlite3* OpenConnection(const QByteArray& name, int flags) {
    // Refused (harmlessly) when SQLite was set up before, as by a test's plain connection.
    [[maybe_unused]] static const int kNoMemoryStatistics =
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Out of memory.");
        sqlite3_close_v2(db);
        throw DbError(message);
    }
    // Triggers and views a file brings (another program's, or a hand edit's) never run inside
    // the program's statements, and no statement writes the file's schema or pages around
    // SQLite. The program's own statements need neither: the triggers it makes, which refuse
    // a Null directory item, guard the file against other tools, and it writes no Null item.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (flags & SQLITE_OPEN_READONLY)
        sqlite3_collation_needed(db, nullptr, StandInCollation);
    return db;
}

// Reading never writes nor leaves a file beside the database: SQLite would make the log and
// its index for a file in write-ahead-log mode, so one whose log is absent or empty (nothing
// waits in it) is read as a file that nothing changes.
sqlite3* OpenForReading(const QString& path, const FileHeader& header) {
    if (header.writeAheadLog && QFileInfo(path + QStringLiteral("-wal")).size() == 0)
        return OpenConnection(QUrl::fromLocalFile(path).toEncoded() + "?immutable=1",
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    return OpenConnection(QFile::encodeName(path), SQLITE_OPEN_READONLY);
}

// A file whose list of tables cannot be read, in our words: SQLite's texts name no file and
// tell the user nothing of what to do.
[[noreturn]] void ThrowUnreadable(sqlite3* db, const QString& path) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const QString name = QFileInfo(path).fileName();
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_NOTADB:
        throw DbError(QStringLiteral("The file %1 cannot be read as a database: its first page "
                                     "was overwritten, or it is another kind of file under a "
                                     "report's name.")
                          .arg(name));
    case SQLITE_CORRUPT: {
        static const QRegularExpression kEntry(
            QStringLiteral("^malformed database schema \\(([^)]*)\\)"));
        const QRegularExpressionMatch entry = kEntry.match(message);
        if (entry.hasMatch())
            throw DbError(QStringLiteral("The file %1 is damaged: the entry %2 of its list of "
                                         "tables cannot be read.")
                              .arg(name, entry.captured(1)));
        throw DbError(QStringLiteral("The file %1 is damaged: the list of its tables cannot be "
                                     "read.")
                          .arg(name));
    }
    default:
        ThrowEngineError(db);
    }
    throw DbError(message);
}

// Reads the schema, which finds a damaged or foreign file; the extended result code.
int ReadSchema(sqlite3* db) {
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    return sqlite3_extended_errcode(db);
}

} // namespace

std::unique_ptr<Database> Database::Create(const QString& path) {
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("Database already exists."));
    sqlite3* db =
        OpenConnection(QFile::encodeName(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::unique_ptr<Database> result(new Database(db, path));
    RegisterJetExtensions(db);
    // Writing the header makes the new file a database at once, even before any table;
    // the first commit that waits for the disk brings it there.
    result->Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    result->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    result->Execute(QStringLiteral("PRAGMA application_id = 1127363124"));
    result->Execute(QStringLiteral("PRAGMA synchronous = FULL"));
    return result;
}

std::unique_ptr<Database> Database::Open(const QString& path, bool readOnly, bool keepJournalMode) {
    const FileHeader header = ReadDatabaseHeader(path);
    sqlite3* db = readOnly ? OpenForReading(path, header)
                           : OpenConnection(QFile::encodeName(path), SQLITE_OPEN_READWRITE);
    std::unique_ptr<Database> result(new Database(db, path));
    RegisterJetExtensions(db);
    const int read = ReadSchema(db);
    if (read == SQLITE_READONLY_ROLLBACK)
        throw DbError(QStringLiteral("The file '%1' was left in the middle of a change, which "
                                     "must be rolled back first.")
                          .arg(path));
    if (read != SQLITE_OK)
        ThrowUnreadable(db, path);
    if (!readOnly && !keepJournalMode)
        result->UseRollbackJournal();
    return result;
}

void Database::UseRollbackJournal() {
    Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

QString Database::WriteAheadLogBeside(const QString& path) {
    const QString log = path + QStringLiteral("-wal");
    const QString index = path + QStringLiteral("-shm");
    const QString name = QFileInfo(path).fileName();
    bool logMode = false;
    try {
        logMode = ReadDatabaseHeader(path).writeAheadLog;
    } catch (const DbError&) {
        // Not a database at all: opening says so.
    }
    // A file another program switched to the log may hold changes of its own in it.
    if (logMode && QFileInfo(log).size() > 0)
        return QStringLiteral(
                   "The file %1 was changed by another program that left changes in the file "
                   "%2 beside it, not yet written into the report (or that file belongs to "
                   "another database). Open and close the report in that program so that it "
                   "writes them into the report, or, if they are not the report's, move %2 out "
                   "of the folder (keep it, in case support asks for it); then open the file "
                   "again.")
            .arg(name, QFileInfo(log).fileName());
    for (const QString& beside : {log, index})
        if (QFileInfo::exists(beside))
            return QStringLiteral(
                       "The file %1 has a file beside it (%2) that a database program keeps "
                       "while it writes through a write-ahead log, which this program never "
                       "does: read with the report, it would change or damage it. Close any "
                       "other program that has the report open; if none has, move %2 out of "
                       "the folder (keep it, in case support asks for it) and open the file "
                       "again.")
                .arg(name, QFileInfo(beside).fileName());
    return QString();
}

// Whether a change cut off in the file waits in its journal (a hot journal): a reading
// connection's first read says so, writing nothing.
static bool IsHot(const QByteArray& name) {
    sqlite3* probe = OpenConnection(name, SQLITE_OPEN_READONLY);
    const int read = ReadSchema(probe);
    sqlite3_close_v2(probe);
    return read == SQLITE_READONLY_ROLLBACK;
}

// Removes a journal that holds nothing to play back (one a rollback left, its folder refusing
// the removal) as SQLite does when a connection leaves the journal mode that keeps journals:
// under the file's lock, so never while another program writes through it. A folder the user
// may not write keeps it. The connection has read the file.
static void RemoveSpentJournal(sqlite3* writer) {
    sqlite3_exec(writer,
                 "PRAGMA locking_mode = NORMAL; PRAGMA journal_mode = PERSIST; "
                 "PRAGMA journal_mode = DELETE",
                 nullptr, nullptr, nullptr);
}

CutOffRollBack Database::RollBackInterruptedWrite(const QString& path) {
    const QString journal = JournalPath(path);
    if (!QFileInfo::exists(journal) || ReadDatabaseHeader(path).writeAheadLog)
        return {};
    const QByteArray name = QFile::encodeName(path);
    if (!IsHot(name)) {
        // Spent by a rollback whose folder kept it: it goes once the folder allows.
        sqlite3* writer = OpenConnection(name, SQLITE_OPEN_READWRITE);
        if (ReadSchema(writer) == SQLITE_OK)
            RemoveSpentJournal(writer);
        sqlite3_close_v2(writer);
        return {};
    }
    // Another database's journal left under this file's journal name (copied beside it, or
    // from a file of the same name) would write that database's pages into this one.
    if (!JournalBelongsTo(path, journal))
        throw DbError(
            QStringLiteral(
                "The file %1 has a journal beside it (%2) that does not belong to it: played "
                "back, it would damage the file. Nothing in the file or in the journal was "
                "changed. Move the journal file out of the folder (keep it, in case support asks "
                "for it) and open the file again.")
                .arg(path, journal));
    // SQLite restores the file from its journal at the first read of a writing connection.
    // Holding the file alone, it clears the journal's header once every page is back and on
    // the disk, rather than removing the journal, which a folder the user may not write
    // refuses after the pages were written back; the spent journal, which nothing plays back,
    // then goes where the folder allows. (The locking mode is set without reading the file.)
    sqlite3* writer = OpenConnection(name, SQLITE_OPEN_READWRITE);
    sqlite3_exec(writer, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    const bool read = ReadSchema(writer) == SQLITE_OK;
    const QString reason = QString::fromUtf8(sqlite3_errmsg(writer));
    // A second try at a rollback that failed would not be told.
    if (read)
        RemoveSpentJournal(writer);
    sqlite3_close_v2(writer);
    if (IsHot(name))
        return {CutOffChange::Kept, reason};
    QString damage = read ? QString() : reason;
    try {
        if (damage.isEmpty())
            damage = Open(path, /*readOnly=*/true)->QuickCheck();
    } catch (const DbError& error) {
        damage = error.description();
    }
    return {damage.isEmpty() ? CutOffChange::Undone : CutOffChange::Damaged, damage};
}

QString Database::JournalPath(const QString& path) {
    return path + QStringLiteral("-journal");
}

QString Database::CutShortDescription(const QString& path) {
    // Pages still in a write-ahead log are not in the file yet.
    if (QFileInfo(path + QStringLiteral("-wal")).size() != 0)
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return QString();
    const auto bigEndian = [&](int at, int bytes) {
        qint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | static_cast<unsigned char>(header[at + i]);
        return value;
    };
    // The page count of the header holds while its change counter (bytes 24 to 27) matches
    // the one it was written with (bytes 92 to 95). A page size of 1 stands for 65536.
    if (bigEndian(24, 4) != bigEndian(92, 4))
        return QString();
    const qint64 pageSize = bigEndian(16, 2) == 1 ? 65536 : bigEndian(16, 2);
    const qint64 pages = bigEndian(28, 4);
    if (file.size() >= pages * pageSize)
        return QString();
    return QStringLiteral("the file is shorter than its %1 pages: it was cut off").arg(pages);
}

QString Database::QuickCheck() {
    try {
        // A file cut short reads its missing pages as zeros, which the check may not see;
        // the page count of its header tells.
        const QString cut = CutShortDescription(path_);
        if (!cut.isEmpty())
            return cut;
        Statement check(db_, QStringLiteral("PRAGMA quick_check(5)"));
        QStringList problems;
        while (check.step()) {
            const QString line = check.cell(0).text;
            if (line != QLatin1String("ok"))
                problems << line;
        }
        return problems.join(QStringLiteral("; "));
    } catch (const DbError& error) {
        return error.description();
    }
}

void Database::CheckIntegrity(const QString& path) {
    const std::unique_ptr<Database> db = Open(path, /*readOnly=*/true);
    Statement check(db->db_, QStringLiteral("PRAGMA integrity_check(5)"));
    QStringList problems;
    while (check.step()) {
        const QString line = check.cell(0).text;
        if (line != QLatin1String("ok"))
            problems << line;
    }
    if (!problems.isEmpty())
        throw DbError(QStringLiteral("The database '%1' is damaged: %2")
                          .arg(path, problems.join(QStringLiteral("; "))));
}

CompactedCopyHook SetCompactedCopyHook(CompactedCopyHook hook) {
    return std::exchange(CompactedCopyHookSlot(), std::move(hook));
}

void Database::CompactInPlace(const QString& path, const QString& temporary,
                              const std::function<void(Database&)>& check) {
    // A journal left beside the temporary name would be played back into the new copy.
    for (const QString& leftover : {JournalPath(temporary), temporary})
        if (QFileInfo::exists(leftover) && !QFile::remove(leftover))
            throw DbError(QStringLiteral("The file '%1' cannot be removed.").arg(leftover));
    // Nor may a journal wait beside the report: it would be played back into the copy.
    if (QFileInfo::exists(JournalPath(path)))
        throw DbError(QStringLiteral("The file '%1' has a journal beside it.").arg(path));
    try {
        Open(path, /*readOnly=*/true)
            ->Execute(QStringLiteral("VACUUM INTO ?"), {FieldValue(temporary)});
        if (QFileInfo::exists(JournalPath(temporary)))
            throw DbError(
                QStringLiteral("The compacted copy '%1' was not completed.").arg(temporary));
        if (CompactedCopyHookSlot())
            CompactedCopyHookSlot()(temporary);
        // The copy takes the report's place: a report shared through its folder stays shared.
        KeepModeAndOwner(path, temporary);
        SyncFile(temporary);
        {
            const std::unique_ptr<Database> copy = Open(temporary, /*readOnly=*/true);
            const QString damage = copy->QuickCheck();
            if (!damage.isEmpty())
                throw DbError(QStringLiteral("The compacted copy is damaged: %1").arg(damage));
            if (check)
                check(*copy);
        }
        // The compacted copy holds what the report held: a folder that cannot be synced after
        // the rename could at worst bring the uncompacted report back after a power failure.
        static_cast<void>(ReplaceFile(temporary, path));
    } catch (const DbError&) {
        QFile::remove(temporary);
        throw;
    }
}
