#pragma once
// Rebuilding one worksheet table: the table is dropped and made again by its own maker,
// with its default lines, and its Worksheets row gets fresh Make values (CalcDate and
// KillDate stay).

#include <QString>
#include <QStringList>

// The item codes the rebuild window offers, in its order: the fixed list with the report's
// S-1 Part II tables (in title order) in their place. A worksheet whose module is not built
// has no maker and is left out, since it could be dropped but not made again.
QStringList RebuildChoices();

enum class RebuildResult {
    Rebuilt,
    NotOffered // the code is not one of RebuildChoices(): nothing was touched
};

// A long action of its own, run whenever it is called: the command runner alone keeps it from
// starting inside other work. Reopens the report file, then drops the table (when it is there)
// and runs its maker in one transaction: a maker that fails leaves the old table as it was and
// raises the DbError to the caller.
RebuildResult RebuildWorksheet(const QString& item);
