#include "filing/removable_copy.h"

#include "platform/db/durable_files.h"
#include "platform/engine_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString RemovableDriveCaption(const QString& mountPoint) {
    QString name = QDir::cleanPath(mountPoint).section(u'/', -1);
    name.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("Copy To The &") + name + QStringLiteral(" Drive");
}

QString CopyReplacing(const QString& source, const QString& destination) {
    const QFileInfo target(destination);
    const QString temporary =
        target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".copy"));
    // The user knows the file by its own name, not by the hidden one it is written under.
    const auto failed = [&](QString description) {
        QFile::remove(temporary);
        return description.replace(temporary, destination);
    };
    QFile::remove(temporary);
    try {
        // The system's calls, so that a full medium gives the system's reason.
        CopyFile(source, temporary);
        SyncFile(temporary);
        // A medium whose folder did not reach it may lose the copy when it is pulled out.
        return ReplaceFile(temporary, destination);
    } catch (const EngineError& error) {
        return failed(error.description());
    }
    return QString();
}
