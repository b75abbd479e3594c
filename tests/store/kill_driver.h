#pragma once
// The frame of a driver that close_kill_points.sh runs as DRIVER MODE PATH: each mode is a
// step on the report file at PATH. The killed action calls ActionStarts() where the kill
// points begin. Exit status 0 when the step went well, 1 with the reason on stderr
// otherwise, 2 for an unknown mode.

#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <functional>
#include <map>
#include <unistd.h>

inline bool Fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return false;
}

// The marker the script finds in its trace: the kill points are the calls after it.
inline void ActionStarts() {
    ::access("/corvale-action-starts", F_OK);
}

using KillDriverModes = std::map<QString, std::function<bool(const QString& path)>>;

inline int RunKillDriver(int argc, char** argv, const KillDriverModes& modes) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    InstallWorksheetModules();
    const auto mode = modes.find(QString::fromLocal8Bit(argv[1]));
    if (mode == modes.end())
        return 2;
    return mode->second(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
