#pragma once
// Internal to the database layer: whether the rollback journal beside a file is that file's
// own, read from the two files' bytes before SQLite plays the journal into the file.

#include <QString>

// True when the journal at journal holds the rollback of a change to the file at path: its
// header is a journal's, and the first page it saved is the file's before the change (or,
// when it saved none, the file is as long as the journal says it was).
bool JournalBelongsTo(const QString& path, const QString& journal);
