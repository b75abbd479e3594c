#include "filing/removable_copy.h"

#include "platform/db/durable_files.h"
#include "platform/db/replace_together.h"
#include "platform/engine_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

// The medium's folder, held open for the whole copy and reached through its descriptor
// (/proc/self/fd/N): a medium pulled meanwhile, and its mount point's folder on the
// computer's own disk showing again under the same name, never gets the copy.
class HeldMedium {
public:
    explicit HeldMedium(const RemovableMedium& medium) : shown_(QDir(medium.folder).path()) {
        fd_ =
            ::open(QFile::encodeName(medium.folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                failure_ = QString::fromLocal8Bit(std::strerror(errno));
        } else if (medium.device && info.st_dev == *medium.device) {
            path_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
        }
    }
    ~HeldMedium() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HeldMedium(const HeldMedium&) = delete;
    HeldMedium& operator=(const HeldMedium&) = delete;

    // Whether the folder is still the medium chosen.
    bool there() const { return !path_.isEmpty(); }
    // Why the folder could not be reached, when it may still be there: the system's reason.
    const QString& failure() const { return failure_; }
    const QString& path() const { return path_; }
    QString FilePath(const QString& source) const { return OnMedium(path_, source); }
    // The user knows the medium by its folder, not by the descriptor's path.
    QString Shown(QString text) const {
        return text.replace(
            QRegularExpression(QRegularExpression::escape(path_) + QStringLiteral("(?![0-9])")),
            shown_);
    }

private:
    QString shown_;
    QString path_;
    QString failure_;
    int fd_ = -1;
};

} // namespace

RemovableMedium MediumAt(const QString& folder) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {folder, std::nullopt};
    return {folder, info.st_dev};
}

QString RemovableDriveCaption(const QString& mountPoint) {
    QString name = QDir::cleanPath(mountPoint).section(u'/', -1);
    name.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("Copy To The &") + name + QStringLiteral(" Drive");
}

PairCopyOutcome CopyPairToMedium(const EcrFilePaths& sources, const RemovableMedium& medium) {
    const EcrFilePaths destinations{OnMedium(medium.folder, sources.ecr),
                                    OnMedium(medium.folder, sources.pi)};
    PairCopyOutcome outcome;
    const auto failed = [&](const QString& reason, const QString& holds) {
        outcome.error =
            QStringLiteral("The following error occurred while coping %1 and %2 to "
                           "%3 and %4.\r\r   %5%6")
                .arg(sources.ecr, sources.pi, destinations.ecr, destinations.pi, reason, holds);
        return outcome;
    };
    const HeldMedium held(medium);
    if (!held.failure().isEmpty())
        return failed(QStringLiteral("Opening the folder %1 failed: %2.")
                          .arg(QDir::toNativeSeparators(medium.folder), held.failure()),
                      QStringLiteral("\r\r") + MediumKeptText(destinations));
    if (!held.there())
        return failed(QStringLiteral("Copying to %1 stopped: the medium is no longer there; "
                                     "nothing was copied.")
                          .arg(QDir::toNativeSeparators(medium.folder)),
                      QString());
    const EcrFilePaths onMedium{held.FilePath(sources.ecr), held.FilePath(sources.pi)};
    const auto holds = [&] {
        return QStringLiteral("\r\r") + held.Shown(MediumKeptText(onMedium));
    };
    // A copy a pulled medium cut short is finished or undone first, so that what the box
    // says the medium holds is a whole pair.
    RestoreInterruptedReplacements(held.path());
    if (const QString refusal = FiledPairRefusal(onMedium); !refusal.isEmpty())
        return failed(held.Shown(refusal), holds());
    std::optional<FilingFiles> files;
    try {
        files.emplace(onMedium);
        // The system's calls, so that a full medium gives the system's reason.
        CopyFile(sources.ecr, files->ecr());
        CopyFile(sources.pi, files->pi());
        outcome.warning = held.Shown(files->PutInPlace());
        return outcome;
    } catch (const EngineError& error) {
        const QString reason = held.Shown(files ? files->ShownUnderFiledNames(error.description())
                                                : error.description());
        files.reset();
        // An unfinished replacement says itself what the next copy to the medium mends.
        return failed(reason,
                      dynamic_cast<const ReplacementUnfinished*>(&error) ? QString() : holds());
    }
}
