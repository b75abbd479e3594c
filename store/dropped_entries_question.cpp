/*
 * Turns the entries a period change would delete into readable lines and asks the user about them.
 * The typed-cell rule of an entry's table either gives the column's caption or drops the entry as
 * not typed. The names that remain supply both the list in the box and the count in its text, so
 * the two agree.
 */
#include "store/dropped_entries_question.h"

#include "platform/grid/number_format.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "shell/typed_cells.h"

namespace {

// A column without a window's heading, numbered as on the form: Col_2 is column 2, Col_801
// column 8.01; any other field by its name.
ColumnCaption FieldCaption(const QString& field) {
    static const QString prefix = QStringLiteral("Col_");
    QString digits =
        field.startsWith(prefix, Qt::CaseInsensitive) ? field.mid(prefix.size()) : QString();
    // An empty text is no number either, so a field without the prefix, or one like Col_2A, goes
    // by its own name.
    bool number = false;
    digits.toInt(&number);
    if (!number)
        return {QString(), field};
    if (digits.size() > 2)
        digits.insert(digits.size() - 2, u'.');
    return {digits, QString()};
}

QString GridText(const FieldValue& value) {
    return FormatCellText(value, QString());
}

} // namespace

std::optional<QString> TypedEntryName(const EntryOfOtherPeriod& entry) {
    ColumnCaption caption = FieldCaption(entry.column);
    // A table without a rule keeps the caption made from the field name, and its entries all count
    // as typed.
    if (const TypedCellRule rule = TypedCellRuleOf(entry.table)) {
        const std::optional<ColumnCaption> typed = rule(entry.line, entry.column);
        if (!typed)
            return std::nullopt;
        caption = *typed;
    }
    // One arg call fills all four places in a single pass; in chained calls a %1 inside a typed
    // value would be taken for a placeholder.
    return QStringLiteral("Worksheet %1, line %2, %3: %4")
        .arg(WorksheetName(entry.table), GridText(FieldValue(entry.line)),
             ColumnCaptionText(caption), GridText(entry.value));
}

QStringList TypedEntryNames(const EntriesOfOtherPeriod& entries) {
    QStringList names;
    for (const EntryOfOtherPeriod& entry : entries)
        if (const std::optional<QString> name = TypedEntryName(entry))
            names << *name;
    return names;
}

QString DroppedEntriesPrompt(qsizetype count) {
    if (count == 1)
        return QStringLiteral("A report of the new period has no line or column for the entry "
                              "you typed that is listed below; saving the change deletes it.\n\n"
                              "Change the period and delete it? No keeps the report as it is.");
    return QStringLiteral("A report of the new period has no line or column for the %1 entries "
                          "you typed that are listed below; saving the change deletes them.\n\n"
                          "Change the period and delete them? No keeps the report as it is.")
        .arg(count);
}

bool AskToDropEntries(const EntriesOfOtherPeriod& entries) {
    const QStringList typed = TypedEntryNames(entries);
    if (typed.isEmpty())
        return true;
    return MsgBox(DroppedEntriesPrompt(typed.size()), typed,
                  vb::YesNo | vb::Exclamation | vb::DefaultButton2,
                  QStringLiteral("Warning: Entries Would Be Deleted")) == vb::Yes;
}
