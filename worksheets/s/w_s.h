#pragma once
// Worksheet S: Part I, the cost report status (table Sp1), and Part III, the settlement
// summary (table Sp3). Part II, the certification, has no table: it is printed from the
// electronic signature of Master.

#include "platform/currency.h"
#include "platform/db/table_def.h"
#include <QString>

// The text of line 4 since the vaccines-only answer exists.
extern const QString kSp1UtilizationText;

// The makers: the default lines, the unique index ndxSp1 (ndxSp3) and the directory row at
// level 0 (Sp3: 20).
void MakeTableSp1();
TableDef TableDefSp1(); // the columns MakeTableSp1 gives the table
void MakeTableSp3();
TableDef TableDefSp3(); // the columns MakeTableSp3 gives the table

// Line 5 of Sp1, the status: "5" (amended) when line 3 holds a resubmission count above 0,
// Null otherwise.
void CalcWorksheetSp1();
// The line of Sp3 that the calculation copies E's balance into.
inline constexpr Currency kBalanceLineSp3 = Currency::fromWhole(1);
// Line 1 of Sp3: worksheet E's line 20, the balance due, a Null balance as 0. A missing
// line 20 fails with DbError and nothing is written; without an E table nothing changes.
void CalcWorksheetSp3();

// Brings line 4 of an Sp1 written before the vaccines-only answer (its text lacks "(V)") to
// the current text, keeping only the first letter of the answer. A table without line 4 is
// left alone.
void UpgradeTableSp1();

// The whole of worksheet S on one page. fileNumber below 1: its own file in the report's
// folder, "Spx.prt", or "SS" + the CCN's first two and last four characters + ".prt" when an
// ECR fingerprint is given, sent to the printer; 1 or more: into the caller's open file.
// While gECRDateTime is set the page carries the build's marks, the electronic signature
// and the fingerprints given. A missing Sp1 line 3 or 4 or Master row fails with DbError
// before any line is written.
void PrintWorksheetS(int fileNumber, const QString& ecrFingerprint = QString(),
                     const QString& piDateTime = QString(),
                     const QString& piFingerprint = QString());
