#include "shell/app_state.h"

#include "platform/db/database.h"

#include <QCoreApplication>

Database* gDB = nullptr;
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
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QString::fromLocal8Bit(qgetenv("CORVALE_PROGRAM_DIR"));
}

namespace {
std::unique_ptr<Database>& OpenReportDatabase() {
    static std::unique_ptr<Database> db;
    return db;
}
} // namespace

void SetOpenReportDatabase(std::unique_ptr<Database> db) {
    OpenReportDatabase() = std::move(db);
    gDB = OpenReportDatabase().get();
}

std::unique_ptr<Database> TakeOpenReportDatabase() {
    gDB = nullptr;
    return std::move(OpenReportDatabase());
}
