#pragma once
// The report file itself and its four core tables: the Worksheets directory, the Log, the
// one-row identity table Master and the custom HeaderLines. Every table maker registers
// its table in the directory through RecordWorksheetAction.

#include "platform/db/table_def.h"

#include <QString>

// Makes a new, empty report file at path (gCRFPath without one) and leaves it open as gDB.
// A file already there is replaced. When the file cannot be made the user is told ("System
// Error") and no report file is left open; the result is then false.
bool CreateReportDatabase(const QString& path);
bool CreateReportDatabase();

// The columns each core table is made with (Master with the signature columns, which the
// upgrade on opening adds to older files).
TableDef TableDefWorksheets();
TableDef TableDefMaster();
TableDef TableDefHeaderLines();

void BuildWorksheetsTable();
void BuildLogTable();
void BuildMasterTable();
void BuildHeaderLinesTable();

// Writes the directory row of a table: a new row, or the existing one overwritten.
void RecordWorksheetAction(const QString& item, const QString& action, int level);

// Master's identity columns hold at most these many characters.
constexpr int kFormNumSize = 8;
constexpr int kProviderNameSize = 36;
constexpr int kProviderNumberSize = 8;
// "" when the name and number fit Master; otherwise the message telling the user which
// does not fit. Callers refuse the identity before anything is written.
QString CheckIdentityFitsMaster(const QString& providerName, const QString& providerNumber);
