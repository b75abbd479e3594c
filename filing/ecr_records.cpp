#include "filing/ecr_records.h"

#include "filing/ecr_output.h"
#include "platform/db/database.h"

void WriteType1Records(EcrOutput&, double) {}
void WriteType2Records(Database&, EcrOutput&) {}
void WriteType3Records(Database&, EcrOutput&) {}
void WriteWorksheetRecords(Database&, EcrOutput&, const QString&) {}
