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

// What stands at path, in words ("a folder", "a link to a device"); "" for a file, a link to
// one, a link that leads nowhere, or nothing.
QString NotAFileKind(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(name.constData(), &own) != 0)
        return QString();
    struct stat target = own;
    const bool link = S_ISLNK(own.st_mode);
    if (link && ::stat(name.constData(), &target) != 0)
        return QString();
    QString kind;
    if (S_ISDIR(target.st_mode))
        kind = QStringLiteral("a folder");
    else if (S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode))
        kind = QStringLiteral("a device");
    else if (S_ISFIFO(target.st_mode))
        kind = QStringLiteral("a named pipe");
    else if (S_ISSOCK(target.st_mode))
        kind = QStringLiteral("a socket");
    else
        return QString();
    return link ? QStringLiteral("a link to ") + kind : kind;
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
        // The user knows the files and the folder, not the hidden list.
        throw DbError(QStringLiteral("Saving %1 in the folder %2 failed: %3.")
                          .arg(replacement.names.join(QStringLiteral(" and ")),
                               QDir::toNativeSeparators(replacement.folder.path()), failure));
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

// How far a replacement was brought to its end; both empty when it was.
struct Unrestored {
    QString moving;   // a file could not take a name: the name and the system's reason
    QString syncing;  // every file took its name, but the folder was not brought to the disk
    QString removing; // all is on the disk, but the list could not go: the system's reason
    QString what() const {
        return !moving.isEmpty() ? moving : !syncing.isEmpty() ? syncing : removing;
    }
};

// Brings a replacement whose list is complete to one end (see the header): undone while
// every new file is under its hidden name, finished otherwise; then its hidden files go.
// Whatever fails leaves all for the next time.
Unrestored Restore(const Replacement& replacement) {
    bool allNewHidden = true;
    for (const QString& name : replacement.names)
        allNewHidden = allNewHidden && Exists(replacement.New(name));
    Unrestored unrestored;
    for (const QString& name : replacement.names) {
        const QString from = allNewHidden ? replacement.Old(name) : replacement.New(name);
        if (!Exists(from))
            continue;
        // What is not a file set aside was never one of the pair: an earlier release set
        // folders aside too. It goes back under a name that is free; under a taken one it
        // stays, and the next saving there names it (RequireNamesFree) instead of trying again.
        if (allNewHidden && !NotAFileKind(from).isEmpty() && Exists(replacement.Named(name)))
            continue;
        if (!Rename(from, replacement.Named(name)) && unrestored.moving.isEmpty())
            unrestored.moving =
                QStringLiteral("%1: %2").arg(replacement.Named(name), SystemReason());
    }
    if (!unrestored.moving.isEmpty())
        return unrestored;
    // The names must be on the disk before the list that could still mend them goes.
    unrestored.syncing = FolderSyncFailure(replacement.List());
    if (!unrestored.syncing.isEmpty())
        return unrestored;
    if (!Remove(replacement.List()))
        return Unrestored{{}, {}, SystemReason()};
    FolderSyncFailure(replacement.List());
    for (const QString& name : replacement.names) {
        Remove(replacement.New(name));
        Remove(replacement.Old(name));
    }
    return unrestored;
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

// RestoreInterruptedReplacements with the folder's lock held: "" when every replacement
// there came to an end, else the first failure.
QString RestoreUnderLock(const QDir& folder) {
    const QStringList hidden = HiddenFilesOfReplacements(folder);
    QSet<QString> kept;
    QString failure;
    for (const QString& name : hidden) {
        if (!name.endsWith(kListMark))
            continue;
        // A list cut short was being written: nothing under the names had changed yet.
        const std::optional<Replacement> replacement = ReadList(folder, name);
        if (!replacement)
            continue;
        if (const QString unrestored = Restore(*replacement).what(); !unrestored.isEmpty()) {
            for (const QString& file : replacement->HiddenFiles())
                kept.insert(file);
            if (failure.isEmpty())
                failure = unrestored;
        }
    }
    for (const QString& name : hidden)
        if (!kept.contains(name))
            Remove(folder.filePath(name));
    return failure;
}

// A failure at step 3 or 4, after movedIn new files took their names: they go back to their
// hidden names, so that the replacement reads as not begun, and it is undone. The box says
// what the names hold.
[[noreturn]] void Undo(const Replacement& replacement, qsizetype movedIn, const QString& failure) {
    const QString folder = QDir::toNativeSeparators(replacement.folder.path());
    Unrestored unrestored;
    for (qsizetype i = 0; i < movedIn && unrestored.moving.isEmpty(); ++i)
        if (!Rename(replacement.Named(replacement.names[i]), replacement.New(replacement.names[i])))
            unrestored.moving = SystemReason();
    if (unrestored.moving.isEmpty())
        unrestored = Restore(replacement);
    if (unrestored.moving.isEmpty() && unrestored.syncing.isEmpty())
        throw DbError(failure);
    // Back under their names, the list kept: should the computer lose power before the system
    // writes the folder, the next use of the folder puts them back from the list.
    if (unrestored.moving.isEmpty())
        throw DbError(failure +
                      QStringLiteral(" The earlier files are back under their names, but the "
                                     "folder %1 could not be brought to the disk afterwards: %2. "
                                     "Should the computer lose power before the system writes "
                                     "the folder, the next copy of Corvale 224 to use the folder "
                                     "puts them back again.")
                          .arg(folder, unrestored.syncing));
    throw ReplacementUnfinished(
        failure + QStringLiteral(" The earlier files could not all be put back under their "
                                 "names either; each time a copy of Corvale 224 uses the "
                                 "folder %1 next, it tries again to put them back, and says so "
                                 "if it cannot.")
                      .arg(folder));
}

// The folder's lock, held; DbError saying why it is not.
void RequireLock(const FileLock& lock, const Replacement& replacement) {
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
                : QStringLiteral("Files cannot be saved in the folder %1: %2.")
                      .arg(QDir::toNativeSeparators(replacement.folder.path()), lock.reason()));
}

// What stands in the way before anything moves, as DbError: an earlier replacement of the
// folder that could not be brought to an end (unrestored: why), a hidden name of this one
// still taken (what the program itself could not clear: the user's, perhaps), or a name that
// holds no file.
void RequireNamesFree(const Replacement& replacement, const QString& unrestored) {
    const QString folder = QDir::toNativeSeparators(replacement.folder.path());
    const QString names = replacement.names.join(QStringLiteral(" and "));
    if (Exists(replacement.List())) {
        QStringList left;
        for (const QString& hidden : replacement.HiddenFiles())
            if (Exists(replacement.folder.filePath(hidden)))
                left << hidden;
        throw DbError(QStringLiteral("An earlier saving of %1 in the folder %2 could not be "
                                     "finished%3; nothing was replaced. Its files are still "
                                     "there under the hidden names %4; each saving in the "
                                     "folder, or opening a report kept there, tries again to "
                                     "put them under their names.")
                          .arg(names, folder,
                               unrestored.isEmpty() ? QString() : QStringLiteral(": ") + unrestored,
                               left.join(QStringLiteral(", "))));
    }
    for (const QString& name : replacement.names)
        for (const QString& hidden : {replacement.New(name), replacement.Old(name)}) {
            if (!Exists(hidden))
                continue;
            const QString kind = NotAFileKind(hidden);
            throw DbError(QStringLiteral("The folder %1 holds %2 under the hidden name %3, set "
                                         "aside there by an earlier saving of %4; it may hold "
                                         "your files. Nothing was replaced: give it another "
                                         "name, then try again.")
                              .arg(folder, kind.isEmpty() ? QStringLiteral("a file") : kind,
                                   QFileInfo(hidden).fileName(), names));
        }
    for (const QString& name : replacement.names)
        if (const QString refusal = NotAFileRefusal(replacement.Named(name)); !refusal.isEmpty())
            throw DbError(refusal);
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

QString NotAFileRefusal(const QString& path) {
    const QString kind = NotAFileKind(path);
    if (kind.isEmpty())
        return QString();
    return QStringLiteral("%1 is %2, not a file: nothing was replaced; choose another folder or "
                          "remove it.")
        .arg(QDir::toNativeSeparators(path), kind);
}

QString ReplaceTogether(const QList<NamedFile>& files) {
    if (files.isEmpty())
        return QString();
    Replacement replacement{QFileInfo(files.first().name).absoluteDir(), {}};
    for (const NamedFile& file : files)
        replacement.names << QFileInfo(file.name).fileName();
    const FileLock lock(replacement.folder.filePath(kLockName));
    RequireLock(lock, replacement);
    RequireNamesFree(replacement, RestoreUnderLock(replacement.folder));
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
    // Done: every new file is under its name. The list goes only once the renames are on the
    // disk: gone before them, a power cut could leave the earlier files under hidden names
    // with nothing saying what they are, and they would go as left over.
    if (const QString unsynced = FolderSyncFailure(replacement.List()); !unsynced.isEmpty()) {
        QStringList paths;
        for (const NamedFile& file : files)
            paths << file.name;
        return UnsyncedFolderNote(paths, unsynced);
    }
    if (Remove(replacement.List())) {
        FolderSyncFailure(replacement.List());
        for (const QString& name : replacement.names)
            Remove(replacement.Old(name));
    }
    return QString();
}
