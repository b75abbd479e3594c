#include "filing/type3_writers.h"

#include "filing/ecr_output.h"
#include "platform/db/database.h"

void WriteRecordsBp1(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsB1(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsE(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsE1(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsF1(Database&, EcrOutput&, const QString&, const QString&) {}
