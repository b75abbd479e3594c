#include "store/calculated_value_check.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/open_report.h"
#include "shell/worksheet_registry.h"
#include "store/filed_number_check.h"
#include "store/opening_refusal.h"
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
// refused it.
QString UnstorableCondition(const FieldDef& column) {
    const QString name = Database::QuoteIdentifier(column.name);
    const QString beyondRange = BeyondRangeCondition(column.type, name);
    const QString infinite = InfiniteCondition(name);
    return beyondRange.isEmpty() ? infinite
                                 : QStringLiteral("(%1) OR (%2)").arg(infinite, beyondRange);
}

[[noreturn]] void RefuseSum(const QString& item, const Currency& line, const QString& column,
                            const QString& why) {
    throw CalculationOverflow(
        QStringLiteral("%1 has a sum too large to hold on line %2, in column %3: %4.")
            .arg(WorksheetTableLabel(item), line.toString(), column, why));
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
    RefuseSum(item, found.Field(0).toCurrency(),
              numbers.value(static_cast<qsizetype>(found.Field(1).toDouble())).name,
              QStringLiteral("an amount that goes into it is too large"));
}

} // namespace

void RefuseResultsBeyondTheirFields(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    if (!found || !found->routines.columns || !gDB->FieldExists(item, QStringLiteral("LineNum")))
        return;
    const TableDef made = found->routines.columns(item);
    const QList<FieldDef> numbers = NumberColumns(item, made);
    if (!numbers.isEmpty())
        RefuseUnstorableNumbers(item, numbers);
    // What the table holds now is filed, or opened again after Close: a sum its field cannot
    // carry stops here, not at the build or the next opening.
    if (const std::optional<CellBeyondItsField> cell =
            FirstCellBeyondItsField(item, item, made, FiledNumberProblem))
        RefuseSum(item, cell->line, cell->column, cell->problem);
}
