#include "platform/db/file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kAttempts = 8;

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file system has no locks to give, as opposed to a lock held elsewhere.
bool RefusesLocks(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

// The file system gives no file a second name (FAT, some shares), or the system gives none to
// another user's file (protected hard links).
bool RefusesLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

bool IsFileUnder(int fd, const QByteArray& name) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
           held.st_ino == named.st_ino && held.st_dev == named.st_dev;
}

nlink_t LinkCount(int fd) {
    struct stat held {};
    return ::fstat(fd, &held) == 0 ? held.st_nlink : 0;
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

const QRegularExpression& OwnNameEnding() {
    static const QRegularExpression ending(QStringLiteral("^\\.(?:new|old)\\.([0-9]+)\\.([0-9]+)"
                                                          "\\.(.+)$"));
    return ending;
}

// This process's name beside the lock file: kind "new" for its lock file being made, "old"
// for a second name of a left lock file it takes over.
QByteArray OwnName(const QByteArray& lockFile, const char* kind) {
    static const LockHolder self = ThisProcessAsHolder();
    return lockFile + '.' + kind + '.' + QByteArray::number(self.process) + '.' +
           QByteArray::number(self.started) + '.' + QFile::encodeName(self.host);
}

// Removes the names beside the lock file of copies of this computer that were killed.
void RemoveNamesOfGoneCopies(const QString& lockFile) {
    const QFileInfo info(lockFile);
    const QDir folder(info.absolutePath());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(info.fileName()))
            continue;
        const QRegularExpressionMatch match =
            OwnNameEnding().match(name.mid(info.fileName().size()));
        if (!match.hasMatch())
            continue;
        LockHolder owner;
        owner.process = match.captured(1).toLongLong();
        owner.started = match.captured(2).toLongLong();
        owner.host = match.captured(3);
        if (owner.OnThisComputer() && !owner.Runs())
            ::unlink(QFile::encodeName(folder.filePath(name)).constData());
    }
}

// A new lock file under this process's own name: flocked where locks work (locksWork), else
// naming this process. -1 with errno on failure.
int MakeOwnLockFile(const QByteArray& own, bool& locksWork) {
    ::unlink(own.constData()); // left by an earlier try
    const int fd = ::open(own.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    locksWork = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (locksWork || (RefusesLocks(errno) && WriteHolder(fd)))
        return fd;
    const int error = errno;
    ::close(fd);
    ::unlink(own.constData());
    errno = error;
    return -1;
}

// Another copy is at the same step: the next try comes a little later, at a time of its own.
void GiveWay() {
    ::usleep(1000 + QRandomGenerator::global()->bounded(9000));
}

} // namespace

QString LockFileOwnNamePattern() {
    return QStringLiteral("\\.(?:new|old)\\.[0-9]+\\.[0-9]+\\..+");
}

FileLock::FileLock(QString lockFile) : path_(std::move(lockFile)) {
    for (int attempt = 0; attempt < kAttempts; ++attempt)
        if (TryOnce())
            return;
    state_ = State::HeldElsewhere;
}

bool FileLock::TryOnce() {
    const QByteArray name = QFile::encodeName(path_);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    // Another user's, which this user may not write, is read.
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT && QFile::exists(QFileInfo(path_).path()))
            return TryToMake();
        return Fail(errno);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Judge(fd, true);
    const int error = errno;
    if (RefusesLocks(error))
        return Judge(fd, false);
    if (error == EWOULDBLOCK) {
        holder_ = ParseLockFileText(ReadLockFile(fd));
        // One that names a copy gone is being taken over by the copy that flocks it.
        if (holder_ && holder_->OnThisComputer() && !holder_->Runs())
            holder_.reset();
        state_ = State::HeldElsewhere;
        ::close(fd);
        return true;
    }
    ::close(fd);
    return Fail(error);
}

bool FileLock::TryToMake() {
    const QByteArray name = QFile::encodeName(path_);
    const QByteArray own = OwnName(name, "new");
    bool locksWork = false;
    const int fd = MakeOwnLockFile(own, locksWork);
    if (fd < 0)
        return Fail(errno);
    const int linkError = ::link(own.constData(), name.constData()) == 0 ? 0 : errno;
    // A link that took, though its answer was lost (a network file system), counts too.
    const bool linked = linkError == 0 || LinkCount(fd) == 2;
    ::unlink(own.constData());
    if (linked)
        return Hold(fd);
    ::close(fd);
    if (linkError == EEXIST || linkError == ENOENT)
        return false; // another copy's came first: it is judged on the next try
    if (RefusesLinks(linkError))
        return MakeInPlace();
    return Fail(linkError);
}

bool FileLock::MakeInPlace() {
    const QByteArray name = QFile::encodeName(path_);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? false : Fail(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || (RefusesLocks(errno) && WriteHolder(fd)))
        return Hold(fd);
    const int error = errno;
    if (error != EWOULDBLOCK) // another copy flocked it first and holds it
        ::unlink(name.constData());
    ::close(fd);
    return error == EWOULDBLOCK ? false : Fail(error);
}

bool FileLock::Judge(int fd, bool locksWork) {
    // A flock holds only while the lock file is still the one under its name: a file its
    // holder removed meanwhile does not count, and the name is tried again.
    if (locksWork && !IsFileUnder(fd, QFile::encodeName(path_))) {
        ::close(fd);
        return false;
    }
    // One that names no holder is, where locks work, a flock lock file. Where they are
    // refused, it is the lock of a copy whose locks work (its lock file stays empty), or one
    // left by an earlier version of the program: whichever it is cannot be told, so it stands.
    // One that names a holder is the lock of that holder while it may still run, in both
    // modes (where locks work, a copy of the other mode, or a lock service that failed for a
    // while, made it).
    const std::optional<LockHolder> holder = ParseLockFileText(ReadLockFile(fd));
    if (locksWork && !holder)
        return Hold(fd);
    if (!holder || !holder->OnThisComputer() || holder->Runs()) {
        holder_ = holder;
        lockFileAlone_ = !locksWork;
        state_ = State::HeldElsewhere;
        ::close(fd);
        return true;
    }
    return TakeOver(fd, locksWork);
}

bool FileLock::TakeOver(int fd, bool locksWork) {
    const QByteArray name = QFile::encodeName(path_);
    const QByteArray second = OwnName(name, "old");
    ::unlink(second.constData()); // left by an earlier try
    if (::link(name.constData(), second.constData()) != 0) {
        const int error = errno;
        if (RefusesLinks(error))
            return KeepOrLeave(fd, locksWork);
        // In a folder this user may not change, a flock on the left one is the lock.
        if (error != ENOENT && locksWork)
            return Hold(fd);
        ::close(fd);
        return error == ENOENT ? false : Fail(error);
    }
    // The second name must be of the file judged, and no other copy may have one of its own:
    // a copy killed here leaves its name, which goes now that it is gone.
    RemoveNamesOfGoneCopies(path_);
    if (!IsFileUnder(fd, second) || LinkCount(fd) != 2) {
        ::unlink(second.constData());
        ::close(fd);
        GiveWay();
        return false;
    }
    // The one copy taking it over: its lock file takes the left one's place in one rename,
    // while the left one is still the file under the name.
    const QByteArray own = OwnName(name, "new");
    bool ownLocksWork = false;
    const int ownFd = MakeOwnLockFile(own, ownLocksWork);
    const int error = errno;
    const bool replaced =
        ownFd >= 0 && IsFileUnder(fd, name) && ::rename(own.constData(), name.constData()) == 0;
    if (!replaced && ownFd >= 0) {
        ::unlink(own.constData());
        ::close(ownFd);
    }
    ::unlink(second.constData());
    ::close(fd);
    if (replaced)
        return Hold(ownFd);
    return ownFd < 0 ? Fail(error) : false;
}

// Without a second name no copy can tell that it alone replaces the left lock file: one that
// moved it aside could put another copy's new lock file back over a third copy's. Where locks
// work, the flock on the left one, still the file under the name, is the lock, and the file
// goes with it. Where they are refused, it is left for the user to remove.
bool FileLock::KeepOrLeave(int fd, bool locksWork) {
    if (locksWork)
        return Hold(fd);
    holder_ = ParseLockFileText(ReadLockFile(fd));
    leftBehind_ = true;
    lockFileAlone_ = true;
    state_ = State::HeldElsewhere;
    ::close(fd);
    return true;
}

bool FileLock::Hold(int fd) {
    fd_ = fd;
    state_ = State::Held;
    holder_.reset();
    RemoveNamesOfGoneCopies(path_);
    return true;
}

bool FileLock::Fail(int error) {
    reason_ = SystemReason(error);
    state_ = State::Unavailable;
    return true;
}

FileLock::~FileLock() {
    if (fd_ < 0)
        return;
    // Only the file this object holds: no other copy replaces a lock file whose holder runs.
    const QByteArray name = QFile::encodeName(path_);
    if (IsFileUnder(fd_, name))
        ::unlink(name.constData());
    ::close(fd_);
}
