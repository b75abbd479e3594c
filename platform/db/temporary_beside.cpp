#include "platform/db/temporary_beside.h"

#include "platform/db/file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace {

const QString kJournal = QStringLiteral("-journal");
const QString kLock = QStringLiteral(".lock");

// ".NAME.corvale-<8 hex>.tmp", alone or with the journal's or the lock file's ending, or with
// that of a name its lock's makers use for a moment. The mark keeps the hidden files of other
// programs, named in the same fashion, out of it.
const QRegularExpression& TemporaryName() {
    static const QRegularExpression name(
        QStringLiteral("^(\\..+\\.corvale-[0-9a-f]{8}\\.tmp)(-journal|\\.lock(?:%1)?)?$")
            .arg(LockFileOwnNamePattern()));
    return name;
}

// Removes the temporary file and its journal; the lock file goes with the lock.
void RemoveHeldTemporary(const QString& temporary) {
    QFile::remove(temporary + kJournal);
    QFile::remove(temporary);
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
    for (const QString& temporary : temporaries)
        if (const FileLock lock(temporary + kLock); lock.held())
            RemoveHeldTemporary(temporary);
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
    // A name in use, or left where it cannot be removed, is passed over; a folder where no
    // lock can be taken gives none under any name.
    for (int attempt = 0; attempt < 100 && !(lock_ && lock_->held()); ++attempt) {
        path_ = freshName();
        if (!QFileInfo::exists(path_))
            lock_ = std::make_unique<FileLock>(path_ + kLock);
        if (lock_ && lock_->state() == FileLock::State::Unavailable)
            break;
    }
    // Without a lock (an unwritable folder) the name still serves: making the file fails.
}

TemporaryBeside::~TemporaryBeside() {
    RemoveHeldTemporary(path_);
}
