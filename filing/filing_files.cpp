/*
 * Gives a finished pair of hidden files their filed names, and words what the user reads when that
 * cannot be done. FiledPairRefusal belongs before the writing, PutInPlace after it. Remove comes
 * last, because ecr() and pi() read the optionals it empties.
 */
#include "filing/filing_files.h"

#include "platform/db/durable_files.h"
#include "platform/db/replace_together.h"
#include "store/report_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

QString FilingFiles::PutInPlace() const {
    // Contents go to the disk before any name changes, so a kill in between cannot leave a filed
    // name on a half-stored file.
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
        if (QFileInfo(path).isFile())
            earlier << QDir::toNativeSeparators(path);
    if (earlier.isEmpty())
        return QString();
    return (earlier.size() == 1 ? QStringLiteral("The earlier file %1 is kept as it was.")
                                : QStringLiteral("The earlier files %1 are kept as they were."))
        .arg(earlier.join(QStringLiteral(" and ")));
}

QString FiledPairRefusal(const EcrFilePaths& paths) {
    const QString folder = QFileInfo(paths.ecr).absolutePath();
    // AT_EACCESS asks for the effective user, whose rights file creation goes by. Adding or
    // renaming a file needs both write and search permission on the folder.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("The folder %1 may not be written: %2. Nothing was saved there; "
                              "choose another folder.")
            .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(errno)));
    // Both names pass this test before either meets the next: a folder at the PI name is reported
    // ahead of a read-only ECR file.
    for (const QString& path : {paths.ecr, paths.pi})
        if (const QString refusal = NotAFileRefusal(path); !refusal.isEmpty())
            return refusal;
    for (const QString& path : {paths.ecr, paths.pi})
        if (const QString refusal = ReadOnlyTargetRefusal(path); !refusal.isEmpty())
            return refusal;
    return QString();
}
