#pragma once
// Permission bits do not bind root: tests of files a user may not change run in a user
// namespace without privileges (run_in_namespace.sh unprivileged), and skip where the bits
// still do not bind.

#include <QDir>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Whether a read-only file in folder refuses this process's writes.
inline bool PermissionBitsBind(const QString& folder) {
    const QString probe = QDir(folder).filePath(QStringLiteral("probe"));
    QFile(probe).open(QIODevice::WriteOnly);
    ::chmod(QFile::encodeName(probe).constData(), 0444);
    const int fd = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    QFile::remove(probe);
    return fd < 0;
}
