#pragma once
// What the calculations of worksheets B and B-1 require of the report file: their own tables
// and the source lines they read. A missing one stops the calculation with a message that
// names the worksheet and line, in place of a bare database error.

#include "platform/currency.h"
#include "platform/db/recordset.h"
#include "store/missing_worksheet.h" // RequireWorksheetTable

#include <QString>

// The row of line of the item's table (columns: an SQL column list of known names).
// EngineError when there is none, naming the line, its worksheet and the calculation.
Recordset RequiredLine(const QString& item, const Currency& line, const QString& columns,
                       const QString& calculatedItem);
