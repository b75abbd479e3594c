#pragma once
// Reading one line of a comma-delimited data file the way the program's data files are
// written: a field in double quotes may hold commas and loses its quotes (anything between
// the closing quote and the next comma is dropped); an unquoted field loses its leading and
// trailing blanks.

#include <QStringList>
#include <QStringView>

QStringList SplitDelimitedLine(QStringView line);
