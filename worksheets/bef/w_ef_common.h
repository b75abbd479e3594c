#pragma once
// What the tables of worksheets E, E-1 and F-1 share: line numbers written as text, the
// default-line inserts, and reading a line another worksheet must provide.

#include "platform/db/database.h"

#include <QString>
#include <initializer_list>

// A line number as the form writes it ("14.01", "3.5"); it must read as one.
Currency LineNumber(const char* text);

struct DefaultLine {
    const char* line;
    const char* description;
};
// Inserts the lines with their descriptions into the table (a fixed item code).
void InsertDefaultLines(const QString& table, std::initializer_list<DefaultLine> lines);

// Stops a calculation of the worksheet when its own table is missing (a damaged report
// file, or one made before the worksheet existed): the message names it and the way to make
// it again.
void RequireWorksheetTable(const QString& table);

// The row of line `line` of another worksheet's table, for the calculation of worksheet
// `forItem`. A missing table or line stops the calculation with a message naming both.
Recordset ReadSourceLine(const QString& forItem, const QString& table, const Currency& line);
