/*
 * Writes the identity of a lock's holder as key=value text, reads it back and judges whether that
 * process still exists. A process number can be reused, so the holder is recorded with its start
 * time, and the two are checked together. Process numbers mean something only on their own
 * machine, so OnThisComputer has to be true before the answer of Runs counts.
 */
#include "platform/db/lock_holder.h"

#include "platform/clock.h"

#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

// Parsing demands this exact line, so changing it makes lock files already written unreadable.
const QByteArray kFirstLine = QByteArrayLiteral("Corvale 224 lock");

// The start of a process in ticks since boot (field 22 of /proc/PID/stat), 0 when unknown.
qint64 ProcessStart(qint64 process) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The name in parentheses may hold blanks; the fields after it start with field 3.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // After the split, index 0 is field 3, so field 22 is at index 19.
    constexpr int kStartField = 22 - 3;
    return fields.size() > kStartField ? fields.at(kStartField).toLongLong() : 0;
}

QString UserName() {
    if (const passwd* user = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(user->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

bool LockHolder::OnThisComputer() const {
    return host == QSysInfo::machineHostName();
}

bool LockHolder::Runs() const {
    // kill() takes zero and negative numbers as process groups, and a number too large for pid_t
    // would be cut to another process's.
    if (process <= 0 || process != static_cast<pid_t>(process))
        return false;
    // Signal 0 only probes. Failing with EPERM still means the process exists, under another user,
    // so only ESRCH counts as gone.
    if (::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH)
        return false;
    // An unknown start, recorded or current, counts as still running. Only two known, different
    // starts show that the number was reused.
    const qint64 now = started == 0 ? 0 : ProcessStart(process);
    return now == 0 || now == started;
}

LockHolder ThisProcessAsHolder() {
    const qint64 process = ::getpid();
    return {QSysInfo::machineHostName(), process, ProcessStart(process), UserName(), Clock::Now()};
}

QByteArray LockFileText(const LockHolder& holder) {
    return kFirstLine + "\nhost=" + holder.host.toUtf8() +
           "\nprocess=" + QByteArray::number(holder.process) +
           "\nstarted=" + QByteArray::number(holder.started) + "\nuser=" + holder.user.toUtf8() +
           "\ntime=" + holder.since.toString(Qt::ISODate).toUtf8() + '\n';
}

std::optional<LockHolder> ParseLockFileText(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.front() != kFirstLine)
        return std::nullopt;
    LockHolder holder;
    for (const QByteArray& line : lines) {
        // Only the first '=' splits, so a value may hold more of them. Unknown keys are skipped.
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals), value = line.mid(equals + 1);
        if (key == "host")
            holder.host = QString::fromUtf8(value);
        else if (key == "process")
            holder.process = value.toLongLong();
        else if (key == "started")
            holder.started = value.toLongLong();
        else if (key == "user")
            holder.user = QString::fromUtf8(value);
        else if (key == "time")
            holder.since = QDateTime::fromString(QString::fromUtf8(value), Qt::ISODate);
    }
    // A process that is missing or not a number is 0 here. Lacking user, start or time is
    // accepted.
    if (holder.host.isEmpty() || holder.process <= 0)
        return std::nullopt;
    return holder;
}

QString DescribeLockHolder(const LockHolder& holder) {
    QString text = holder.user.isEmpty() ? QStringLiteral("a user") : holder.user;
    text += QStringLiteral(" on computer %1 (process %2)").arg(holder.host).arg(holder.process);
    if (holder.since.isValid())
        text +=
            QStringLiteral(" since ") + holder.since.toString(QStringLiteral("MM/dd/yyyy HH:mm"));
    return text;
}
