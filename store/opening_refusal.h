#pragma once
// How the opening check refuses a report: the exception, the advice closing every refusal and
// how a refusal names a worksheet's table. Every part of the check (opening_check.h,
// opening_line_check.h, opening_value_check.h) refuses through it.

#include "platform/engine_error.h"

#include <QString>

// A report the program cannot open without losing or misplacing entries.
class OpeningRefusal : public EngineError {
public:
    using EngineError::EngineError;
};

// The advice closing every refusal.
QString OpeningRefusalAdvice();
// "<what> <OpeningRefusalAdvice>" as an exception to throw.
OpeningRefusal RefuseOpening(const QString& what);

// "Worksheet A (table A)": how a refusal names a worksheet's table.
QString WorksheetTableLabel(const QString& item);
