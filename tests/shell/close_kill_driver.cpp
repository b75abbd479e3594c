// The report file's life in separate processes, for the run that kills Close at each of its
// system calls (close_kill_points.sh):
//   close_kill_driver prepare PATH  makes a closed report with a committed marker row
//   close_kill_driver close PATH    opens the report and closes it (the run that is killed);
//                                   Close starts after a call of access() on a marker name
//   close_kill_driver check PATH    the report opens under its name with its rows, closes,
//                                   and opens again with them
// Exit status 0 when all went well, 1 with the reason on stderr otherwise.

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/report_file.h"
#include "store/new_report.h"
#include "tests/shell/test_report_identity.h"
#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace {

const QString kMarker = QStringLiteral("Committed before the kill");

bool Fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return false;
}

bool Prepare(const QString& path) {
    if (!BuildNewReportFile(TestReportIdentity(path)))
        return Fail(QStringLiteral("the report could not be made"));
    gDB->Execute(QStringLiteral("UPDATE HeaderLines SET LineText = ? WHERE LineNum = 1"),
                 {kMarker});
    return CloseAndCompactReport().result == CloseResult::Compacted ||
           Fail(QStringLiteral("the new report was not compacted"));
}

bool Open(const QString& path) {
    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    if (opened.result != OpenResult::Opened)
        return Fail(QStringLiteral("the report does not open: ") + opened.description);
    const QString marker =
        gDB->QueryValue(QStringLiteral("SELECT LineText FROM HeaderLines WHERE LineNum = 1"))
            .toText();
    if (marker != kMarker || gProviderName != u"Prairie Health Center")
        return Fail(QStringLiteral("the report lost its committed rows"));
    return true;
}

bool Close() {
    const CloseOutcome closed = CloseAndCompactReport();
    return closed.result == CloseResult::Compacted ||
           Fail(QStringLiteral("the report was not compacted: ") + closed.description);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    InstallWorksheetModules();
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    bool ok = false;
    if (mode == u"prepare") {
        ok = Prepare(path);
    } else if (mode == u"close") {
        ok = Open(path);
        ::access("/corvale-close-starts", F_OK);
        ok = ok && Close();
    } else if (mode == u"check") {
        ok = Open(path) && Close() && Open(path);
    }
    return ok ? 0 : 1;
}
