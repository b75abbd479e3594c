#pragma once
// The report's three custom header lines, printed centred under the page header of every
// worksheet page. The page header reads them from table HeaderLines each time.

#include "platform/field_value.h"

#include <QString>

constexpr int kMaxHeaderLineLength = 60;

// Makes table HeaderLines with its three empty rows when the open report has none.
void EnsureHeaderLinesTable();

// Checks a new line text before it is stored: a text longer than 60 characters is refused
// with a beep and a message, and the result is false.
bool AcceptHeaderLineText(const FieldValue& text);
