/*
 * Holds the typed-cell rules by worksheet item and words column headings for messages.
 */
#include "shell/typed_cells.h"

#include <QHash>

namespace {
// Created on first use, so a rule can be registered even during static initialisation.
QHash<QString, TypedCellRule>& Rules() {
    static QHash<QString, TypedCellRule> rules;
    return rules;
}
} // namespace

void SetTypedCellRule(const QString& item, TypedCellRule rule) {
    Rules()[item] = std::move(rule);
}

TypedCellRule TypedCellRuleOf(const QString& item) {
    // An unregistered item yields an empty function, which must be tested before it is called.
    return Rules().value(item);
}

QString ColumnCaptionText(const ColumnCaption& caption) {
    const QString text = caption.text.simplified();
    if (caption.number.isEmpty())
        return text;
    if (text.isEmpty())
        return QStringLiteral("column %1").arg(caption.number);
    return QStringLiteral("%1 (column %2)").arg(text, caption.number);
}
