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
    QFile::remove(temporary);
    QFile file(source);
    if (!file.copy(temporary)) {
        QFile::remove(temporary);
        return file.errorString();
    }
    try {
        SyncFile(temporary);
        ReplaceFile(temporary, destination);
    } catch (const EngineError& error) {
        QFile::remove(temporary);
        return error.description();
    }
    return QString();
}
