#pragma once
// A disk that refuses one write while SQLite rolls a journal back into a database: while an
// object lives, the nth write, sync or truncation of a database file is answered with an I/O
// error, counting from the first such call until the journal is removed or written (the
// rollback's end; the calls after it are not counted). One object at a time.

#include "tests/support/database_file_calls.h"

class RefusedDatabaseWrite {
public:
    explicit RefusedDatabaseWrite(int nth)
        : calls_([this](const DatabaseFileCalls::Call& call) { return Answer(call); }), nth_(nth) {}

    // Whether the nth call came (and was refused).
    bool refused() const { return refused_; }

private:
    static bool IsJournal(const std::string& path) {
        return path.size() > 8 && path.compare(path.size() - 8, 8, "-journal") == 0;
    }
    int Answer(const DatabaseFileCalls::Call& call) {
        using Kind = DatabaseFileCalls::Kind;
        // A rollback only reads its journal, which it then removes, empties or clears.
        if (IsJournal(call.path) && call.kind != Kind::Sync)
            ended_ = true;
        if (!call.database || ended_ || call.kind == Kind::Delete || ++calls_made_ != nth_)
            return SQLITE_OK;
        refused_ = true;
        switch (call.kind) {
        case Kind::Write:
            return SQLITE_IOERR_WRITE;
        case Kind::Truncate:
            return SQLITE_IOERR_TRUNCATE;
        default:
            return SQLITE_IOERR_FSYNC;
        }
    }

    DatabaseFileCalls calls_;
    int nth_;
    int calls_made_ = 0;
    bool refused_ = false;
    bool ended_ = false;
};
