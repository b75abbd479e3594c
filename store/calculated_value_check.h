#pragma once
// A calculated value too large for a number: a sum of amounts near the largest double
// overflows to an infinity, which no report can file and which a later step would read as 0.
// Calculate stops there, and its transaction takes back what the run wrote.

#include "platform/engine_error.h"

#include <QString>

class CalculationOverflow : public EngineError {
public:
    using EngineError::EngineError;
};

// Throws CalculationOverflow naming the worksheet, line and column of the first infinity in
// the worksheet's table, in line order. Run after each worksheet is calculated.
void RefuseInfiniteResults(const QString& item);
