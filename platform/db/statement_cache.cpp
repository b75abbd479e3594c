/*
 * Lends out idle prepared statements by their SQL text, so a handle belongs either to the cache or
 * to the caller between Take and GiveBack.
 */
#include "platform/db/statement_cache.h"

#include <sqlite3.h>

sqlite3_stmt* StatementCache::Take(const QString& sql) {
    const auto it = idle_.find(sql);
    if (it == idle_.end())
        return nullptr;
    sqlite3_stmt* statement = it->statement;
    idle_.erase(it);
    return statement;
}

void StatementCache::GiveBack(const QString& sql, sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // Overlapping runs of one text each prepare their own statement; the one returned later finds
    // the place taken.
    if (idle_.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    if (idle_.size() >= kCapacity)
        FinalizeLeastRecentlyUsed();
    idle_.insert(sql, Idle{statement, ++useClock_});
}

void StatementCache::Clear() {
    for (const Idle& idle : std::as_const(idle_))
        sqlite3_finalize(idle.statement);
    idle_.clear();
}

void StatementCache::FinalizeLeastRecentlyUsed() {
    // Needs a non-empty cache, which GiveBack's capacity test ensures.
    auto oldest = idle_.begin();
    for (auto it = idle_.begin(); it != idle_.end(); ++it)
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    sqlite3_finalize(oldest->statement);
    idle_.erase(oldest);
}
