#pragma once
// SQLite's file system with a test's hand on the calls that change files: while an object
// lives, SQLite's default file system is one over the system's that shows each write,
// truncation and sync of a file, and each removal of one, to a hook before making it; the
// hook may refuse the call with an error code. One object at a time.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

class DatabaseFileCalls {
public:
    enum class Kind { Write, Truncate, Sync, Delete };
    struct Call {
        Kind kind;
        std::string path;
        bool database; // the database file itself (not its journal)
    };
    // SQLITE_OK lets the call through; any other code is the call's answer, the file untouched.
    using Hook = std::function<int(const Call&)>;

    explicit DatabaseFileCalls(Hook hook) {
        TheHook() = std::move(hook);
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "database_file_calls";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = real_;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        EXPECT_EQ(sqlite3_vfs_register(&vfs_, /*makeDflt=*/1), SQLITE_OK);
    }
    ~DatabaseFileCalls() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, /*makeDflt=*/1);
        TheHook() = {};
    }
    DatabaseFileCalls(const DatabaseFileCalls&) = delete;
    DatabaseFileCalls& operator=(const DatabaseFileCalls&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool database;
        const char* path; // SQLite keeps the name while the file is open
    };

    static Hook& TheHook() {
        static Hook hook;
        return hook;
    }
    static int Ask(sqlite3_file* f, Kind kind) {
        const File* file = reinterpret_cast<File*>(f);
        return TheHook()(Call{kind, file->path ? file->path : "", file->database});
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), b, n, at);
    }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        const int answer = Ask(f, Kind::Write);
        return answer != SQLITE_OK ? answer : Real(f)->pMethods->xWrite(Real(f), b, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        const int answer = Ask(f, Kind::Truncate);
        return answer != SQLITE_OK ? answer : Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        const int answer = Ask(f, Kind::Sync);
        return answer != SQLITE_OK ? answer : Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) {
        return Real(f)->pMethods->xUnlock(Real(f), level);
    }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        // Version 1 of the file methods: no shared memory, which a rollback journal needs not.
        static const sqlite3_io_methods kMethods = [] {
            sqlite3_io_methods methods{};
            methods.iVersion = 1;
            methods.xClose = &Close;
            methods.xRead = &Read;
            methods.xWrite = &Write;
            methods.xTruncate = &Truncate;
            methods.xSync = &Sync;
            methods.xFileSize = &FileSize;
            methods.xLock = &Lock;
            methods.xUnlock = &Unlock;
            methods.xCheckReservedLock = &CheckReservedLock;
            methods.xFileControl = &FileControl;
            methods.xSectorSize = &SectorSize;
            methods.xDeviceCharacteristics = &DeviceCharacteristics;
            return methods;
        }();
        auto* own = reinterpret_cast<File*>(file);
        own->real = reinterpret_cast<sqlite3_file*>(own + 1);
        own->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        own->path = name;
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        const int rc = real->xOpen(real, name, own->real, flags, outFlags);
        own->base.pMethods = own->real->pMethods ? &kMethods : nullptr;
        return rc;
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        const int answer = TheHook()(Call{Kind::Delete, name, false});
        if (answer != SQLITE_OK)
            return answer;
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        return real->xDelete(real, name, syncDir);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};
