#pragma once
// An exclusive lock on a lock file, taken without waiting. Where the file system takes locks
// (flock), the system frees the lock when its process ends, however it ends, so a lock file
// left by a killed program is free and is taken over. Where the file system refuses locks (a
// network share without a lock service), the lock file itself is the lock, as office programs
// keep theirs on shared folders: it stands for a lock while it is there, naming its holder
// (computer, process, user, time) so that another copy can say who has it; one whose holder
// ran on this computer and runs no more is taken over, and one that names no holder stands.
// (A flock lock file stays empty: on a nearly full disk it takes no room.)
//
// Copies of both kinds may share one folder (two computers, one of them without the lock
// service), so a lock file never shows under its name before it is whole: it is made under a
// name of this process's own beside it (flocked, or naming this process), then linked to the
// lock file's name, which fails where one is. A left lock file is taken over only by the one
// copy that gave it a second name of its own while no other copy had one, and only while it
// is still the file under the lock file's name; the new lock file then takes its place in
// one rename. Where no second name can be given (a file system without links, or another
// user's lock file under protected hard links), no copy could tell that it alone replaces the
// left one: where locks work, the flock on the left one is the lock; where they are refused,
// the left one stands (leftBehind) until the user removes it. The holder removes the lock
// file before it lets the lock go.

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
    // HeldElsewhere: the lock file names a copy of this computer that runs no more (holder),
    // but the folder gives it no second name, so it cannot be taken over safely.
    bool leftBehind() const { return leftBehind_; }
    // Unavailable: the system's reason.
    const QString& reason() const { return reason_; }

private:
    // One try; false when the lock file changed under it and the next try may succeed.
    bool TryOnce();
    // No lock file under the name: this process's own takes it, unless another comes first.
    bool TryToMake();
    // Where the file system gives no file a second name: the lock file is made in place.
    bool MakeInPlace();
    // fd is open on the lock file, and flocked when locksWork.
    bool Judge(int fd, bool locksWork);
    // The lock file on fd names a holder of this computer that runs no more.
    bool TakeOver(int fd, bool locksWork);
    bool KeepOrLeave(int fd, bool locksWork);
    bool Hold(int fd);
    bool Fail(int error);

    QString path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::optional<LockHolder> holder_;
    bool lockFileAlone_ = false;
    bool leftBehind_ = false;
    QString reason_;
};

// The names a copy gives files beside a lock file for a moment, appended to the lock file's
// name ("LOCK.new.PID.START.HOST"), as a pattern; once their copy is gone, the next copy to
// take the lock removes them.
QString LockFileOwnNamePattern();
