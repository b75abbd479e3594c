#include "filing/filing_files.h"

#include "platform/db/durable_files.h"
#include "platform/db/replace_together.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString FilingFiles::PutInPlace() const {
    SyncFile(ecr());
    SyncFile(pi());
    return ReplaceTogether({{ecr(), paths_.ecr}, {pi(), paths_.pi}});
}

QString FilingFiles::ShownUnderFiledNames(QString text) const {
    return text.replace(ecr(), paths_.ecr).replace(pi(), paths_.pi);
}

void FilingFiles::Remove() {
    ecr_.reset();
    pi_.reset();
}

QString EarlierFilesKeptText(const EcrFilePaths& paths) {
    QStringList earlier;
    for (const QString& path : {paths.ecr, paths.pi})
        if (QFileInfo::exists(path))
            earlier << QDir::toNativeSeparators(path);
    if (earlier.isEmpty())
        return QString();
    return (earlier.size() == 1 ? QStringLiteral("The earlier file %1 is kept as it was.")
                                : QStringLiteral("The earlier files %1 are kept as they were."))
        .arg(earlier.join(QStringLiteral(" and ")));
}
