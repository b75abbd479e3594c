#include "filing/type3_writers.h"

#include "filing/ecr_output.h"
#include "platform/db/database.h"

void WriteRecordsA(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsA1(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsA2(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsA21p1(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsA21p2(Database&, EcrOutput&, const QString&, const QString&) {}
