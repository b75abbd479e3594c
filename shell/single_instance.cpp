#include "shell/single_instance.h"

#include <QDir>
#include <QStandardPaths>
#include <utility>

SingleInstanceLock::SingleInstanceLock(QString lockPath) : path_(std::move(lockPath)) {}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::AnotherCopyIsRunning() {
    if (lock_)
        return anotherCopy_;
    lock_ = std::make_unique<QLockFile>(path_);
    // The lock lives as long as the copy runs: it must never be taken over as stale
    // while its process is alive.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0))
        anotherCopy_ = lock_->error() == QLockFile::LockFailedError;
    return anotherCopy_;
}

QString SingleInstanceLock::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("corvale224.lock"));
}
