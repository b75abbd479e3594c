#pragma once
// Transaction: the one guard around every multi-statement change. It rolls back unless
// Commit() was called. Guards nest: the outermost one is a transaction, inner ones are
// savepoints, so an inner guard that rolls back undoes only its own work.

class Database;

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& db_;
    int level_;
    bool done_ = false;
};
