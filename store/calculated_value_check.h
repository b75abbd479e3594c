#pragma once
// A calculated value too large for its cell: a sum of amounts near the largest double
// overflows to an infinity, which no report can file and which a later step would read as 0;
// a sum beyond its column's range is stored as a real that the next opening refuses.
// Calculate stops there, and its transaction takes back what the run wrote. An amount that
// its cell holds but that is wider than the field it is filed in is kept: the edit checks
// name it, and the build stops at it.

#include "platform/engine_error.h"

#include <QString>

class CalculationOverflow : public EngineError {
public:
    using EngineError::EngineError;
};

// Throws CalculationOverflow naming the worksheet, line and column of the first number in the
// worksheet's table that is infinite or beyond its column's range (in line order), and the
// entries the user can change. Run after each worksheet is calculated.
void RefuseResultsBeyondTheirColumns(const QString& item);
