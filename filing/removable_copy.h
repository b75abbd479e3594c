#pragma once
// Copying the ECR and PI files to a removable medium for submission. The copy is written
// under a temporary name on the medium, brought to it, and put in the place of an older
// copy by one rename: the system caches writes, and a stick pulled before they reach it
// would otherwise hold a cut-off file under the filed name.

#include <QString>

// The caption of a medium's option button: "Copy To The &<name> Drive", name the mount
// point's last folder with its "&" doubled (so the name's first letter is the access key).
QString RemovableDriveCaption(const QString& mountPoint);

// Copies source to destination, replacing a file there. "" when the copy is in place, else
// the platform's description of what failed; the temporary copy is then removed and an
// older copy left as it was. A copy that took its name on a medium whose folder could not be
// synced afterwards gives the sentence that says so (UnsyncedFolderNote).
QString CopyReplacing(const QString& source, const QString& destination);
