#pragma once
// A report file may lack the table of a worksheet (damaged, or made before the worksheet's
// module): it still opens, and every command that needs the table names the worksheet and
// tells the user to make it again with the rebuild utility, in place of a bare database
// error.

#include "platform/engine_error.h"
#include "shell/missing_worksheet_message.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The worksheet item code of a table name, matched as SQLite matches table names (without
// regard to case): "bp1" is "Bp1". nullopt for a name that is no worksheet's table.
std::optional<QString> WorksheetOfTable(const QString& table);

// EngineError with the worksheet's message when the open report file (gDB) has no table of
// the item.
void RequireWorksheetTable(const QString& item);

// A worksheet that Calculate, Print and the ECR build would pass over or fail on: not
// listed in the Worksheets directory (below the calculation-level limit, under its exact
// code), listed without its table, its table without a column its maker gives it, or (A)
// a line whose line number is not a number, which no record or posting can be made of.
struct IncompleteWorksheet {
    enum class Kind { NotListed, NoTable, NoColumn, LineNotNumber };
    QString item;
    Kind kind;
    QString detail; // the column, or the line's number and cost center as stored
};
// What to do about a damaged worksheet: the rebuild where the rebuild utility offers it,
// else a copy of the report file.
QString RepairAdvice(const QString& item);
// What the user is told: the worksheet, what it lacks, and how to make it whole.
QString IncompleteWorksheetMessage(const IncompleteWorksheet& incomplete);

// Every worksheet of a report (the fixed worksheets and the listed site reports) checked
// against the open report file, in the order of the creation list, the site reports after
// S-1 Part I. One read of the directory and of each table's columns.
std::vector<IncompleteWorksheet> IncompleteWorksheets();
// IncompleteWorksheetError with the message of the first of them, for a command that needs
// every worksheet whole. Nothing is written.
void RequireCompleteWorksheets();
class IncompleteWorksheetError : public EngineError {
public:
    using EngineError::EngineError;
};

// The worksheet whose missing table the failure names; nullopt for any other failure.
std::optional<QString> MissingWorksheetOf(const EngineError& error);
// What a failure tells the user: the worksheet's message when the failure was a missing
// worksheet table, else the failure's own description.
QString FailureDescription(const EngineError& error);
