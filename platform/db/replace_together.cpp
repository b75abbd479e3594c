#include "platform/db/replace_together.h"

#include "platform/db/durable_files.h"
#include "platform/db/file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kListMark = QStringLiteral(".corvale-pair");
const QString kNewMark = QStringLiteral(".corvale-new");
const QString kOldMark = QStringLiteral(".corvale-old");
const QString kLockName = QStringLiteral(".corvale-pair.lock");
const QByteArray kComplete = QByteArrayLiteral("complete");

QString SystemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool Exists(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool Rename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool Remove(const QString& path) {
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

// One replacement's names in its folder: each file's name and its two hidden names, and the
// list that says a replacement of them is under way.
struct Replacement {
    QDir folder;
    QStringList names; // file names within folder

    QString Named(const QString& name) const { return folder.filePath(name); }
    QString New(const QString& name) const { return folder.filePath(u'.' + name + kNewMark); }
    QString Old(const QString& name) const { return folder.filePath(u'.' + name + kOldMark); }
    QString List() const { return folder.filePath(u'.' + names.first() + kListMark); }
    QStringList HiddenFiles() const {
        QStringList files{QFileInfo(List()).fileName()};
        for (const QString& name : names)
            files << QFileInfo(New(name)).fileName() << QFileInfo(Old(name)).fileName();
        return files;
    }
};

// The list of step 2, brought to the disk with its folder.
void WriteList(const Replacement& replacement) {
    QByteArray bytes;
    for (const QString& name : replacement.names)
        bytes += QFile::encodeName(name) + '\0';
    bytes += kComplete + '\0';
    const QString path = replacement.List();
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QString failure;
    if (fd < 0) {
        failure = SystemReason();
    } else {
        for (qsizetype done = 0; done < bytes.size() && failure.isEmpty();) {
            const ssize_t put =
                ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (put < 0 && errno != EINTR)
                failure = SystemReason();
            else if (put > 0)
                done += put;
        }
        if (failure.isEmpty() && ::fsync(fd) != 0)
            failure = SystemReason();
        ::close(fd);
    }
    if (failure.isEmpty())
        failure = FolderSyncFailure(path);
    if (!failure.isEmpty()) {
        Remove(path);
        throw DbError(QStringLiteral("Writing '%1' failed: %2.").arg(path, failure));
    }
}

// The replacement a complete list names; nothing for a list cut short (or not ours).
std::optional<Replacement> ReadList(const QDir& folder, const QString& listName) {
    QFile file(folder.filePath(listName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QByteArray> parts = file.read(1 << 16).split('\0');
    // "name\0...name\0complete\0" splits into the names, "complete" and an empty end.
    if (parts.size() < 3 || !parts.takeLast().isEmpty() || parts.takeLast() != kComplete)
        return std::nullopt;
    Replacement replacement{folder, {}};
    for (const QByteArray& part : parts) {
        const QString name = QFile::decodeName(part);
        if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
            return std::nullopt;
        replacement.names << name;
    }
    if (QFileInfo(replacement.List()).fileName() != listName)
        return std::nullopt;
    return replacement;
}

// Brings a replacement whose list is complete to one end (see the header): undone while
// every new file is under its hidden name, finished otherwise; then its hidden files go.
// False when a file could not be moved or the list removed: all is left for the next time.
bool Restore(const Replacement& replacement) {
    bool allNewHidden = true;
    for (const QString& name : replacement.names)
        allNewHidden = allNewHidden && Exists(replacement.New(name));
    bool moved = true;
    for (const QString& name : replacement.names) {
        const QString from = allNewHidden ? replacement.Old(name) : replacement.New(name);
        if (Exists(from))
            moved = Rename(from, replacement.Named(name)) && moved;
    }
    // The names must be on the disk before the list that could still mend them goes.
    if (!moved || !FolderSyncFailure(replacement.List()).isEmpty() || !Remove(replacement.List()))
        return false;
    FolderSyncFailure(replacement.List());
    for (const QString& name : replacement.names) {
        Remove(replacement.New(name));
        Remove(replacement.Old(name));
    }
    return true;
}

bool IsHiddenFileOfReplacement(const QString& name) {
    return name.startsWith(u'.') &&
           (name.endsWith(kListMark) || name.endsWith(kNewMark) || name.endsWith(kOldMark)) &&
           name != kLockName;
}

QStringList HiddenFilesOfReplacements(const QDir& folder) {
    QStringList found;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (IsHiddenFileOfReplacement(name))
            found << name;
    return found;
}

// The folder's lock file, or a name beside it that a program taking the lock gives a file
// for a moment.
bool LockOrItsNamesLeft(const QDir& folder) {
    static const QRegularExpression names(
        QStringLiteral("^%1(?:%2)?$")
            .arg(QRegularExpression::escape(kLockName), LockFileOwnNamePattern()));
    const QStringList all = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(all.begin(), all.end(),
                       [](const QString& name) { return names.match(name).hasMatch(); });
}

// RestoreInterruptedReplacements with the folder's lock held.
void RestoreUnderLock(const QDir& folder) {
    const QStringList hidden = HiddenFilesOfReplacements(folder);
    QSet<QString> kept;
    for (const QString& name : hidden) {
        if (!name.endsWith(kListMark))
            continue;
        // A list cut short was being written: nothing under the names had changed yet.
        const std::optional<Replacement> replacement = ReadList(folder, name);
        if (replacement && !Restore(*replacement))
            for (const QString& file : replacement->HiddenFiles())
                kept.insert(file);
    }
    for (const QString& name : hidden)
        if (!kept.contains(name))
            Remove(folder.filePath(name));
}

// A failure at step 3 or 4, after movedIn new files took their names: they go back to their
// hidden names, so that the replacement reads as not begun, and it is undone.
[[noreturn]] void Undo(const Replacement& replacement, qsizetype movedIn, const QString& failure) {
    bool back = true;
    for (qsizetype i = 0; i < movedIn && back; ++i)
        back =
            Rename(replacement.Named(replacement.names[i]), replacement.New(replacement.names[i]));
    if (back && Restore(replacement))
        throw DbError(failure);
    throw ReplacementUnfinished(
        failure + QStringLiteral(" The earlier files could not all be put back under their "
                                 "names either; the next time a copy of Corvale 224 uses the "
                                 "folder %1 it puts them back.")
                      .arg(QDir::toNativeSeparators(replacement.folder.path())));
}

} // namespace

void RestoreInterruptedReplacements(const QString& folder) {
    const QDir dir(folder);
    // A program killed while it held the lock left its lock file, or the name it made one
    // under: taken here, the lock goes when it is let go, and such names of gone programs
    // with it (FileLock).
    if (HiddenFilesOfReplacements(dir).isEmpty() && !LockOrItsNamesLeft(dir))
        return;
    if (const FileLock lock(dir.filePath(kLockName)); lock.held())
        RestoreUnderLock(dir);
}

QString ReplaceTogether(const QList<NamedFile>& files) {
    if (files.isEmpty())
        return QString();
    Replacement replacement{QFileInfo(files.first().name).absoluteDir(), {}};
    for (const NamedFile& file : files)
        replacement.names << QFileInfo(file.name).fileName();
    const FileLock lock(replacement.folder.filePath(kLockName));
    if (lock.leftBehind() && lock.holder())
        throw DbError(
            QStringLiteral("The hidden file %1 was left by a copy of Corvale 224 that no "
                           "longer runs (%2), which this folder does not let the "
                           "program take over safely: remove that file, then try "
                           "again.")
                .arg(QDir::toNativeSeparators(lock.path()), DescribeLockHolder(*lock.holder())));
    if (!lock.held())
        throw DbError(
            lock.state() == FileLock::State::HeldElsewhere
                ? QStringLiteral("Another copy of Corvale 224 is saving files in the folder %1 "
                                 "at this moment. Try again when it has finished.")
                      .arg(QDir::toNativeSeparators(replacement.folder.path()))
                : QStringLiteral("The lock file %1 cannot be made: %2.")
                      .arg(lock.path(), lock.reason()));
    RestoreUnderLock(replacement.folder);
    if (Exists(replacement.List()))
        throw DbError(QStringLiteral("An earlier saving of %1 in the folder %2 could not be "
                                     "finished, and its hidden files are still there.")
                          .arg(replacement.names.join(QStringLiteral(" and ")),
                               QDir::toNativeSeparators(replacement.folder.path())));
    // 1: the new files under their hidden names.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (Rename(files[i].written, replacement.New(replacement.names[i])))
            continue;
        const QString failure =
            QStringLiteral("Saving the new file %1 failed: %2.").arg(files[i].name, SystemReason());
        for (const QString& name : replacement.names)
            Remove(replacement.New(name));
        throw DbError(failure);
    }
    // 2: the list.
    try {
        WriteList(replacement);
    } catch (const DbError&) {
        for (const QString& name : replacement.names)
            Remove(replacement.New(name));
        throw;
    }
    // 3: the earlier files aside; 4: the new ones in.
    for (const QString& name : replacement.names)
        if (Exists(replacement.Named(name)) &&
            !Rename(replacement.Named(name), replacement.Old(name)))
            Undo(replacement, 0,
                 QStringLiteral("The earlier file %1 could not be set aside: %2.")
                     .arg(replacement.Named(name), SystemReason()));
    for (qsizetype i = 0; i < replacement.names.size(); ++i)
        if (!Rename(replacement.New(replacement.names[i]), replacement.Named(replacement.names[i])))
            Undo(replacement, i,
                 QStringLiteral("The new file %1 could not take its name: %2.")
                     .arg(replacement.Named(replacement.names[i]), SystemReason()));
    // Done: every new file is under its name. What follows only tidies up.
    const QString unsynced = FolderSyncFailure(replacement.List());
    if (Remove(replacement.List())) {
        FolderSyncFailure(replacement.List());
        for (const QString& name : replacement.names)
            Remove(replacement.Old(name));
    }
    if (unsynced.isEmpty())
        return QString();
    QStringList paths;
    for (const NamedFile& file : files)
        paths << file.name;
    return UnsyncedFolderNote(paths, unsynced);
}
