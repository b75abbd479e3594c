#pragma once
// An exclusive lock on a lock file, taken without waiting. Where the file system takes locks
// (flock), the system frees the lock when its process ends, however it ends, so a lock file
// left by a killed program is free and is taken over. Where the file system refuses locks (a
// network share without a lock service), the lock file itself is the lock, as office programs
// keep theirs on shared folders: it is created only where none is, and stands for a lock while
// it is there, naming its holder (computer, process, user, time) so that another copy can say
// who has it; one whose holder ran on this computer and runs no more is taken over, and one
// that names no holder stands. (A flock lock file stays empty: on a nearly full disk it takes
// no room.) The holder removes the lock file before it lets the lock go.

#include "platform/db/lock_holder.h"

#include <QString>
#include <optional>

class FileLock {
public:
    enum class State {
        Held,          // this object holds the lock
        HeldElsewhere, // another open file (another process) holds it
        Unavailable    // neither way can lock: the lock file cannot be made or read
    };

    // Makes the lock file when it is not there and tries to lock it.
    explicit FileLock(QString lockFile);
    // Removes the lock file when this object holds it, then lets the lock go.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    const QString& path() const { return path_; }
    // HeldElsewhere: the holder, when the lock file names one (only a lock file that is the
    // lock itself does).
    const std::optional<LockHolder>& holder() const { return holder_; }
    // HeldElsewhere: the file system refused locks, so the lock file alone said so.
    bool lockFileAlone() const { return lockFileAlone_; }
    // Unavailable: the system's reason.
    const QString& reason() const { return reason_; }

private:
    // One try; false when the lock file changed under it and the next try may succeed.
    bool TryOnce();
    // The file system refuses locks on fd, the lock file's: the file itself is the lock.
    bool TryAsExclusiveFile(int fd, bool created);

    QString path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::optional<LockHolder> holder_;
    bool lockFileAlone_ = false;
    QString reason_;
};
