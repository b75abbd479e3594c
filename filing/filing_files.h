#pragma once
// The ECR file and its PI file as one filing: beside the report (the build) and on a
// removable medium (the copy for submission) they are written under hidden names and take
// their filed names together, or not at all.

#include "platform/db/temporary_beside.h"

#include <QString>
#include <optional>

struct EcrFilePaths {
    QString ecr;
    QString pi;
};

// The two files of a filing, each written under a hidden name of its own beside the name it
// is filed under (TemporaryBeside), and given that name only once both are whole: a build or
// copy that stops, or is killed, leaves no new file under a name the agency reads. A hidden
// file still there at the end goes with this object.
class FilingFiles {
public:
    explicit FilingFiles(const EcrFilePaths& paths)
        : paths_(paths), ecr_(std::in_place, paths.ecr), pi_(std::in_place, paths.pi) {}
    const QString& ecr() const { return ecr_->path(); }
    const QString& pi() const { return pi_->path(); }

    // Brings both files to the disk, then gives them their filed names as one: an earlier
    // pair keeps the names until both new files can take them, and a kill leaves the one
    // pair or the other (platform/db/replace_together.h). A folder that could not be synced
    // afterwards is returned as a sentence for the user.
    [[nodiscard]] QString PutInPlace() const;
    // The user knows the files by their filed names, not by the hidden ones.
    QString ShownUnderFiledNames(QString text) const;
    // Removes the hidden files now (before the failure box).
    void Remove();

private:
    EcrFilePaths paths_;
    std::optional<TemporaryBeside> ecr_;
    std::optional<TemporaryBeside> pi_;
};

// Why the pair may not be filed at paths (both in one folder), before anything is written:
// this user may not write in the folder, a name holds something that is not a file
// (NotAFileRefusal), or an earlier file there is one this user may not replace
// (ReadOnlyTargetRefusal); "" when the pair may be saved there. The build and the copy to a
// medium refuse alike.
QString FiledPairRefusal(const EcrFilePaths& paths);

// What the filed names hold after new files did not take them: "The earlier files A and B
// are kept as they were." (one file: "The earlier file A is kept as it was."), "" when
// neither name holds a file (a folder there is none).
QString EarlierFilesKeptText(const EcrFilePaths& paths);
