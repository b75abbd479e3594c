#pragma once
// The records of the ECR file in their order: two type 1 records, a type 2 record for each
// cost-center line of worksheet A, then the type 3 records of every worksheet table of the
// report, worksheet after worksheet in item order. The fingerprint lines (type 4) are
// appended later by the sealing library. Database and file errors pass to the caller.

#include <QString>

class Database;
class EcrOutput;

// The identity record and the build-time record; buildMinute is a date value whose
// seconds are 0.
void WriteType1Records(EcrOutput& out, double buildMinute);
// One record per line of worksheet A with a cost-center group, in group order.
void WriteType2Records(Database& db, EcrOutput& out);
// The records of every worksheet listed in Worksheets below the system tables' level.
void WriteType3Records(Database& db, EcrOutput& out);
// The records of one worksheet: its identifier and writer found from the item code;
// nothing for an item that has no writer.
void WriteWorksheetRecords(Database& db, EcrOutput& out, const QString& item);
