// The program's resident memory over a long session: cycles of Report File > Open, every edit
// and view window from the Edit and View menus, Calculate Entire CRF, Print Entire CRF and
// Close, on the main window wired as the program wires it. Prints the resident size after the
// first cycle, at each tenth of the run and at its end, and the growth per cycle after the
// first tenth (what the program keeps of a cycle it no longer needs). Every cycle is checked:
// the report opened, the windows shown, something printed, the report closed.
// Run by hand on any platform (offscreen, or xcb under Xvfb):
// session_memory_bench [cycles [parts]]: 200 cycles by default; parts, the letters of the
// steps between Open and Close (w the windows, c Calculate, p Print), "wcp" by default, sets
// apart what a cycle keeps.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "store/new_report.h"
#include "store/printer_output.h"
#include "tests/shell/test_report_identity.h"
#include "worksheets/worksheet_modules.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

[[noreturn]] void Fail(const QString& what) {
    std::fprintf(stderr, "session_memory_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// The resident set of the process, in KiB, once the allocator has handed back to the system
// what it holds free: what is left is what the program and its libraries keep.
long ResidentKiB() {
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Every item of a menu and its submenus that opens a window, as the user chooses it.
void ChooseEveryItem(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->menu())
            ChooseEveryItem(action->menu());
        else if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            action->trigger();
    }
}

void Settle() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Cycle(frmMain& main, const QString& report, const QString& parts, const int& printed) {
    main.RunCommand(QStringLiteral("mnuReportOpen"));
    if (gCRFPath != report || !gDB)
        Fail(QStringLiteral("Open did not open %1").arg(report));
    if (parts.contains(u'w')) {
        for (const char* menu : {"mnuEditOpen", "mnuViewOpen"})
            ChooseEveryItem(main.Menu(QLatin1String(menu))->menu());
        Settle();
        if (LoadedWindows().size() < 20)
            Fail(QStringLiteral("only %1 windows opened").arg(LoadedWindows().size()));
    }
    if (parts.contains(u'c'))
        main.RunCommand(QStringLiteral("mnuReportCalculate"));
    const int before = printed;
    if (parts.contains(u'p'))
        main.RunCommand(QStringLiteral("mnuReportPrint"));
    if (parts.contains(u'p') && printed == before)
        Fail(QStringLiteral("nothing was printed"));
    main.RunCommand(QStringLiteral("mnuReportClose"));
    Settle();
    if (gDB || LoadedWindows().size() != 1)
        Fail(QStringLiteral("Close left the report or %1 windows").arg(LoadedWindows().size()));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const QString parts = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("wcp");
    InstallQtHandlers();
    InstallWorksheetModules();
    // Each box takes its first button: OK to close the windows, Yes to the consistency fixes.
    SetMessageBoxHandler(
        [](const MessageBoxRequest& request) { return ButtonAnswers(request.style).first(); });
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("ONE.CRF"));
    if (!BuildNewReportFile(TestReportIdentity(report)))
        Fail(QStringLiteral("no report made"));
    TakeOpenReportDatabase().reset();
    gCRFPath.clear();
    SetFileDialogHandler([&](const FileDialogRequest&) { return report; });
    int printed = 0;
    SetPrinterBackend({[] { return true; },
                       [&](const PrintDocument&) {
                           ++printed;
                           return QString();
                       }});
    frmMain main;
    InstallProgramCommands(main);
    main.ShowWelcomeState();
    main.show();
    std::printf("resident memory over %d cycles of Open, %s and Close on %s\n", cycles,
                qPrintable(parts), qPrintable(QGuiApplication::platformName()));
    const int tenth = std::max(1, cycles / 10);
    long settled = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        Cycle(main, report, parts, printed);
        if (cycle == 1 || cycle % tenth == 0 || cycle == cycles) {
            const long kib = ResidentKiB();
            if (cycle == tenth)
                settled = kib;
            std::printf("  after cycle %4d: %8ld KiB\n", cycle, kib);
            std::fflush(stdout);
        }
    }
    if (cycles > tenth)
        std::printf("growth after cycle %d: %.1f KiB per cycle\n", tenth,
                    static_cast<double>(ResidentKiB() - settled) / (cycles - tenth));
    return 0;
}
