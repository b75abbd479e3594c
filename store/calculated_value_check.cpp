#include "store/calculated_value_check.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/open_report.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/opening_value_check.h"

#include <QStringList>

namespace {

// The number columns the program makes in the worksheet's table; a column added by hand is
// neither calculated nor filed.
QList<FieldDef> NumberColumns(const QString& item, const TableDef& made) {
    QList<FieldDef> numbers;
    for (const FieldDef& field : made.fields())
        if (field.type != DaoType::Text && field.type != DaoType::Memo &&
            field.name.compare(u"LineNum", Qt::CaseInsensitive) != 0 &&
            gDB->FieldExists(item, field.name))
            numbers << field;
    return numbers;
}

// A number no cell of its column can hold: an infinity, or one beyond the column's range
// (Currency, Integer, Long), which SQL stores as a real where the column's kind would have
// refused it. An infinity lies beyond every range: where the column has one, its condition
// alone finds both, at half the statement's work, which runs after every worksheet.
QString UnstorableCondition(const FieldDef& column) {
    const QString name = Database::QuoteIdentifier(column.name);
    const QString beyondRange = BeyondRangeCondition(column.type, name);
    return beyondRange.isEmpty() ? InfiniteCondition(name) : beyondRange;
}

// The amount may be a sum, a product or a copy: the user changes the entries that make it,
// in a window that takes them.
[[noreturn]] void RefuseAmount(const QString& item, const Currency& line, const QString& column) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    const QString title = GetWorksheetTitle(item);
    const QString where =
        found && !found->item->editWindow.isEmpty()
            ? QStringLiteral("the entries of Worksheet %1, or of the worksheets it is calculated "
                             "from, that make it")
                  .arg(title)
            : QStringLiteral("the entries of the worksheets it is calculated from that make it");
    throw CalculationOverflow(
        QStringLiteral("Worksheet %1 has on line %2, in column %3, an amount too large for its "
                       "column to hold. Change %4.")
            .arg(title, line.toString(), column, where));
}

// One query for the table: the first line holding one, and its first such column.
void RefuseUnstorableNumbers(const QString& item, const QList<FieldDef>& numbers) {
    QStringList conditions;
    QString column = QStringLiteral("CASE");
    for (qsizetype at = 0; at < numbers.size(); ++at) {
        const QString condition = UnstorableCondition(numbers[at]);
        conditions << QStringLiteral("(%1)").arg(condition);
        column += QStringLiteral(" WHEN %1 THEN %2").arg(condition, QString::number(at));
    }
    column += QStringLiteral(" END");
    Recordset found = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, %1 FROM %2 WHERE %3 ORDER BY LineNum LIMIT 1")
            .arg(column, Database::QuoteIdentifier(item), conditions.join(QStringLiteral(" OR "))));
    if (found.Eof())
        return;
    RefuseAmount(item, found.Field(0).toCurrency(),
                 numbers.value(static_cast<qsizetype>(found.Field(1).toDouble())).name);
}

} // namespace

void RefuseResultsBeyondTheirColumns(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    if (!found || !found->routines.columns || !gDB->FieldExists(item, QStringLiteral("LineNum")))
        return;
    // An amount wider than its filed field is stored as it is: the edit checks name it, and
    // the build stops at it.
    const QList<FieldDef> numbers = NumberColumns(item, found->routines.columns(item));
    if (!numbers.isEmpty())
        RefuseUnstorableNumbers(item, numbers);
}
