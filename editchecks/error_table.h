#pragma once
// The Error table of the report file: the findings of the last edit-check run, one row
// each (Level, Code, Message), in the order the run found them. It has no key and is not
// listed in the Worksheets directory.

#include "platform/engine_error.h"

#include <QString>

// The table could not be made or written: the run cannot record anything more.
class ErrorTableFailure : public EngineError {
public:
    using EngineError::EngineError;
};

inline const QString kNonFatalErrorLevel = QStringLiteral("Non-Fatal Error");
inline const QString kPotentialErrorLevel = QStringLiteral("Potential Error");

// Drops a table named Error, if any, and makes it anew, empty.
void CreateErrorTable();
// Empties it.
void ClearErrorTable();
// Adds one row; the texts are stored exactly as given.
void AddErrorRow(const QString& level, const QString& code, const QString& message);
