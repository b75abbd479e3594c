#include "filing/removable_copy.h"

#include "platform/db/durable_files.h"
#include "platform/db/replace_together.h"
#include "platform/engine_error.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

QString OnMedium(const QString& medium, const QString& source) {
    return QDir(medium).filePath(QFileInfo(source).fileName());
}

// What the medium holds after a copy that failed: its earlier files, when there are any.
QString MediumKeptText(const EcrFilePaths& destinations) {
    const QString kept = EarlierFilesKeptText(destinations);
    const QString nothing = QStringLiteral("Neither file was copied to the medium.");
    return kept.isEmpty() ? nothing : nothing + u' ' + kept;
}

} // namespace

QString RemovableDriveCaption(const QString& mountPoint) {
    QString name = QDir::cleanPath(mountPoint).section(u'/', -1);
    name.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("Copy To The &") + name + QStringLiteral(" Drive");
}

PairCopyOutcome CopyPairToMedium(const EcrFilePaths& sources, const QString& medium) {
    const EcrFilePaths destinations{OnMedium(medium, sources.ecr), OnMedium(medium, sources.pi)};
    PairCopyOutcome outcome;
    // A copy a pulled medium cut short is finished or undone first, so that what the box
    // says the medium holds is a whole pair.
    RestoreInterruptedReplacements(medium);
    std::optional<FilingFiles> files;
    try {
        files.emplace(destinations);
        // The system's calls, so that a full medium gives the system's reason.
        CopyFile(sources.ecr, files->ecr());
        CopyFile(sources.pi, files->pi());
        outcome.warning = files->PutInPlace();
        return outcome;
    } catch (const EngineError& error) {
        const QString reason =
            files ? files->ShownUnderFiledNames(error.description()) : error.description();
        files.reset();
        // An unfinished replacement says itself what the next copy to the medium mends.
        const QString holds = dynamic_cast<const ReplacementUnfinished*>(&error)
                                  ? QString()
                                  : QStringLiteral("\r\r") + MediumKeptText(destinations);
        outcome.error =
            QStringLiteral("The following error occurred while coping %1 and %2 to "
                           "%3 and %4.\r\r   %5%6")
                .arg(sources.ecr, sources.pi, destinations.ecr, destinations.pi, reason, holds);
    }
    return outcome;
}
