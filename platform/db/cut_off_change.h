#pragma once
// What became of a change cut off in a report file (a program or the computer stopped while
// writing it), whose rollback journal was left beside the file.

#include <QString>

enum class CutOffChange {
    None,    // no such change was there
    Undone,  // rolled back: the journal is gone (or empty) and the file passes SQLite's quick
             // check
    Damaged, // rolled back, the journal gone (or empty), but the file fails the quick check
             // afterwards
    Kept,    // the rollback did not finish (a write refused): the journal is still there
};

struct CutOffRollBack {
    CutOffChange change = CutOffChange::None;
    QString reason; // Kept: the database's words for what stopped it; Damaged: what the check
                    // found
};
