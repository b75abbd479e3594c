#include "platform/db/transaction.h"

#include "platform/db/database.h"

// The only place where transaction statements are written.
Transaction::Transaction(Database& db) : db_(db), level_(db.transactionDepth_) {
    if (level_ == 0) {
        db_.Execute(QStringLiteral("BEGIN"));
        // The schema read before may have been changed by another program since.
        db_.schemaSeenInTransaction_ = false;
    } else
        db_.Execute(QStringLiteral("SAVEPOINT corvale_sp%1").arg(level_));
    ++db_.transactionDepth_;
}

Transaction::~Transaction() {
    if (done_ || !db_.IsOpen())
        return;
    --db_.transactionDepth_;
    try {
        if (level_ == 0) {
            db_.Execute(QStringLiteral("ROLLBACK"));
        } else {
            db_.Execute(QStringLiteral("ROLLBACK TO corvale_sp%1").arg(level_));
            db_.Execute(QStringLiteral("RELEASE corvale_sp%1").arg(level_));
        }
    } catch (const DbError&) {
        // A failed rollback leaves nothing to undo: SQLite has already rolled the
        // transaction back when it cannot continue it.
    }
    // A schema change undone takes the schema version back to a number the kept columns
    // may have been read under.
    db_.ForgetSchema();
}

void Transaction::Commit() {
    if (done_)
        throw DbError(QStringLiteral("The transaction has already ended."));
    if (db_.transactionDepth_ != level_ + 1)
        throw DbError(QStringLiteral("An inner transaction is still open."));
    if (level_ == 0) {
        db_.Execute(QStringLiteral("COMMIT"));
        db_.schemaSeenInTransaction_ = false;
    } else
        db_.Execute(QStringLiteral("RELEASE corvale_sp%1").arg(level_));
    --db_.transactionDepth_;
    done_ = true;
}
