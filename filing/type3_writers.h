#pragma once
// The writers of the type 3 records, one per worksheet table. Each reads its table of the
// report file in ascending LineNum and writes one record per cell it fills, in the frame of
// ecr_output.h, letting pending window events run after each row. item is the table's
// item code; identifier the ECR worksheet identifier, or for A-1 and the S-1 Part II
// reports the four-character stem the writer completes. Each number goes out in the field the
// form states for its cell (FiledFieldOf), so the worksheet modules must be installed. Database
// errors pass to the caller.

#include <QString>

class Database;
class EcrOutput;

// Worksheets A, A-1, A-2 and A-2-1.
void WriteRecordsA(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsA1(Database& db, EcrOutput& out, const QString& item, const QString& stem);
void WriteRecordsA2(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsA21p1(Database& db, EcrOutput& out, const QString& item,
                       const QString& identifier);
void WriteRecordsA21p2(Database& db, EcrOutput& out, const QString& item,
                       const QString& identifier);

// Worksheets B Part I, B-1, E, E-1 and F-1.
void WriteRecordsBp1(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsB1(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsE(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsE1(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsF1(Database& db, EcrOutput& out, const QString& item, const QString& identifier);

// Worksheets S and S-1. WriteRecordsSp1 also writes the electronic signature records.
void WriteRecordsSp1(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsESignature(Database& db, EcrOutput& out);
void WriteRecordsSp3(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsS1p1(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsS1p2(Database& db, EcrOutput& out, const QString& item, const QString& stem);

// Worksheets S-2 and S-3.
void WriteRecordsS2(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsS3p1(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsS3p2(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
void WriteRecordsS3p3(Database& db, EcrOutput& out, const QString& item, const QString& identifier);
