#pragma once
// How the edit-check rules read the report: one worksheet line at a time, and line numbers
// spliced into messages.

#include "platform/currency.h"
#include "platform/db/recordset.h"
#include "platform/field_value.h"

#include <QList>
#include <QString>
#include <initializer_list>

// A line number as messages write it: its shortest decimal text (5, 14.01, 12.1 for 12.10).
QString LineText(const FieldValue& line);

// The row of one line of a worksheet table (a known item code), as a read-only snapshot.
// A missing row fails the rules that need it: "<worksheet> has no line <line>.", with
// worksheet as messages name it ("Worksheet F-1").
Recordset ReadWorksheetLine(const QString& table, const QString& worksheet, Currency line);

// A worksheet table listed in the Worksheets directory, with its title.
struct ListedWorksheet {
    QString item;
    QString title; // ItemName
};
// The directory's rows with a calculation level below the limit, by item code, whose
// table exists and whose item is a known worksheet code; other rows are passed over.
QList<ListedWorksheet> ListedWorksheetTables(int levelLimit);

// The amount of a cell as the rules take it: Null is 0, a text its leading number.
double Amount(const Recordset& row, const QString& column);

// The sum of a numeric column over the lines given (a known item code); 0 when no line has
// a value. Not for Currency columns, whose sums are read through QueryCurrency.
double SumOfLines(const QString& table, const QString& column, std::initializer_list<int> lines);

// Period gate: the fiscal-year start on or after the date, the date itself included (the
// gate on the end is PeriodEndsOnOrAfter of the upgrade driver).
bool PeriodStartsOnOrAfter(int year, int month, int day);
