/*
 * Holds the program-wide variables and forwards the open report's ownership to the database layer,
 * leaving the report's identity variables untouched.
 */
#include "shell/app_state.h"

#include "platform/db/database.h"
#include "platform/db/open_report.h"

#include <QCoreApplication>

QString gCRFPath;
QString gCRFFolder;
QString gCRFTitle;
QString gFormNum;
double gFYStart = 0;
double gFYEnd = 0;
QString gProviderName;
QString gProviderNumber;
QString gECRDateTime;

bool gDebug = false;
QString gVersion;
QString gPrintTitle;
QString gMsgLogPrefix;

QString ProgramFolder() {
    // applicationDirPath needs the application object; before one exists the environment variable
    // gives the folder, empty when unset.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QString::fromLocal8Bit(qgetenv("CORVALE_PROGRAM_DIR"));
}

void SetOpenReportDatabase(std::unique_ptr<Database> db) {
    SetOpenReport(std::move(db));
}

std::unique_ptr<Database> TakeOpenReportDatabase() {
    return TakeOpenReport();
}
