#pragma once
// Setting a file's last-write time. Failures are silent: the file keeps the time it had.

#include <QDateTime>
#include <QString>

// Sets the last-write time of the existing file at path to `when`, read as local time to
// the second (milliseconds dropped); the access time is left as it was.
void SetFileDate(const QString& path, const QDateTime& when);
// The worker of SetFileDate; reports nothing.
void SetFileLastWrite(const QString& path, const QDateTime& when);
