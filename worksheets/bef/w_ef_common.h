#pragma once
// What the tables of worksheets E, E-1 and F-1 share: line numbers written as text and the
// default-line inserts.

#include "platform/db/database.h"

#include <QString>
#include <initializer_list>
#include <span>

// A line number as the form writes it ("14.01", "3.5"); it must read as one.
Currency LineNumber(const char* text);
// The line numbers as bound parameters, in order.
SqlParams LineParams(std::initializer_list<const char*> lines);

struct DefaultLine {
    const char* line;
    const char* description;
};
// Inserts the lines with their descriptions into the table (a fixed item code).
void InsertDefaultLines(const QString& table, std::initializer_list<DefaultLine> lines);
void InsertDefaultLines(const QString& table, std::span<const DefaultLine> lines);
