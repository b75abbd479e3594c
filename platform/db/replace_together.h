#pragma once
// Files that belong together (an ECR file and its PI file) take their names as one: the
// earlier files stay under the names until every new file is ready to take its own, and a
// kill at any moment leaves the names holding all the earlier files or all the new ones, or
// an unfinished replacement that the next program to use the folder finishes or undoes
// (RestoreInterruptedReplacements) before anything else there.
//
// How (NAME stands for each file's name, FIRST for the first file's):
//   1. each new file, whole and synced, is renamed to ".NAME.corvale-new";
//   2. ".FIRST.corvale-pair" is written and synced: the list of the names, ending with a
//      line that says the list is complete; the folder is synced;
//   3. each earlier file is renamed from NAME to ".NAME.corvale-old";
//   4. each new file is renamed from ".NAME.corvale-new" to NAME; the folder is synced;
//   5. once the folder is on the disk, the list goes (the folder is synced again), then the
//      earlier files; a folder that cannot be synced keeps the list and the earlier files, so
//      that the next program to use the folder finishes the replacement from the list.
// So a kill never leaves one new and one earlier file under the names: at worst a name is
// empty. A complete list with every new file still under its hidden name means the
// replacement had not begun to put new files in: the earlier files go back (undone). A list
// with any new file under its name means step 3 was done: the rest of the new files go in
// (finished). Hidden files of this kind without a complete list are left over and go. One
// program at a time replaces or restores files in a folder: it holds the lock
// ".corvale-pair.lock" there meanwhile, so nothing it is doing is taken for a leftover.

#include "platform/db/db_error.h"

#include <QList>
#include <QString>

struct NamedFile {
    QString written; // a whole file, synced, in the folder of name
    QString name;    // the name it takes
};

// The new files did not all take their names, and the earlier ones could not all be put
// back either: the folder holds an unfinished replacement, which the next
// RestoreInterruptedReplacements there finishes or undoes.
class ReplacementUnfinished : public DbError {
public:
    using DbError::DbError;
};

// Puts every written file in the place of its name (all in one folder), replacing the
// files there, as one. A name that holds no file (a folder, a link to one, a device, a named
// pipe or a socket: NotAFileRefusal), or a hidden name of an earlier replacement that could
// not be cleared, is refused with DbError before anything moves. DbError when the replacement
// fails: the names then hold what they held before, and the written files are gone;
// ReplacementUnfinished as above. Once every new file is under its name the replacement is
// done: a folder that cannot be synced after it is returned as a sentence
// (UnsyncedFolderNote), "" when the folder was synced.
[[nodiscard]] QString ReplaceTogether(const QList<NamedFile>& files);

// Why a file may not be put in the place of path: something that is not a file stands under
// that name ("... is a folder, not a file: nothing was replaced; ..."), which a rename would
// hide under a hidden name or fail on; "" when the name holds a file, a link to one or nothing.
QString NotAFileRefusal(const QString& path);

// Finishes or undoes the replacements in folder that a program killed while making them left
// behind, and removes their hidden files and the lock it held. Files that cannot be moved or
// removed are left for the next time; a folder where another program is replacing files is
// left alone.
void RestoreInterruptedReplacements(const QString& folder);
