#include "store/opening_field_check.h"

#include "shell/globals.h"
#include "store/filed_number_check.h"
#include "store/opening_refusal.h"

namespace {

// What SQLite writes into a text column for an infinity (9e999 given as a number).
bool IsInfinityText(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed == u"Inf" || trimmed == u"-Inf";
}

} // namespace

void CheckFiledFields(const QString& table, const QString& item, const TableDef& columns,
                      const QString& label) {
    const std::optional<CellBeyondItsField> cell = FirstUnreadableCell(table, item, columns);
    if (!cell)
        return;
    const QString line = cell->line.toString();
    if (!cell->answers.isEmpty())
        throw RefuseOpening(QStringLiteral("%1 has \"%2\" in column %3 of line %4, which is none "
                                           "of the answers its cell takes (%5).")
                                .arg(label, cell->value.toText().left(40), cell->column, line,
                                     cell->answers.join(QStringLiteral(", "))));
    if (cell->value.isText() && (LeadingNumberOverflows(cell->value.textValue()) ||
                                 IsInfinityText(cell->value.textValue())))
        throw RefuseOpening(QStringLiteral("%1 has the amount \"%2\" in column %3 of line %4, a "
                                           "number too large for the report to hold.")
                                .arg(label, cell->value.textValue().left(40), cell->column, line));
    throw RefuseOpening(QStringLiteral("%1 has a value in column %2 of line %3 that the filed "
                                       "report cannot hold: %4.")
                            .arg(label, cell->column, line, cell->problem));
}

void NoteEntriesWiderThanTheirFields(const QString& table, const QString& item,
                                     const TableDef& columns, const QString& label,
                                     QStringList& wider) {
    for (const CellBeyondItsField& cell : EntriesWiderThanTheirFields(table, item, columns))
        wider << QStringLiteral("%1, line %2, column %3: %4.")
                     .arg(label, cell.line.toString(), cell.column, cell.problem);
}

QString WiderThanTheirFieldsMessage(const QStringList& wider) {
    if (wider.isEmpty())
        return QString();
    // A report holds few of them; the first ones tell the user where to look.
    constexpr qsizetype kListed = 10;
    QStringList listed = wider.mid(0, kListed);
    if (wider.size() > kListed)
        listed << QStringLiteral("and %1 more.").arg(wider.size() - kListed);
    return QStringLiteral("The report holds amounts wider than the fields of the electronic "
                          "cost report they are filed in. It opens as it is; the edit checks "
                          "list each of them, and the ECR file cannot be built until it is "
                          "changed:\n\n") +
           listed.join(u'\n');
}
