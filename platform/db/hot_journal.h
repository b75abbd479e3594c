#pragma once
// Internal to the database layer: whether the rollback journal beside a file is that file's
// own, read from the two files' bytes before SQLite plays the journal into the file.

#include <QString>

// True when the journal at journal holds the rollback of a change to the file at path: its
// header is a journal's, its pages are of the file's size, and the file's first page is the
// one the journal saved (or, when it saved none, the file is as long as the journal says it
// was). False for a journal another database left under this name: played back, it would
// write that database's pages into this file.
bool JournalBelongsTo(const QString& path, const QString& journal);
