#pragma once
// Internal to the database layer: the prepared statements of one connection kept for reuse,
// by their SQL text. Preparing is a large part of a short statement's cost, and the
// calculations run the same few hundred statements again and again.
//
// Calculate Entire CRF with its two edit-check runs uses about 180 statements and six more
// for each consolidated site (about 380 at 30 sites, 780 at 96). The cache holds them all:
// a cache smaller than the set a command goes through in turn keeps none of them, each
// statement pushing out the one needed next.
//
// A statement is taken out while it is in use, so a statement run inside another run of the
// same text (a nested query) is prepared apart, and given back reset with its bindings
// cleared, so an idle one holds no lock and no table. The least recently used one is
// finalized when the cache is full. Clear() finalizes every idle statement: the connection
// does so before it closes and when the schema changes.

#include <QHash>
#include <QString>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

class StatementCache {
public:
    static constexpr int kCapacity = 1024;

    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache() { Clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3* Connection() const { return db_; }
    // An idle statement prepared from sql, now the caller's; nullptr when there is none.
    sqlite3_stmt* Take(const QString& sql);
    // Gives a statement prepared from sql back (or finalizes it when one is already idle).
    void GiveBack(const QString& sql, sqlite3_stmt* statement);
    void Clear();

private:
    struct Idle {
        sqlite3_stmt* statement = nullptr;
        uint64_t lastUse = 0;
    };
    void FinalizeLeastRecentlyUsed();

    sqlite3* db_;
    QHash<QString, Idle> idle_;
    uint64_t useClock_ = 0;
};
