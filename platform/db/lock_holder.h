#pragma once
// Who holds a lock: what a lock file says of the program that holds it (FileLock), so that
// another copy can name the holder and tell a lock its holder left behind.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

struct LockHolder {
    QString host;
    qint64 process = 0;
    qint64 started = 0; // the process's start, in the system's ticks since boot; 0 unknown
    QString user;
    QDateTime since;

    bool OnThisComputer() const;
    // On this computer: whether the process still runs (and is the one that took the lock,
    // not a later one given its number).
    bool Runs() const;
};

// This process, now.
LockHolder ThisProcessAsHolder();
// The lock file's text, and the holder read back from it (nothing when it names no one).
QByteArray LockFileText(const LockHolder& holder);
std::optional<LockHolder> ParseLockFileText(const QByteArray& text);
// "ann on computer alpha (process 4242) since 12/15/2026 22:31".
QString DescribeLockHolder(const LockHolder& holder);
