#pragma once
// An exclusive lock (flock) on a lock file, taken without waiting. The system frees the lock
// when its process ends, however it ends, so a lock file left by a killed program is free and
// is taken over. The holder removes the lock file before it lets the lock go.

#include <QString>

class FileLock {
public:
    enum class State {
        Held,          // this object holds the lock
        HeldElsewhere, // another open file (another process) holds it
        Unavailable    // the lock file cannot be made (an unwritable folder)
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

private:
    QString path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};
