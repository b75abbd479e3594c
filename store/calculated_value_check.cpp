#include "store/calculated_value_check.h"

#include "platform/db/database.h"
#include "platform/db/open_report.h"
#include "shell/worksheet_registry.h"
#include "store/opening_check.h"
#include "store/opening_value_check.h"

#include <QStringList>

namespace {

// The number columns the program makes in the worksheet's table; a column added by hand is
// neither calculated nor filed.
QStringList NumberColumns(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    if (!found || !found->routines.columns)
        return {};
    QStringList numbers;
    const TableDef made = found->routines.columns(item);
    for (const FieldDef& field : made.fields())
        if (field.type != DaoType::Text && field.type != DaoType::Memo &&
            field.name.compare(u"LineNum", Qt::CaseInsensitive) != 0 &&
            gDB->FieldExists(item, field.name))
            numbers << field.name;
    return numbers;
}

} // namespace

void RefuseInfiniteResults(const QString& item) {
    const QStringList numbers = NumberColumns(item);
    if (numbers.isEmpty() || !gDB->FieldExists(item, QStringLiteral("LineNum")))
        return;
    // One query for the table: the first line holding one, and its first such column.
    QStringList conditions;
    QString column = QStringLiteral("CASE");
    for (qsizetype at = 0; at < numbers.size(); ++at) {
        const QString condition = InfiniteCondition(Database::QuoteIdentifier(numbers[at]));
        conditions << condition;
        column += QStringLiteral(" WHEN %1 THEN %2").arg(condition, QString::number(at));
    }
    column += QStringLiteral(" END");
    Recordset found = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, %1 FROM %2 WHERE %3 ORDER BY LineNum LIMIT 1")
            .arg(column, Database::QuoteIdentifier(item), conditions.join(QStringLiteral(" OR "))));
    if (found.Eof())
        return;
    throw CalculationOverflow(
        QStringLiteral("%1 has a sum too large to hold on line %2, in column %3: an amount that "
                       "goes into it is too large.")
            .arg(WorksheetTableLabel(item), found.Field(0).toCurrency().toString(),
                 numbers.value(static_cast<qsizetype>(found.Field(1).toDouble()))));
}
