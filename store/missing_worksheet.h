#pragma once
// A report file may lack the table of a worksheet (damaged, or made before the worksheet's
// module): it still opens, and every command that needs the table names the worksheet and
// tells the user to make it again with the rebuild utility, in place of a bare database
// error.

#include "platform/engine_error.h"

#include <QString>
#include <QStringList>
#include <optional>

// "The report file has no table of Worksheet E. Rebuild it with "ReBuild A Worksheet" and
// calculate again."
QString MissingWorksheetMessage(const QString& item);

// The worksheet item code of a table name, matched as SQLite matches table names (without
// regard to case): "bp1" is "Bp1". nullopt for a name that is no worksheet's table.
std::optional<QString> WorksheetOfTable(const QString& table);

// EngineError with the worksheet's message when the open report file (gDB) has no table of
// the item.
void RequireWorksheetTable(const QString& item);

// The items of the Worksheets directory below the calculation-level limit whose tables the
// open report file lacks, in item order.
QStringList ListedWorksheetsWithoutTable();
// EngineError with the message of the first of them, for a command that needs every one.
void RequireListedWorksheetTables();

// The worksheet whose missing table the failure names; nullopt for any other failure.
std::optional<QString> MissingWorksheetOf(const EngineError& error);
// What a failure tells the user: the worksheet's message when the failure was a missing
// worksheet table, else the failure's own description.
QString FailureDescription(const EngineError& error);
