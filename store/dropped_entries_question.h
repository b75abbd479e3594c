#pragma once
// The question a change of the report's period puts before it deletes entries that the new
// period has no line or column for.

#include "store/upgrade_driver.h"

#include <QString>

// The entries the box names one by one; the others are counted.
inline constexpr int kEntriesNamedInQuestion = 10;

// The box's text: each entry named (worksheet, line, column, value) up to
// kEntriesNamedInQuestion, then how many more there are.
QString DroppedEntriesPrompt(const EntriesOfOtherPeriod& entries);

// Asks whether to go on and delete them; true for Yes. No is the default answer.
bool AskToDropEntries(const EntriesOfOtherPeriod& entries);
