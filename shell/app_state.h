#pragma once
// The shared state of the running program: the open report's identity and the few
// program-wide settings that every subsystem reads.

#include <QString>
#include <memory>

class Database;

// Report identity. gDB is null and gCRFPath empty while no report file is open.
extern Database* gDB;
extern QString gCRFPath;   // full path of the open report file
extern QString gCRFFolder; // its folder: print files and the compaction's temporary file go here
extern QString gCRFTitle;  // its file name
extern QString gFormNum;   // "224"
extern double gFYStart;    // period start and end, as date values
extern double gFYEnd;
extern QString gProviderName;
extern QString gProviderNumber; // the CCN as "NN-NNNN"
// The minute of the ECR build as "mm/dd/yyyy hh:mm" while the build writes its files, ""
// at every other time: worksheet S prints the build's marks only while it is set.
extern QString gECRDateTime;

// Program-wide.
extern bool gDebug;           // the Debug setting is "True"
extern QString gVersion;      // major.minor.revision
extern QString gPrintTitle;   // printout title line ("PrtTitle.txt")
extern QString gMsgLogPrefix; // active message-log prefix, "" when no session

inline bool IsReportOpen() {
    return gDB != nullptr;
}

// The open report file is owned by platform/db/open_report.h, which keeps gDB; these hand
// it over. Closing clears gDB but leaves the identity variables, which the next open or
// creation sets again.
void SetOpenReportDatabase(std::unique_ptr<Database> db);
std::unique_ptr<Database> TakeOpenReportDatabase();

// The program's folder: where the program and its data files lie.
QString ProgramFolder();
