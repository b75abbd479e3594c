#pragma once
// A file written under a hidden name beside the file whose place it takes once it is whole
// (".NAME.corvale-<hex>.tmp"). While it is in use, the writing process holds a lock (FileLock)
// on a lock file beside it (the same name and ".lock"), which is free again once the process
// ends, however it ends. A hidden file of this kind whose lock is free was left by a program
// that was killed, and goes the next time a program uses the folder.

#include <QString>
#include <memory>

class FileLock;

class TemporaryBeside {
public:
    // Removes the folder's leftovers, then takes a fresh hidden name beside target and holds
    // its lock; the file itself is not made.
    explicit TemporaryBeside(const QString& target);
    // Removes the file and its journal when they are still there, then the lock file.
    ~TemporaryBeside();
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<FileLock> lock_;
};

// Removes the hidden temporary files (with their journals and lock files) in folder whose
// lock no running program holds. Files that cannot be removed are left.
void RemoveLeftoverTemporaries(const QString& folder);
