/*
 * Wraps the POSIX calls that copy, sync and rename files, and turns their errno into the text of a
 * DbError. Both kinds of sync go through SyncReason, which hands a failure back as text:
 * SyncOpened throws it, while FolderSyncFailure returns it, so that ReplaceFile can still report
 * success once its rename is done. The functions keep no state between calls, and CopyFile and
 * ReplaceFile do not sync the file's data, so the caller has to run SyncFile before the rename.
 */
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

// Reads errno, so it must run straight after the failed call, before a close or another system
// call can overwrite it.
QString SystemMessage(const QString& what, const QString& path) {
    return QStringLiteral("%1 '%2' failed: %3.")
        .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

// "" when the file or folder at path is on the disk, else the system's reason.
QString SyncReason(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool synced = ::fsync(fd) == 0;
    // The reason is taken before the close below, which may set errno itself.
    const QString reason = synced ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return reason;
}

void SyncOpened(const QString& path, int flags, const QString& what) {
    const QString reason = SyncReason(path, flags);
    if (!reason.isEmpty())
        throw DbError(QStringLiteral("%1 '%2' failed: %3.").arg(what, path, reason));
}

// Works on the text alone: "/data/a.db" gives "/data", "/a.db" gives "/", and "a.db", having no
// slash, gives the current folder.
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

QString FolderSyncFailure(const QString& path) {
    return SyncReason(FolderOf(path), O_RDONLY | O_DIRECTORY);
}

void SyncFolderOf(const QString& path) {
    SyncOpened(FolderOf(path), O_RDONLY | O_DIRECTORY, QStringLiteral("Writing the folder of"));
}

void CopyFile(const QString& from, const QString& to) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw DbError(SystemMessage(QStringLiteral("Reading"), from));
    // O_TRUNC empties a file already at to before the first block is read, so from and to must not
    // be the same file.
    const int out =
        ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        const QString failure = SystemMessage(QStringLiteral("Writing"), to);
        ::close(in);
        throw DbError(failure);
    }
    // A failure is kept here instead of thrown at once, so that both descriptors are closed first.
    QString failure;
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(in, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            failure = SystemMessage(QStringLiteral("Reading"), from);
            break;
        }
        if (got == 0)
            break;
        ssize_t done = 0;
        // A write may take less than it was given: if 40000 of 65536 bytes go out, the next round
        // writes the remaining 25536 from block + 40000.
        while (done < got) {
            const ssize_t put = ::write(out, block + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0) {
                failure = SystemMessage(QStringLiteral("Writing"), to);
                break;
            }
            done += put;
        }
        if (!failure.isEmpty())
            break;
    }
    // Some file systems report a failed write only at the close. The close runs in either case,
    // but an earlier failure keeps its own reason.
    if (::close(out) != 0 && failure.isEmpty())
        failure = SystemMessage(QStringLiteral("Writing"), to);
    ::close(in);
    if (!failure.isEmpty())
        throw DbError(failure);
}

QString ReplaceFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw DbError(SystemMessage(QStringLiteral("Renaming"), from));
    const QString reason = FolderSyncFailure(to);
    return reason.isEmpty() ? QString() : UnsyncedFolderNote({to}, reason);
}

QString UnsyncedFolderNote(const QStringList& paths, const QString& reason) {
    const bool one = paths.size() == 1;
    return QStringLiteral("%1 %2 %3 saved under %4, but the folder could not be brought to the "
                          "disk afterwards: %5. Should the computer lose power before the system "
                          "writes the folder, what was there before may come back under %6.")
        .arg(one ? QStringLiteral("The file") : QStringLiteral("The files"),
             paths.join(QStringLiteral(" and ")),
             one ? QStringLiteral("is") : QStringLiteral("are"),
             one ? QStringLiteral("its name") : QStringLiteral("their names"), reason,
             one ? QStringLiteral("that name") : QStringLiteral("those names"));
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
    // Comes after the chown, which may clear the set-user and set-group bits. The mask drops the
    // file type: 0100640 becomes 0640.
    if (::chmod(target.constData(), info.st_mode & 07777) != 0)
        throw DbError(SystemMessage(QStringLiteral("Setting the permissions of"), to));
}
