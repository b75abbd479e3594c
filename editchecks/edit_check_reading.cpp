/*
 * Reads worksheet data from the open database for the edit-check rules and turns it into plain
 * numbers and text. A rule typically fetches one line as a snapshot and takes its columns as
 * doubles, or has the database add a column over several lines. The functions share the globals
 * gDB and gFYStart, which must be set before any rule runs.
 */
#include "editchecks/edit_check_reading.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"

#include <QSet>
#include <QStringList>

QString LineText(const FieldValue& line) {
    if (line.kind() == FieldKind::Currency)
        return line.toCurrency().toString();
    return line.toText();
}

// Callers read fields without testing for Eof, which is why a missing line throws.
Recordset ReadWorksheetLine(const QString& table, const QString& worksheet, Currency line) {
    Recordset row = gDB->OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 WHERE LineNum = ?").arg(Database::QuoteIdentifier(table)),
        {line});
    if (row.Eof())
        throw EngineError(QStringLiteral("%1 has no line %2.").arg(worksheet, line.toString()));
    return row;
}

// The limit is exclusive: a worksheet whose Calc_Lvl equals it is left out.
QList<ListedWorksheet> ListedWorksheetTables(int levelLimit) {
    // The file's tables read at once, not one question per directory row.
    QSet<QString> present;
    for (const QString& name : gDB->TableNames())
        present.insert(name.toLower());
    QList<ListedWorksheet> tables;
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT Item, ItemName FROM Worksheets WHERE Calc_Lvl < ? ORDER BY Item "
                       "COLLATE JETTEXT"),
        {FieldValue(static_cast<int32_t>(levelLimit))});
    for (; !rows.Eof(); rows.MoveNext()) {
        const QString item = rows.Field(0).toText();
        // Only known item codes become identifiers; a listed table that is gone is skipped.
        if (IsKnownTableName(item) && present.contains(item.toLower()))
            tables.push_back({item, rows.Field(1).toText()});
    }
    return tables;
}

double Amount(const Recordset& row, const QString& column) {
    return NzNumber(row.Field(column)).toDouble();
}

// SUM over no matching rows gives Null, which NzNumber turns into a number.
double SumOfLines(const QString& table, const QString& column, std::initializer_list<int> lines) {
    SqlParams params;
    for (int line : lines)
        params.push_back(Currency::fromWhole(line));
    return NzNumber(gDB->QueryValue(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE LineNum IN (%3)")
                                        .arg(Database::QuoteIdentifier(column),
                                             Database::QuoteIdentifier(table),
                                             Database::ParameterMarks(std::ssize(params))),
                                    params))
        .toDouble();
}

// Goes by the period's start, inclusive: a period from 2021-07-01 to 2022-06-30 is not yet on or
// after 2022-01-01.
bool PeriodStartsOnOrAfter(int year, int month, int day) {
    return gFYStart >= DateValueOf(year, month, day);
}
