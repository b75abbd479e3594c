#pragma once
// A disk that refuses one write while SQLite rolls a journal back into a database: while an
// object lives, SQLite's default file system is one over the system's that answers the nth
// write, sync or truncation of a database file with an I/O error, counting from the first
// such call until a journal is removed (the rollback's end; the calls after it are not
// counted). One object at a time.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

class RefusedDatabaseWrite {
public:
    explicit RefusedDatabaseWrite(int nth) {
        State() = {nth, 0, false, false};
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "refused_database_write";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = real_;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        EXPECT_EQ(sqlite3_vfs_register(&vfs_, /*makeDflt=*/1), SQLITE_OK);
    }
    ~RefusedDatabaseWrite() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, /*makeDflt=*/1);
    }
    RefusedDatabaseWrite(const RefusedDatabaseWrite&) = delete;
    RefusedDatabaseWrite& operator=(const RefusedDatabaseWrite&) = delete;

    // Whether the nth call came (and was refused).
    bool refused() const { return State().refused; }

private:
    struct Counting {
        int nth = 0;
        int calls = 0;
        bool refused = false;
        bool ended = false; // a journal was removed
    };
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool database;
    };

    static Counting& State() {
        static Counting state;
        return state;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    // Whether this call of a database file is the one refused.
    static bool Refuse(sqlite3_file* file) {
        Counting& state = State();
        if (!reinterpret_cast<File*>(file)->database || state.ended || ++state.calls != state.nth)
            return false;
        state.refused = true;
        return true;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), b, n, at);
    }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        return Refuse(f) ? SQLITE_IOERR_WRITE : Real(f)->pMethods->xWrite(Real(f), b, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Refuse(f) ? SQLITE_IOERR_TRUNCATE : Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        return Refuse(f) ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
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
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        const int rc = real->xOpen(real, name, own->real, flags, outFlags);
        own->base.pMethods = own->real->pMethods ? &kMethods : nullptr;
        return rc;
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        const size_t length = std::strlen(name);
        if (length > 8 && std::strcmp(name + length - 8, "-journal") == 0)
            State().ended = true;
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        return real->xDelete(real, name, syncDir);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};
