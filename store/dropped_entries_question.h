#pragma once
// The question a change of the report's period puts before it deletes entries that the new
// period has no line or column for. It names only what a user typed (a value the calculation
// makes is made again), each entry as the windows show it, all of them in a list the user
// can scroll.

#include "store/upgrade_driver.h"

#include <QString>
#include <QStringList>
#include <optional>

// The entry as the windows show it: "Worksheet S-3 Part I, line 23.01, Title V (column 1): 12"
// (the worksheet as the menus name it, the line and the value as its grid shows them, the
// column as the edit window heads it). Nothing for a cell the edit window does not key: one
// the calculation makes.
std::optional<QString> TypedEntryName(const EntryOfOtherPeriod& entry);
// The entries a user typed, named, in the order given.
QStringList TypedEntryNames(const EntriesOfOtherPeriod& entries);

// The box's text above the list of `count` entries.
QString DroppedEntriesPrompt(qsizetype count);

// Asks whether to go on and delete them, the typed ones listed; true for Yes. No is the default
// answer. When a user typed none of them nothing is asked, and the result is true.
bool AskToDropEntries(const EntriesOfOtherPeriod& entries);
