#pragma once
// DbError: the error the database layer raises. It carries the engine's own description
// (or ours, worded like it, for the checks the layer makes itself).

#include "platform/engine_error.h"

class DbError : public EngineError {
public:
    using EngineError::EngineError;
};

// The disk refused the file's reads or writes: full, or an input/output error. The change
// under way was not made.
class StorageError : public DbError {
public:
    StorageError(const QString& description, bool diskFull)
        : DbError(description), diskFull_(diskFull) {}
    bool diskFull() const { return diskFull_; }

private:
    bool diskFull_;
};

// A statement or a catalogue question named a table the file does not have. The table is
// kept apart from the description, so that a caller who knows what the table holds can say
// so to the user.
class MissingTableError : public DbError {
public:
    // "The report file has no table <table>.", the layer's own wording.
    explicit MissingTableError(const QString& table)
        : MissingTableError(table, QStringLiteral("The report file has no table %1.").arg(table)) {}
    MissingTableError(const QString& table, const QString& description)
        : DbError(description), table_(table) {}
    const QString& table() const { return table_; }

private:
    QString table_;
};
