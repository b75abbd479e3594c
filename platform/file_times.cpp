#include "platform/file_times.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

void SetFileDate(const QString& path, const QDateTime& when) {
    const QDateTime local = when.toLocalTime();
    const QTime time = local.time();
    SetFileLastWrite(path,
                     QDateTime(local.date(), QTime(time.hour(), time.minute(), time.second())));
}

void SetFileLastWrite(const QString& path, const QDateTime& when) {
    // The local time in force at that moment decides the offset, as a directory listing
    // shows it back.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(when.toSecsSinceEpoch()), 0}};
    const QByteArray bytes = QFile::encodeName(path);
    (void)utimensat(AT_FDCWD, bytes.constData(), times, 0);
}
