#pragma once
// The Error table of the report file: the findings of the last edit-check run, one row
// each (Level, Code, Message), in the order the run found them. It has no key and is not
// listed in the Worksheets directory.

#include "platform/engine_error.h"

#include <QString>
#include <vector>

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

// One row of the table.
struct ErrorFinding {
    QString level;
    QString code;
    QString message;
};
// Makes the table hold exactly the findings, in order, as rows 1, 2, ...: a table that holds
// them already (an unchanged report checked again) is left unwritten, so that the run's
// transaction commits without waiting for the disk; any other is emptied and written anew,
// many rows a statement. Runs inside the caller's transaction.
void StoreFindings(const std::vector<ErrorFinding>& findings);
