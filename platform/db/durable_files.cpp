#include "platform/db/durable_files.h"

#include "platform/db/db_error.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemMessage(const QString& what, const QString& path) {
    return QStringLiteral("%1 '%2' failed: %3.")
        .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

void SyncOpened(const QString& path, int flags, const QString& what) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throw DbError(SystemMessage(what, path));
    const bool synced = ::fsync(fd) == 0;
    const QString failure = synced ? QString() : SystemMessage(what, path);
    ::close(fd);
    if (!synced)
        throw DbError(failure);
}

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

void SyncFile(const QString& path) {
    SyncOpened(path, O_RDONLY, QStringLiteral("Writing"));
}

void SyncFolderOf(const QString& path) {
    SyncOpened(FolderOf(path), O_RDONLY | O_DIRECTORY, QStringLiteral("Writing the folder of"));
}

void ReplaceFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw DbError(SystemMessage(QStringLiteral("Renaming"), from));
    SyncFolderOf(to);
}

void KeepModeAndOwner(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    struct stat info {};
    if (::stat(source.constData(), &info) != 0)
        throw DbError(SystemMessage(QStringLiteral("Reading the permissions of"), from));
    // Only the owner's user (or root) may be changed; a group the user belongs to may be kept.
    if (::chown(target.constData(), info.st_uid, info.st_gid) != 0 &&
        ::chown(target.constData(), static_cast<uid_t>(-1), info.st_gid) != 0) {
        // The file stays the writer's, in the writer's group.
    }
    if (::chmod(target.constData(), info.st_mode & 07777) != 0)
        throw DbError(SystemMessage(QStringLiteral("Setting the permissions of"), to));
}
