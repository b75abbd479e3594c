#include "platform/db/file_lock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kAttempts = 5;

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file system has no locks to give, as opposed to a lock held elsewhere.
bool RefusesLocks(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

bool IsFileUnder(int fd, const QByteArray& name) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
           held.st_ino == named.st_ino && held.st_dev == named.st_dev;
}

// Creates the lock file where none is (created), or opens the one there; another user's,
// which this user may not write, for reading. -1 with errno on failure.
int OpenLockFile(const QByteArray& name, bool& created) {
    created = false;
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        created = true;
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

QByteArray ReadLockFile(int fd) {
    char text[4096];
    const ssize_t got = ::pread(fd, text, sizeof text, 0);
    return got > 0 ? QByteArray(text, got) : QByteArray();
}

// Brought to the disk, so that a copy on another computer reads who holds it.
bool WriteHolder(int fd) {
    const QByteArray text = LockFileText(ThisProcessAsHolder());
    const ssize_t written = ::pwrite(fd, text.constData(), text.size(), 0);
    if (written >= 0 && written < text.size())
        errno = ENOSPC; // a short write: the disk took no more
    return written == text.size() && ::fsync(fd) == 0;
}

// Removes the lock file a holder left behind (fd open on it). It is first renamed aside, so
// that a lock file another copy made meanwhile is never removed in its place: that one goes
// back under its name.
void RemoveLeftLockFile(const QByteArray& name, int fd) {
    const QByteArray aside = name + ".left-" + QByteArray::number(::getpid());
    if (::rename(name.constData(), aside.constData()) != 0)
        return;
    if (!IsFileUnder(fd, aside) && ::link(aside.constData(), name.constData()) != 0 &&
        errno != EEXIST) {
        ::rename(aside.constData(), name.constData());
        return;
    }
    ::unlink(aside.constData());
}

} // namespace

FileLock::FileLock(QString lockFile) : path_(std::move(lockFile)) {
    for (int attempt = 0; attempt < kAttempts; ++attempt)
        if (TryOnce())
            return;
    state_ = State::HeldElsewhere;
}

bool FileLock::TryOnce() {
    const QByteArray name = QFile::encodeName(path_);
    bool created = false;
    const int fd = OpenLockFile(name, created);
    if (fd < 0) {
        const int error = errno;
        // Removed by its holder between the two opens: tried again.
        if (error == ENOENT && QFile::exists(QFileInfo(path_).path()))
            return false;
        reason_ = SystemReason(error);
        state_ = State::Unavailable;
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (RefusesLocks(error))
            return TryAsExclusiveFile(fd, created);
        if (error == EWOULDBLOCK) {
            holder_ = ParseLockFileText(ReadLockFile(fd));
            state_ = State::HeldElsewhere;
        } else {
            reason_ = SystemReason(error);
            state_ = State::Unavailable;
            if (created)
                ::unlink(name.constData());
        }
        ::close(fd);
        return true;
    }
    // The lock holds only while the lock file is still the one under its name: a file its
    // holder removed meanwhile does not count, and the name is tried again.
    if (!IsFileUnder(fd, name)) {
        ::close(fd);
        return false;
    }
    // A lock file that names a holder was made where locks were refused (a lock service that
    // failed for a while): it is the lock of that holder while it may still run.
    if (const auto holder = ParseLockFileText(ReadLockFile(fd))) {
        if (!holder->OnThisComputer() || holder->Runs()) {
            holder_ = holder;
            state_ = State::HeldElsewhere;
            ::close(fd);
            return true;
        }
        // The holder of this computer is gone: its name goes with it.
        if (::ftruncate(fd, 0) != 0) {
            // Another user's file, opened for reading: the name stays, of a process gone.
        }
    }
    fd_ = fd;
    state_ = State::Held;
    return true;
}

bool FileLock::TryAsExclusiveFile(int fd, bool created) {
    const QByteArray name = QFile::encodeName(path_);
    if (created) {
        if (WriteHolder(fd)) {
            fd_ = fd;
            state_ = State::Held;
            return true;
        }
        reason_ = SystemReason(errno);
        state_ = State::Unavailable;
        ::unlink(name.constData());
        ::close(fd);
        return true;
    }
    holder_ = ParseLockFileText(ReadLockFile(fd));
    // One that names no holder is the lock of a copy whose locks work (its lock file stays
    // empty), or one its maker is still writing, or was killed before it wrote: whichever it
    // is cannot be told from here, so it stands.
    const bool left = holder_ && holder_->OnThisComputer() && !holder_->Runs();
    if (!left) {
        lockFileAlone_ = true;
        state_ = State::HeldElsewhere;
        ::close(fd);
        return true;
    }
    RemoveLeftLockFile(name, fd);
    holder_.reset();
    ::close(fd);
    return false;
}

FileLock::~FileLock() {
    if (fd_ < 0)
        return;
    const QByteArray name = QFile::encodeName(path_);
    if (IsFileUnder(fd_, name))
        ::unlink(name.constData());
    ::close(fd_);
}
