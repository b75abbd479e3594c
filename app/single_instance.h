#pragma once
// One running copy per user: the first copy holds a lock file in the user's runtime
// folder for as long as it runs; a later copy finds the lock taken. A lock file left behind
// by a copy that crashed or was killed (even before it wrote into it) is taken over, since
// no process holds it any more.

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(QString lockPath = DefaultLockPath());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when another running copy holds the lock. The first call takes the lock when it
    // is free and keeps it while this object lives. A lock that cannot be made at all (an
    // unwritable folder) does not stop the program: only a lock held by another copy does.
    bool AnotherCopyIsRunning();

    // "corvale224.lock" in the user's runtime folder, or the temporary folder without one.
    static QString DefaultLockPath();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool anotherCopy_ = false;
};
