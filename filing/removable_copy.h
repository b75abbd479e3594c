#pragma once
// Copying the ECR and PI files to a removable medium for submission. The two are written
// under hidden names on the medium, brought to it, and put in the place of an earlier pair
// as one (FilingFiles): the system caches writes, and a stick pulled before they reach it,
// or a copy that fails half way, must never hold a new ECR file beside an earlier PI file.

#include "filing/filing_files.h"

#include <QString>
#include <optional>
#include <sys/types.h>

// The caption of a medium's option button: "Copy To The &<name> Drive", name the mount
// point's last folder with its "&" doubled (so the name's first letter is the access key).
QString RemovableDriveCaption(const QString& mountPoint);

// How a copy of the pair to a medium ended. error: the "Copy Error" box's text (the sources,
// the destinations, the platform's description of what failed and what the medium holds),
// "" when both files are on the medium. warning: both are, but the medium's folder could not
// be synced afterwards (UnsyncedFolderNote); "" otherwise.
struct PairCopyOutcome {
    QString error;
    QString warning;
};

// A removable medium as the user chose it: its mount folder, and the file system found there
// then (none when the folder was not there).
struct RemovableMedium {
    QString folder;
    std::optional<dev_t> device;
};
// The medium at folder as it is now: what the copy window keeps of each medium it offers.
RemovableMedium MediumAt(const QString& folder);

// Copies both files of sources to the root folder of medium, replacing files of their names
// there together. A folder that is no longer the medium chosen (another file system is there
// now, or none) is refused: "the medium is no longer there; nothing was copied". So is what
// the ECR build refuses (FiledPairRefusal): a name on the medium that holds no file, or an
// earlier file the user may not replace.
PairCopyOutcome CopyPairToMedium(const EcrFilePaths& sources, const RemovableMedium& medium);
