#include "store/dropped_entries_question.h"

#include "platform/msgbox.h"

#include <QStringList>
#include <algorithm>

QString DroppedEntriesPrompt(const EntriesOfOtherPeriod& entries) {
    QStringList named;
    const int shown = std::min<int>(static_cast<int>(entries.size()), kEntriesNamedInQuestion);
    for (int i = 0; i < shown; ++i) {
        const EntryOfOtherPeriod& entry = entries[static_cast<size_t>(i)];
        named << QStringLiteral("%1, line %2, column %3: %4")
                     .arg(entry.worksheet, entry.line.toString(), entry.column,
                          entry.value.toDisplayText());
    }
    const int more = static_cast<int>(entries.size()) - shown;
    if (more == 1)
        named << QStringLiteral("and 1 more entry.");
    else if (more > 1)
        named << QStringLiteral("and %1 more entries.").arg(more);
    return QStringLiteral("A report of the new period has no line or column for these entries, "
                          "which saving it deletes:\n\n") +
           named.join(u'\n') +
           QStringLiteral("\n\nChange the period and delete them? No keeps the report as it "
                          "is.");
}

bool AskToDropEntries(const EntriesOfOtherPeriod& entries) {
    return MsgBox(DroppedEntriesPrompt(entries), vb::YesNo | vb::Exclamation | vb::DefaultButton2,
                  QStringLiteral("Warning: Entries Would Be Deleted")) == vb::Yes;
}
