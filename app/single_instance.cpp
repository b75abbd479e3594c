#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

// The running copy holds a lock on its lock file (flock) for as long as it runs. A lock file
// that no process holds a lock on is left over by a copy that ended, even one killed before
// it wrote its process id (an empty file, which QLockFile never takes for stale). It is
// removed while this process holds its lock, so that another copy starting at the same time
// cannot lose a lock file it has just made.
bool RemoveUnheldLockFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

SingleInstanceLock::SingleInstanceLock(QString lockPath) : path_(std::move(lockPath)) {}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::AnotherCopyIsRunning() {
    if (lock_)
        return anotherCopy_;
    lock_ = std::make_unique<QLockFile>(path_);
    // The lock lives as long as the copy runs: it must never be taken over as stale
    // while its process is alive.
    lock_->setStaleLockTime(0);
    bool locked = lock_->tryLock(0);
    if (!locked && lock_->error() == QLockFile::LockFailedError && RemoveUnheldLockFile(path_))
        locked = lock_->tryLock(0);
    if (!locked)
        anotherCopy_ = lock_->error() == QLockFile::LockFailedError;
    return anotherCopy_;
}

QString SingleInstanceLock::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("corvale224.lock"));
}
