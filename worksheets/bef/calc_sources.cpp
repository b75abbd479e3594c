/*
 * Fetches one source line for a calculation and turns a missing line into an error that names both
 * worksheets.
 */
#include "worksheets/bef/calc_sources.h"

#include "platform/db/database.h"
#include "platform/engine_error.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/missing_worksheet.h"

Recordset RequiredLine(const QString& item, const Currency& line, const QString& columns,
                       const QString& calculatedItem) {
    RequireWorksheetTable(item);
    // The column list and the table name become SQL text, so columns must come from the code; only
    // the line number is bound as a parameter.
    Recordset row = gDB->OpenSnapshot(QStringLiteral("SELECT %1 FROM %2 WHERE LineNum = ?")
                                          .arg(columns, Database::QuoteIdentifier(item)),
                                      {line});
    if (row.Eof())
        throw EngineError(
            QStringLiteral("Worksheet %1 has no line %2, which the calculation of "
                           "Worksheet %3 needs; it was not calculated.")
                .arg(GetWorksheetTitle(item), line.toString(), GetWorksheetTitle(calculatedItem)));
    return row;
}
