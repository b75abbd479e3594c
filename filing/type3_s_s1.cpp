#include "filing/type3_writers.h"

#include "filing/ecr_output.h"
#include "platform/db/database.h"

void WriteRecordsSp1(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsSp3(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsS1p1(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsS1p2(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsESignature(Database&, EcrOutput&) {}
