#include "filing/type3_writers.h"

#include "filing/ecr_output.h"
#include "platform/db/database.h"

void WriteRecordsS2(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsS3p1(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsS3p2(Database&, EcrOutput&, const QString&, const QString&) {}
void WriteRecordsS3p3(Database&, EcrOutput&, const QString&, const QString&) {}
