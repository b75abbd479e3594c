#include "shell/app_state.h"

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

bool gDebug = false;
QString gVersion;
QString gPrintTitle;
QString gMsgLogPrefix;

QString ProgramFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QString::fromLocal8Bit(qgetenv("CORVALE_PROGRAM_DIR"));
}
