#include "platform/db/temporary_beside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kJournal = QStringLiteral("-journal");
const QString kLock = QStringLiteral(".lock");

// ".NAME.corvale-<8 hex>.tmp", alone or with the journal's or the lock file's ending. The
// mark keeps the hidden files of other programs, named in the same fashion, out of it.
const QRegularExpression& TemporaryName() {
    static const QRegularExpression name(
        QStringLiteral("^(\\..+\\.corvale-[0-9a-f]{8}\\.tmp)(-journal|\\.lock)?$"));
    return name;
}

// The lock of a temporary file, taken without waiting: its descriptor, -1 when another
// process holds it or the lock file cannot be made. The lock holds only while the lock
// file is still the one under its name: one removed meanwhile by a program that found it
// free does not count.
int TakeLock(const QString& temporary) {
    const QByteArray name = QFile::encodeName(temporary + kLock);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::stat(name.constData(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev)
        return fd;
    ::close(fd);
    return -1;
}

// Removes the temporary file and its journal, then its lock file, and lets the lock go.
void RemoveWithLock(const QString& temporary, int lockFd) {
    QFile::remove(temporary + kJournal);
    QFile::remove(temporary);
    QFile::remove(temporary + kLock);
    ::close(lockFd);
}

} // namespace

void RemoveLeftoverTemporaries(const QString& folder) {
    const QDir dir(folder);
    QSet<QString> temporaries;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = TemporaryName().match(name);
        if (match.hasMatch())
            temporaries.insert(dir.filePath(match.captured(1)));
    }
    for (const QString& temporary : temporaries) {
        const int lockFd = TakeLock(temporary);
        if (lockFd >= 0)
            RemoveWithLock(temporary, lockFd);
    }
}

TemporaryBeside::TemporaryBeside(const QString& target) {
    const QFileInfo info(target);
    const QDir folder(info.absolutePath());
    RemoveLeftoverTemporaries(folder.path());
    const auto freshName = [&] {
        return folder.filePath(
            QStringLiteral(".%1.corvale-%2.tmp")
                .arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(8)));
    };
    // A name in use, or left where it cannot be removed, is passed over.
    for (int attempt = 0; attempt < 100 && lockFd_ < 0; ++attempt) {
        path_ = freshName();
        if (QFileInfo::exists(path_))
            continue;
        lockFd_ = TakeLock(path_);
    }
    // Without a lock (an unwritable folder) the name still serves: making the file fails.
}

TemporaryBeside::~TemporaryBeside() {
    if (lockFd_ >= 0) {
        RemoveWithLock(path_, lockFd_);
    } else {
        QFile::remove(path_ + kJournal);
        QFile::remove(path_);
    }
}
