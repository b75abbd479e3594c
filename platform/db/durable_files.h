#pragma once
// Bringing files to the disk so that a crash or a kill at any moment leaves one whole
// version of a file under its name: a new version is written under another name, synced,
// and then put in place by one rename, after which the folder is synced too.

#include <QString>
#include <QStringList>

// Waits until the file's data is on the disk; DbError when it cannot.
void SyncFile(const QString& path);
// Waits until the entries of the folder holding path (a rename, a new file) are on the disk.
void SyncFolderOf(const QString& path);
// The same, without an exception: "" when synced, else the system's reason.
QString FolderSyncFailure(const QString& path);
// Copies the file at from to a new file at to (replacing one there), through the system's
// calls: DbError with the system's reason ("No space left on device") when a block cannot be
// read or written. A cut-off copy is left for the caller to remove.
void CopyFile(const QString& from, const QString& to);
// Puts the file at from in the place of to (replacing a file there) by one rename, then
// syncs the folder. DbError when the rename fails; both files are then as they were. Once
// the rename is done the file is in its place, so a folder that cannot be synced after it
// is no failure of the rename: the result is then the sentence that says so
// (UnsyncedFolderNote), "" when the folder was synced.
[[nodiscard]] QString ReplaceFile(const QString& from, const QString& to);
// The sentence for files that took their names (paths) while their folder could not be
// brought to the disk afterwards: reason is the system's description of the failed sync.
QString UnsyncedFolderNote(const QStringList& paths, const QString& reason);
// Gives the file at to the permission bits of the file at from, and its owner and group
// where the system allows (a shared folder's report stays shared after it is rewritten).
// DbError when the permissions cannot be set.
void KeepModeAndOwner(const QString& from, const QString& to);
