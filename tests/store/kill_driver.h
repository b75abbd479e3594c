#pragma once
// The frame of a driver that close_kill_points.sh runs as DRIVER MODE PATH: each mode is a
// step on the report file at PATH. The killed action calls ActionStarts() where the kill
// points begin. Exit status 0 when the step went well, 1 with the reason on stderr
// otherwise, 2 for an unknown mode.

#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <unistd.h>

inline bool Fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return false;
}

// The markers the script finds in its trace (errno stays as it was): the kill points are the
// calls after ActionStarts() ...
inline void Mark(const char* marker) {
    const int error = errno;
    ::access(marker, F_OK);
    errno = error;
}
inline void ActionStarts() {
    Mark("/corvale-action-starts");
}
// ... up to ActionPauses(), if any, and again after the next ActionStarts().
inline void ActionPauses() {
    Mark("/corvale-action-pauses");
}

// Judges what an action left, in the process one of whose calls was made to fail: the judge
// reads files too, and a failure injected into its own reading (there is one at most) is not
// the action's, so a judgement that fails is made once more.
inline bool JudgedTwice(const std::function<bool()>& judge) {
    const auto once = [&judge] {
        try {
            return judge();
        } catch (const std::exception& error) {
            return Fail(QString::fromLocal8Bit(error.what()));
        }
    };
    return once() || once();
}

using KillDriverModes = std::map<QString, std::function<bool(const QString& path)>>;

// App is QApplication for a driver that runs windows.
template <typename App = QCoreApplication>
int RunKillDriver(int argc, char** argv, const KillDriverModes& modes) {
    App app(argc, argv);
    if (argc != 3)
        return 2;
    InstallWorksheetModules();
    const auto mode = modes.find(QString::fromLocal8Bit(argv[1]));
    if (mode == modes.end())
        return 2;
    return mode->second(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
